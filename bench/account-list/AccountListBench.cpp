// The Twitter accounts list with a stored list of ACCOUNTS accounts in shuffled order:
// opening it to its first paint, a sort by the name column (as a click on its header) and
// OK, which writes the whole list. Prints the wall and CPU time of each step, medians of
// `rounds` dialogs in one process (the first also pays Qt's font set-up), and the peak RSS.
#include "AccountListDialog.h"
#include "BenchSupport.h"
#include "ModuleRecord.h"
#include "TavAtlExt.h"
#include "TavBL.h"
#include "TempConfigHome.h"
#include "TwitterAccountStore.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Mark {
    Clock::time_point wall = Clock::now();
    double cpu = ProcessCpuSeconds();
};

struct Step {
    std::vector<double> wallMs;
    std::vector<double> cpuMs;

    void Since(const Mark& start) {
        wallMs.push_back(Seconds(Clock::now() - start.wall) * 1000);
        cpuMs.push_back((ProcessCpuSeconds() - start.cpu) * 1000);
    }
};

struct Steps {
    Step open;
    Step sort;
    Step save;
};

// Names in an order that sorting has to change: "account 0000" ... shuffled by a stride
// coprime with the count.
TwitterAccountMap ShuffledAccounts(int count) {
    TwitterAccountMap accounts;
    for (int key = 0; key < count; ++key) {
        const std::string number = std::to_string(10000 + (key * 7919) % count).substr(1);
        TwitterAccount account;
        account.screenName = u"account " + std::u16string(number.begin(), number.end());
        account.tokenKey = u"token";
        account.tokenSecret = u"secret";
        accounts.emplace(key, account);
    }
    return accounts;
}

class TimedAccountList : public TwitterAccountListDialog, public QObject {
public:
    TimedAccountList(Steps& steps, Mark start)
        : TwitterAccountListDialog(0), steps_(steps), start_(start) {}

    BOOL OnInitDialog() override {
        const BOOL result = TwitterAccountListDialog::OnInitDialog();
        static_cast<QWidget*>(TavAtlWidgetFromHandle(GetHWnd()))->installEventFilter(this);
        return result;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            steps_.open.Since(start_);
            QTimer::singleShot(0, [this] { SortAndSave(); });
        }
        return false;
    }

private:
    void SortAndSave() {
        const Mark sortStart;
        NMLISTVIEW click{};
        click.hdr.idFrom = TwitterDialogs::kAccountListControl;
        click.hdr.code = LVN_COLUMNCLICK;
        LRESULT result = 0;
        HandleMessage(WM_NOTIFY, TwitterDialogs::kAccountListControl,
                      reinterpret_cast<LPARAM>(&click), result);
        steps_.sort.Since(sortStart);
        const Mark saveStart;
        OnOK();
        steps_.save.Since(saveStart);
    }

    Steps& steps_;
    Mark start_;
    bool painted_ = false;
};

void Print(const char* label, const Step& step) {
    std::printf("%-24s %10.1f %10.1f\n", label, Median(step.wallMs), Median(step.cpuMs));
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 0;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    if (count < 1 || count > TwitterAccountStore::kMaxAccounts) {
        std::fprintf(stderr, "usage: tav_account_list_bench ACCOUNTS(1-%d) [rounds]\n",
                     TwitterAccountStore::kMaxAccounts);
        return 2;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    TempConfigHome home;
    TavEnsureGuiApplication();
    TavSetResourceInstance(
        &ModuleRecord(), TavLoadLibrary(QStringLiteral(TAV_BENCH_MODULE).toStdU16String().c_str()));
    const TwitterAccountMap accounts = ShuffledAccounts(count);
    Steps steps;
    for (int round = 0; round < rounds; ++round) {
        if (TwitterAccountStore::SaveAll(accounts) != 0 ||
            TwitterAccountStore::SetCurrent(0) != 0) {
            std::fprintf(stderr, "cannot store the accounts\n");
            return 1;
        }
        TimedAccountList dialog(steps, Mark{});
        if (dialog.DoModal() != IDOK) {
            std::fprintf(stderr, "the list was not saved\n");
            return 1;
        }
    }
    std::printf("%d accounts, %d rounds (median)   wall ms     CPU ms\n", count, rounds);
    Print("open to first paint", steps.open);
    Print("sort by name", steps.sort);
    Print("OK (writes the list)", steps.save);
    std::printf("peak RSS %ld kB\n", StatusKiB("VmHWM"));
    return 0;
}

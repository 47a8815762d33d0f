// Each measurement runs in a fresh process (peak RSS is per process): the parent makes
// the folder once, then starts itself alternately as "tav" and "qt" and reports medians.
#include "AttachmentFileDialog.h"
#include "ModuleRecord.h"
#include "TavAtlExt.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFiles = 10000;

long PeakRssKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').front().toLong();
        }
    }
    return -1;
}

// Calls done() once the model shows every file of the folder. The root is asked for
// anew each time: an index of a filtering model is not kept across its changes.
void WhenFilled(QAbstractItemModel* model, std::function<QModelIndex()> root,
                std::function<void()> done) {
    auto check = [model, root, done] {
        if (model->rowCount(root()) >= kFiles) {
            done();
        }
    };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, model, check);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, model, check);
}

void Report(const QElapsedTimer& clock) {
    std::printf("%.2f %ld\n", clock.nsecsElapsed() / 1e6, PeakRssKb());
}

class TimedDialog : public AttachmentFileDialog {
public:
    explicit TimedDialog(QElapsedTimer& clock)
        : AttachmentFileDialog(kAttachDocumentFilter, kAttachOpenDocumentTitle), clock_(clock) {}
    BOOL OnInitDialog() override {
        AttachmentFileDialog::OnInitDialog();
        auto* list = static_cast<QWidget*>(TavAtlWidgetFromHandle(GetHDlgItem(IDC_FD_LIST)));
        auto* view = list->findChild<QTreeView*>();
        WhenFilled(
            view->model(), [view] { return view->rootIndex(); },
            [this] {
                Report(clock_);
                EndDialog(IDCANCEL);
            });
        return TRUE;
    }

private:
    QElapsedTimer& clock_;
};

int RunOurs(const QString& folder) {
    TavEnsureGuiApplication();
    TavSetResourceInstance(
        &ModuleRecord(), TavLoadLibrary(QStringLiteral(TAV_BENCH_MODULE).toStdU16String().c_str()));
    // The dialog opens in the most recent folder.
    CTavRecentList recent(AttachmentSettingsKey(2, 431).c_str(), u"path%d", 4);
    recent.Add(folder.toStdU16String().c_str());
    recent.Save();
    QElapsedTimer clock;
    clock.start();
    TimedDialog dialog(clock);
    dialog.DoModal();
    return 0;
}

int RunQt(int argc, char** argv, const QString& folder) {
    QApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    QFileDialog dialog(nullptr, QStringLiteral("Open Document"), folder,
                       QStringLiteral("All files (*)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* model = dialog.findChild<QFileSystemModel*>();
    WhenFilled(
        model, [model, folder] { return model->index(folder); },
        [&] {
            Report(clock);
            dialog.reject();
        });
    dialog.exec();
    return 0;
}

struct Sample {
    double ms;
    long rssKb;
};

Sample RunChild(const QString& self, const QString& mode, const QString& folder,
                const QStringList& environment) {
    QProcess child;
    child.setEnvironment(environment);
    child.start(self, {mode, folder});
    child.waitForFinished(120000);
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 2) {
        std::fprintf(stderr, "%s run failed: %s\n", qPrintable(mode),
                     child.readAllStandardError().constData());
        return {-1, -1};
    }
    return {fields[0].toDouble(), fields[1].toLong()};
}

template <typename T> T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "tav") {
        return RunOurs(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 3 && QByteArray(argv[1]) == "qt") {
        return RunQt(argc, argv, QString::fromLocal8Bit(argv[2]));
    }
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("files"));
    QDir().mkpath(folder);
    for (int i = 0; i < kFiles; ++i) {
        QFile file(QDir(folder).filePath(
            QStringLiteral("document %1.txt").arg(i, 5, 10, QLatin1Char('0'))));
        file.open(QIODevice::WriteOnly);
    }
    QStringList environment = QProcess::systemEnvironment();
    environment << QStringLiteral("HOME=") + root.filePath("home")
                << QStringLiteral("XDG_CONFIG_HOME=") + root.filePath("config")
                << QStringLiteral("XDG_DATA_HOME=") + root.filePath("data");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        environment << QStringLiteral("QT_QPA_PLATFORM=offscreen");
    }
    const QString self = QString::fromLocal8Bit(argv[0]);
    std::vector<double> ourMs, qtMs;
    std::vector<long> ourKb, qtKb;
    for (int round = 0; round < rounds; ++round) {
        const Sample ours = RunChild(self, QStringLiteral("tav"), folder, environment);
        const Sample qt = RunChild(self, QStringLiteral("qt"), folder, environment);
        ourMs.push_back(ours.ms);
        ourKb.push_back(ours.rssKb);
        qtMs.push_back(qt.ms);
        qtKb.push_back(qt.rssKb);
    }
    const double ms = Median(ourMs), qms = Median(qtMs);
    const long kb = Median(ourKb), qkb = Median(qtKb);
    std::printf("%d files, %d rounds, medians\n", kFiles, rounds);
    std::printf("attachment dialog: %.1f ms, peak RSS %ld kB\n", ms, kb);
    std::printf("QFileDialog:       %.1f ms, peak RSS %ld kB\n", qms, qkb);
    std::printf("time %.2fx (goal <= 1.0), memory %.2fx (goal <= 1.2)\n", ms / qms,
                static_cast<double>(kb) / qkb);
    return 0;
}

// Each measurement runs in a fresh process (peak RSS is per process): the parent makes
// the folder once, then starts itself alternately as "tav" and "qt" and reports medians of
// wall time, CPU time (all threads of the child, over the same interval) and peak RSS.
#include "AttachmentFileDialog.h"
#include "BenchSupport.h"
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
#include <memory>
#include <vector>

namespace {

constexpr int kDefaultFiles = 10000;

// The folder's file count: the children are told it by their parent.
int files = kDefaultFiles;

// Calls done() once the model shows every file of the folder. The root is asked for
// anew each time: an index of a filtering model is not kept across its changes. A small
// folder can be listed whole before the signals are connected, so the model is also
// checked as soon as the event loop runs.
void WhenFilled(QAbstractItemModel* model, std::function<QModelIndex()> root,
                std::function<void()> done) {
    auto check = [model, root, done, called = std::make_shared<bool>(false)] {
        if (!*called && model->rowCount(root()) >= files) {
            *called = true;
            done();
        }
    };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, model, check);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, model, check);
    QObject::connect(model, &QAbstractItemModel::modelReset, model, check);
    QTimer::singleShot(0, model, check);
}

// The clock and the CPU time at the start of the measured interval.
struct Start {
    QElapsedTimer clock;
    double cpuSeconds = 0;

    Start() {
        clock.start();
        cpuSeconds = ProcessCpuSeconds();
    }
};

void Report(const Start& start) {
    std::printf("%.2f %.2f %ld\n", start.clock.nsecsElapsed() / 1e6,
                (ProcessCpuSeconds() - start.cpuSeconds) * 1000, StatusKiB("VmHWM"));
}

class TimedDialog : public AttachmentFileDialog {
public:
    explicit TimedDialog(const Start& start)
        : AttachmentFileDialog(kAttachDocumentFilter, kAttachOpenDocumentTitle), start_(start) {}
    BOOL OnInitDialog() override {
        AttachmentFileDialog::OnInitDialog();
        auto* list = static_cast<QWidget*>(TavAtlWidgetFromHandle(GetHDlgItem(IDC_FD_LIST)));
        auto* view = list->findChild<QTreeView*>();
        WhenFilled(
            view->model(), [view] { return view->rootIndex(); },
            [this] {
                Report(start_);
                EndDialog(IDCANCEL);
            });
        return TRUE;
    }

private:
    const Start& start_;
};

int RunOurs(const QString& folder) {
    TavEnsureGuiApplication();
    TavSetResourceInstance(
        &ModuleRecord(), TavLoadLibrary(QStringLiteral(TAV_BENCH_MODULE).toStdU16String().c_str()));
    // The dialog opens in the most recent folder.
    CTavRecentList recent(AttachmentSettingsKey(2, 431).c_str(), u"path%d", 4);
    recent.Add(folder.toStdU16String().c_str());
    recent.Save();
    const Start start;
    TimedDialog dialog(start);
    dialog.DoModal();
    return 0;
}

int RunQt(int argc, char** argv, const QString& folder) {
    QApplication app(argc, argv);
    const Start start;
    QFileDialog dialog(nullptr, QStringLiteral("Open Document"), folder,
                       QStringLiteral("All files (*)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* model = dialog.findChild<QFileSystemModel*>();
    WhenFilled(
        model, [model, folder] { return model->index(folder); },
        [&] {
            Report(start);
            dialog.reject();
        });
    dialog.exec();
    return 0;
}

struct Sample {
    double ms;
    double cpuMs;
    long rssKb;
};

Sample RunChild(const QString& self, const QString& mode, const QString& folder,
                const QStringList& environment) {
    QProcess child;
    child.setEnvironment(environment);
    child.start(self, {mode, folder, QString::number(files)});
    child.waitForFinished(600000);
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 3) {
        std::fprintf(stderr, "%s run failed: %s\n", qPrintable(mode),
                     child.readAllStandardError().constData());
        return {-1, -1, -1};
    }
    return {fields[0].toDouble(), fields[1].toDouble(), fields[2].toLong()};
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && (QByteArray(argv[1]) == "tav" || QByteArray(argv[1]) == "qt")) {
        files = std::atoi(argv[3]);
        const QString folder = QString::fromLocal8Bit(argv[2]);
        return QByteArray(argv[1]) == "tav" ? RunOurs(folder) : RunQt(argc, argv, folder);
    }
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    files = argc > 2 ? std::max(1, atoi(argv[2])) : kDefaultFiles;
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("files"));
    QDir().mkpath(folder);
    for (int i = 0; i < files; ++i) {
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
    std::vector<double> ourMs, qtMs, ourCpu, qtCpu, ourKb, qtKb;
    for (int round = 0; round < rounds; ++round) {
        const Sample ours = RunChild(self, QStringLiteral("tav"), folder, environment);
        const Sample qt = RunChild(self, QStringLiteral("qt"), folder, environment);
        if (ours.ms < 0 || qt.ms < 0) {
            return 1;
        }
        ourMs.push_back(ours.ms);
        ourCpu.push_back(ours.cpuMs);
        ourKb.push_back(static_cast<double>(ours.rssKb));
        qtMs.push_back(qt.ms);
        qtCpu.push_back(qt.cpuMs);
        qtKb.push_back(static_cast<double>(qt.rssKb));
    }
    const double ms = Median(ourMs), qms = Median(qtMs);
    const double cpu = Median(ourCpu), qcpu = Median(qtCpu);
    const double kb = Median(ourKb), qkb = Median(qtKb);
    std::printf("%d files, %d rounds, medians\n", files, rounds);
    std::printf("attachment dialog: %.1f ms, CPU %.1f ms, peak RSS %.0f kB\n", ms, cpu, kb);
    std::printf("QFileDialog:       %.1f ms, CPU %.1f ms, peak RSS %.0f kB\n", qms, qcpu, qkb);
    std::printf("time %.2fx (goal <= 1.0), CPU time %.2fx, memory %.2fx (goal <= 1.2)\n", ms / qms,
                cpu / qcpu, kb / qkb);
    return 0;
}

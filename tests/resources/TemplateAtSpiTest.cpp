// Every template as a screen reader gets it over the AT-SPI bus: the dialog framework opens
// it on an X server, and a reader of the bus (atspi-dialog-faults.py, pyatspi) reads the
// tree the screen reader would. Run by atspi-session.sh, which gives it a D-Bus session
// with the AT-SPI bus of its own.
#include "DialogDriver.h"
#include "TavAtlControls.h"
#include "TavFileDialog.h"
#include "TemplateDialogs.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <map>
#include <memory>

namespace {

constexpr int kReaderLimitMs = 60000;
constexpr UINT kFileDialogTemplate = 431;

// The framework's list API marks one row of an account list's template as current.
void FillAccountList(CHDDialog& dialog, int listId) {
    CHDCImageListListCtrl list(dialog.GetHDlgItem(listId));
    list.InsertColumn(0, u"Account", LVCFMT_LEFT, 200, 0);
    for (const char16_t* name : {u"first@example.com", u"second@example.com"}) {
        list.InsertItem(list.GetItemCount(), name, 0);
    }
    list.SetItemDescription(1, u"Current account");
}

// What the reader of the bus found wrong; empty when the dialog reads well.
QString ReaderFaults(const QString& title, const QString& currentName) {
    QProcess reader;
    reader.setProcessChannelMode(QProcess::MergedChannels);
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(TAV_SOURCE_DIR "/tests/resources/atspi-dialog-faults.py"),
                  QString::number(QCoreApplication::applicationPid()), title, currentName});
    // The bridge answers the reader from this thread's event loop: wait without blocking it.
    if (!QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, kReaderLimitMs)) {
        reader.kill();
        reader.waitForFinished();
        return QStringLiteral("the reader did not finish");
    }
    const QString output = QString::fromUtf8(reader.readAll());
    return reader.exitCode() == 0 ? QString()
                                  : output + " (exit " + QString::number(reader.exitCode()) + ")";
}

TEST(TemplateAtSpi, EveryTemplateReadsWellToAScreenReaderInBothLanguages) {
    ASSERT_EQ(qgetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), "1");
    for (const char* language : {"ENU", "KOR"}) {
        for (const UINT id : TemplateIds(language)) {
            std::unique_ptr<CHDDialog> dialog;
            if (id == kFileDialogTemplate) {
                dialog = std::make_unique<CTavFileDialog>(LanguageModule(language), id, TRUE,
                                                          nullptr, nullptr, OFN_HIDEREADONLY,
                                                          u"All (*.*)|*.*||", 0);
            } else {
                dialog = std::make_unique<CHDDialog>(LanguageModule(language), id);
            }
            RunModal(*dialog, [&](DialogUser& user) {
                // The account lists' templates, with the list each holds.
                const std::map<UINT, int> accountLists{{10020, 10013}, {10024, 1025}};
                QString currentName;
                if (const auto list = accountLists.find(id); list != accountLists.end()) {
                    FillAccountList(*dialog, list->second);
                    currentName = QStringLiteral("Current account");
                }
                const QString faults = ReaderFaults(user.Window()->windowTitle(), currentName);
                EXPECT_TRUE(faults.isEmpty()) << language << " dialog " << id << ":\n"
                                              << faults.toStdString();
            });
        }
    }
}

} // namespace

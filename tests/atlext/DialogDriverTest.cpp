// The shared dialog driver acts like a user and finds what a dialog opens.
#include "AtlTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>

#include <chrono>

namespace {

TEST(DialogDriver, TypesClicksAndPicksLikeAUser) {
    RecordingDialog dialog;
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        EXPECT_EQ(user.TemplateId(), kTestDialog);
        user.Type(1001, QStringLiteral("ab"));
        // Type appends to the text already there; Retype below replaces it.
        user.Type(1001, QStringLiteral("c"));
        EXPECT_EQ(user.Text(1001), QStringLiteral("abc"));
        EXPECT_TRUE(user.HasFocus(1001));
        user.Retype(1001, QStringLiteral("xy"));
        EXPECT_EQ(user.Text(1001), QStringLiteral("xy"));

        user.Click(1004);
        EXPECT_TRUE(user.IsChecked(1004));

        dialog.combo.AddString(u"zero");
        dialog.combo.AddString(u"one");
        dialog.combo.AddString(u"two");
        user.PickEntry(1008, 2);
        EXPECT_EQ(user.Text(1008), QStringLiteral("two"));

        dialog.list.InsertColumn(0, u"Name");
        dialog.list.InsertItem(0, u"first");
        dialog.list.InsertItem(1, u"second");
        user.PickRow(1009, 1);
        EXPECT_EQ(dialog.list.GetNextItem(-1, LVNI_SELECTED), 1);
        user.DoubleClickRow(1009, 0);
        user.ClickColumnHeader(1009, 0);
        user.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // The user's actions reached the message map as the control's own notifications.
    EXPECT_FALSE(dialog.CommandCodes(1008).empty());
    std::vector<UINT> listCodes;
    for (const RecordedMessage& record : dialog.Messages(WM_NOTIFY)) {
        listCodes.push_back(record.notify.hdr.code);
    }
    EXPECT_NE(std::find(listCodes.begin(), listCodes.end(), NM_DBLCLK), listCodes.end());
    EXPECT_NE(std::find(listCodes.begin(), listCodes.end(), LVN_COLUMNCLICK), listCodes.end());
    // Clicking IDOK saved the check box and the name into the members through data exchange.
    EXPECT_EQ(dialog.check, BST_CHECKED);
    EXPECT_EQ(dialog.name, u"xy");
}

TEST(DialogDriver, DialogLeftOpenIsCancelled) {
    RecordingDialog dialog;
    // The body returns with the dialog still open, and the driver then ends it with IDCANCEL.
    EXPECT_EQ(RunModal(dialog, [](DialogUser& user) { user.Type(1001, QStringLiteral("a")); }),
              IDCANCEL);
}

TEST(DialogDriver, FindsANestedDialogAndBoxByWhatTheyShow) {
    RecordingDialog outer;
    INT_PTR innerResult = 0;
    MessageBoxSeen seen;
    // Handles only a click on 1010, opening a nested dialog and then a message box; returning true
    // keeps the framework from handling the click as well.
    outer.handler = [&](UINT message, WPARAM wParam, LPARAM, LRESULT&) {
        if (message != WM_COMMAND || wParam != MAKEWPARAM(1010, BN_CLICKED)) {
            return false;
        }
        RecordingDialog inner(outer.GetHWnd());
        innerResult = inner.DoModal();
        TavMessageBox(outer.GetHWnd(), TestModule(), kTextString, kCaptionString,
                      MB_YESNO | MB_ICONEXCLAMATION, 0);
        return true;
    };
    RunModal(outer, [&](DialogUser& user) {
        bool innerSeen = false;
        // Registered before the click, because the nested dialog runs its own modal loop inside
        // that click and never returns to this body while it is open.
        WhenDialogOpens(kTestDialog, [&](DialogUser& inner) {
            innerSeen = inner.Handle() != user.Handle();
            inner.Click(IDOK);
        });
        // Also set up in advance: the box opens within the same click, after the nested dialog has
        // closed.
        AnswerNextBox(IDNO, seen);
        user.Click(1010);
        EXPECT_TRUE(innerSeen);
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(innerResult, IDOK);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.textId, kTextString);
    EXPECT_EQ(seen.captionId, kCaptionString);
    EXPECT_EQ(seen.type, MB_YESNO | MB_ICONEXCLAMATION);
}

// Probes fail on purpose; each runs only in a process of its own that a check below starts.
class DialogDriverProbe : public testing::Test {
protected:
    void SetUp() override {
        // Without the variable the probe is skipped, so its deliberate failure never breaks a
        // normal run.
        if (qEnvironmentVariableIsEmpty("TAV_DRIVER_PROBE")) {
            GTEST_SKIP() << "run by a check of the driver";
        }
    }
};

// The probes named by `filter` in a process of their own, screenshots into `shots`.
struct ProbeRun {
    bool ended = false;
    int exitCode = -1;
    QString output;
};

// Runs this same test binary with a gtest filter and the probe variable set, merging standard
// output and error, so the probes' messages can be searched.
ProbeRun RunProbes(const QString& filter, const QString& shots = QString()) {
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TAV_DRIVER_PROBE"), QStringLiteral("1"));
    if (!shots.isEmpty()) {
        environment.insert(QStringLiteral("TAV_TEST_SCREENSHOTS"), shots);
    }
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + filter});
    // Far above the probes' own limits, far below the defaults some of them replace.
    ProbeRun run;
    // When the wait times out, exitCode is not meaningful, which is why callers check ended first.
    run.ended = probe.waitForFinished(30000);
    run.exitCode = probe.exitCode();
    run.output = QString::fromUtf8(probe.readAll());
    return run;
}

TEST_F(DialogDriverProbe, FailsInsideADialog) {
    RecordingDialog dialog;
    RunModal(dialog, [](DialogUser& user) {
        user.Type(1001, QStringLiteral("visible in the screenshot"));
        ADD_FAILURE() << "failing on purpose";
    });
}

TEST(DialogDriver, FailingTestLeavesAScreenshot) {
    const QString folder = QDir::temp().filePath(
        QStringLiteral("tav-driver-shots-%1").arg(QCoreApplication::applicationPid()));
    // Removes any folder left by an earlier run, so a stale screenshot cannot make the check pass.
    QDir(folder).removeRecursively();
    const ProbeRun run = RunProbes(QStringLiteral("DialogDriverProbe.FailsInsideADialog"), folder);
    ASSERT_TRUE(run.ended);
    EXPECT_NE(run.exitCode, 0);
    const QImage shot(
        QDir(folder).filePath(QStringLiteral("DialogDriverProbe.FailsInsideADialog.png")));
    EXPECT_FALSE(shot.isNull());
    QDir(folder).removeRecursively();
}

// A dialog nobody drives keeps these probes in a modal loop.
TEST_F(DialogDriverProbe, WaitsForABoxThatNeverComes) {
    using namespace std::chrono_literals;
    // The first limit bounds the wait for a message box and the second the whole test: 1 s for the
    // box here.
    SetDriverLimits(1s, 60s);
    RecordingDialog dialog;
    RunModal(dialog, [&dialog](DialogUser&) {
        MessageBoxSeen seen;
        AnswerNextBox(IDOK, seen);
        // The answer waits for a message box, but a dialog opens instead, so the wait runs out
        // after 1 s.
        RecordingDialog(dialog.GetHWnd()).DoModal();
    });
}

// Yes or No only: neither Escape nor closing ends the box.
TEST_F(DialogDriverProbe, StaysInABoxNobodyAnswers) {
    using namespace std::chrono_literals;
    // Here the box wait is long and the whole test gets 1 s.
    SetDriverLimits(60s, 1s);
    RecordingDialog dialog;
    RunModal(dialog, [&dialog](DialogUser&) {
        // No answer is registered, and a Yes/No box ends neither on Escape nor on close, so only
        // the test limit ends it.
        TavMessageBox(dialog.GetHWnd(), TestModule(), kTextString, kCaptionString, MB_YESNO, 0);
    });
}

TEST(DialogDriver, HungTestsFailWithinTheirLimits) {
    const ProbeRun run = RunProbes(QStringLiteral("DialogDriverProbe.WaitsForABoxThatNeverComes:"
                                                  "DialogDriverProbe.StaysInABoxNobodyAnswers"));
    ASSERT_TRUE(run.ended) << "a hung probe was not ended";
    const std::string output = run.output.toStdString();
    EXPECT_NE(run.exitCode, 0) << output;
    EXPECT_TRUE(run.output.contains(
        QStringLiteral("the dialog driver waited 1 s for a message box, which never came")))
        << output;
    EXPECT_TRUE(run.output.contains(QStringLiteral("the test did not end within 1 s"))) << output;
    // Both probes must fail, each with its own limit's message.
    EXPECT_TRUE(run.output.contains(QStringLiteral("[  FAILED  ] 2 tests"))) << output;
}

} // namespace

#include "TavBL.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Whether a fresh process's application object shares GL contexts; the attribute only
// counts before the object exists, so each case needs its own process.
bool SharesContextsInFreshProcess(bool askedForBrowser) {
    const pid_t child = fork();
    if (child == 0) {
        if (askedForBrowser)
            TavShareGlContextsWithBrowser();
        TavEnsureGuiApplication();
        _exit(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

} // namespace

TEST(GuiApplication, CreatedOnce) {
    TavEnsureGuiApplication();
    QCoreApplication* first = QCoreApplication::instance();
    ASSERT_NE(qobject_cast<QApplication*>(first), nullptr);
    EXPECT_FALSE(QCoreApplication::arguments().isEmpty());
    TavEnsureGuiApplication();
    EXPECT_EQ(QCoreApplication::instance(), first);
}

TEST(GuiApplication, SharesGlContextsOnlyWhenTheBrowserMayShow) {
    if (QCoreApplication::instance())
        GTEST_SKIP() << "needs a process without an application object";
    EXPECT_FALSE(SharesContextsInFreshProcess(false));
    EXPECT_TRUE(SharesContextsInFreshProcess(true));
}

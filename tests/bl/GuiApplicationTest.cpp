#include "TavBL.h"

#include <gtest/gtest.h>

#include <QApplication>

TEST(GuiApplication, CreatedOnceWithSharedContexts) {
    TavEnsureGuiApplication();
    QCoreApplication* first = QCoreApplication::instance();
    ASSERT_NE(qobject_cast<QApplication*>(first), nullptr);
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    EXPECT_FALSE(QCoreApplication::arguments().isEmpty());
    TavEnsureGuiApplication();
    EXPECT_EQ(QCoreApplication::instance(), first);
}

/*
 * Checks that TavEnsureGuiApplication creates a single QApplication with non-empty arguments, and
 * that calling it again keeps the same instance.
 */
#include "TavBL.h"

#include <gtest/gtest.h>

#include <QApplication>

TEST(GuiApplication, CreatedOnce) {
    TavEnsureGuiApplication();
    QCoreApplication* first = QCoreApplication::instance();
    ASSERT_NE(qobject_cast<QApplication*>(first), nullptr);
    EXPECT_FALSE(QCoreApplication::arguments().isEmpty());
    TavEnsureGuiApplication();
    EXPECT_EQ(QCoreApplication::instance(), first);
}

// The control a dialog opens on is where the first key goes: it shows its focus from the
// start, before any Tab, in every template of both languages.
#include "DialogDriver.h"
#include "TemplateDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTreeWidget>

namespace {

// Drawn at open and again once it has lost the focus, the control must look different: a
// focus frame, a highlighted border or a caret. Qt by itself draws the focus of buttons,
// check boxes and radio buttons only after a Tab, and they looked the same either way.
TEST(TemplateFocus, TheControlADialogOpensOnShowsItsFocus) {
    int focusedAtOpen = 0;
    for (const char* language : {"ENU", "KOR"}) {
        for (const UINT id : TemplateIds(language)) {
            CHDDialog dialog(LanguageModule(language), id);
            RunModal(dialog, [&](DialogUser& user) {
                QWidget* focused = QApplication::focusWidget();
                if (!focused || focused->window() != user.Window()) {
                    return;
                }
                ++focusedAtOpen;
                // A list shows its focus on its current row; the template's list has none.
                if (auto* list = qobject_cast<QTreeWidget*>(focused)) {
                    list->setCurrentItem(new QTreeWidgetItem(list, {QStringLiteral("row")}));
                }
                const QImage atOpen = focused->grab().toImage();
                focused->clearFocus();
                EXPECT_TRUE(atOpen != focused->grab().toImage())
                    << language << " dialog " << id << ": " << focused->metaObject()->className()
                    << " " << focused->objectName().toStdString() << " shows no focus";
            });
        }
    }
    EXPECT_GT(focusedAtOpen, 0);
}

} // namespace

// Every template as a screen reader reads it when the framework opens it: each control the
// Tab key reaches is named in words and by a name of its own, and labels are tied to their
// controls both ways.
#include "DialogDriver.h"
#include "ScreenReaderChecks.h"
#include "TemplateDialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(TemplateAccessibility, EveryControlNamedOnceAndEveryLabelTiedInBothLanguages) {
    int controls = 0;
    for (const char* language : {"ENU", "KOR"}) {
        for (const UINT id : TemplateIds(language)) {
            CHDDialog dialog(LanguageModule(language), id);
            RunModal(dialog, [&](DialogUser& user) {
                // Controls a dialog shows later are named as well.
                for (QWidget* control : user.Window()->findChildren<QWidget*>()) {
                    bool isControl = false;
                    control->objectName().toInt(&isControl);
                    control->setVisible(control->isVisibleTo(user.Window()) || isControl);
                }
                controls += static_cast<int>(FocusableControls(user.Window()).size());
                for (const std::string& fault : ScreenReaderFaults(user.Window())) {
                    ADD_FAILURE() << language << " dialog " << id << ": " << fault;
                }
            });
        }
    }
    EXPECT_GT(controls, 0);
}

// The local and the publishing password share a label text; each is told apart by its group.
TEST(TemplateAccessibility, PasswordsOfTheNewAccountDialogsAreToldApartByTheirGroups) {
    for (const UINT id : {426u, 10023u}) {
        CHDDialog dialog(LanguageModule("ENU"), id);
        RunModal(dialog, [&](DialogUser& user) {
            EXPECT_EQ(AccessibleText(user.Control(10023), QAccessible::Name),
                      "Password (Step 2: Local password)");
            EXPECT_EQ(AccessibleText(user.Control(10024), QAccessible::Name), "Repeat password");
            EXPECT_EQ(AccessibleText(user.Control(10033), QAccessible::Name),
                      "Password (Step 3: Document publishing (optional))");
        });
    }
}

} // namespace

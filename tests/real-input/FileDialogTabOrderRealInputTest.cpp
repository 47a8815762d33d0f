// The attachment file dialog walked with a user's real Tab and Shift+Tab: the focus follows
// the layout, the left column (places, favourite buttons), then the top row (look in, the
// navigation buttons), the file area (folder tree, file list), the name and type boxes and
// last OK and Cancel. The file list and the places bar are built inside their template
// frames after the template is loaded, where Qt's loader had left them at the chain's end.
#include "AccountDialogTestSupport.h"
#include "AttachmentFileDialog.h"
#include "EventWait.h"
#include "ModuleRecord.h"
#include "RealInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// A bound for a lost key or a hung X server, not a timing expectation.
constexpr int kInputLimitMs = 10000;
constexpr UINT kPictureFilter = 10016;

// Every control of the dialog that can take the focus, in the order of the layout.
const std::vector<int> kLayoutOrder = {
    IDC_FD_PLACES,    20519,           20520,       20521,
    IDC_FD_LOOKIN,    IDC_FD_BACK,     IDC_FD_UP,   IDC_FD_HOME,
    IDC_FD_NEWFOLDER, IDC_FD_VIEWMENU, IDC_FD_TREE, IDC_FD_LIST,
    IDC_FD_FILENAME,  IDC_FD_FILETYPE, IDOK,        IDCANCEL,
};

// The dialog control that holds the focus (the file list's view is inside its frame).
int FocusedControl(const QWidget* dialog) {
    for (const QWidget* widget = QApplication::focusWidget(); widget && widget != dialog;
         widget = widget->parentWidget()) {
        bool isNumber = false;
        const int id = widget->objectName().toInt(&isNumber);
        if (isNumber && widget->parentWidget() == dialog) {
            return id;
        }
    }
    return 0;
}

// Presses the key and returns the control that takes the focus from `from`.
int NextFocus(const QWidget* dialog, const std::string& key, int from) {
    RealKeys(key);
    WaitFor([&] { return FocusedControl(dialog) != from; }, kInputLimitMs);
    return FocusedControl(dialog);
}

class FileDialogTabOrderRealInputTest : public testing::Test {
protected:
    void SetUp() override { TavSetResourceInstance(&ModuleRecord(), LanguageModule("ENU")); }

    TempConfigHome home_;
};

TEST_F(FileDialogTabOrderRealInputTest, TabFollowsTheLayoutAndShiftTabGoesBack) {
    AttachmentFileDialog dialog(kPictureFilter, kAttachInsertPictureTitle);
    RunModal(dialog, [](DialogUser& user) {
        QWidget* window = user.Window();
        // The controls a user can reach now (OK waits for a name, Back for a history).
        std::vector<int> expected;
        for (const int id : kLayoutOrder) {
            const QWidget* control = window->findChild<QWidget*>(QString::number(id));
            if (control && control->isVisible() && control->isEnabled()) {
                expected.push_back(id);
            }
        }
        ASSERT_EQ(FocusedControl(window), IDC_FD_FILENAME);
        const auto start = std::find(expected.begin(), expected.end(), IDC_FD_FILENAME);
        std::rotate(expected.begin(), start, expected.end());
        expected.push_back(IDC_FD_FILENAME);

        std::vector<int> seen = {IDC_FD_FILENAME};
        while (seen.size() < expected.size()) {
            seen.push_back(NextFocus(window, "Tab", seen.back()));
        }
        EXPECT_EQ(seen, expected);

        std::vector<int> back = {IDC_FD_FILENAME};
        back.push_back(NextFocus(window, "shift+Tab", back.back()));
        back.push_back(NextFocus(window, "shift+Tab", back.back()));
        const std::vector<int> before(expected.rbegin() + 1, expected.rbegin() + 3);
        EXPECT_EQ(std::vector<int>(back.begin() + 1, back.end()), before)
            << "Shift+Tab from the name reaches the file list, then the controls above it";
    });
}

} // namespace

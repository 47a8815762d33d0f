// Data exchange between dialog members and controls.
#include "AtlTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

namespace {

TEST(DataExchange, LoadsMembersIntoControlsAndSavesThemOnOk) {
    RecordingDialog dialog;
    dialog.name = u"alice";
    dialog.notes = u"one\r\ntwo";
    dialog.check = BST_CHECKED;
    // Index 2 of the group that starts at 1005 is the button 1007.
    dialog.radio = 2;
    dialog.whenShown = [](RecordingDialog& d) {
        EXPECT_EQ(WidgetOf<QLineEdit>(d.GetHDlgItem(1001))->text(), QStringLiteral("alice"));
        EXPECT_EQ(WidgetOf<QPlainTextEdit>(d.GetHDlgItem(1003))->toPlainText(),
                  QStringLiteral("one\ntwo"));
        EXPECT_TRUE(WidgetOf<QCheckBox>(d.GetHDlgItem(1004))->isChecked());
        EXPECT_TRUE(WidgetOf<QRadioButton>(d.GetHDlgItem(1007))->isChecked());

        d.nameEdit.SetWindowTextW(u"bob");
        WidgetOf<QPlainTextEdit>(d.GetHDlgItem(1003))->setPlainText(QStringLiteral("a\nb\nc"));
        WidgetOf<QCheckBox>(d.GetHDlgItem(1004))->click();
        // Clicking 1006, the second button of the group, makes the saved index 1.
        WidgetOf<QRadioButton>(d.GetHDlgItem(1006))->click();
        QTest::mouseClick(d.Control(IDOK), Qt::LeftButton);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.name, u"bob");
    // Qt's \n line breaks become \r\n again when the value is saved.
    EXPECT_EQ(dialog.notes, u"a\r\nb\r\nc");
    EXPECT_EQ(dialog.check, BST_UNCHECKED);
    EXPECT_EQ(dialog.radio, 1);
}

TEST(DataExchange, CancelKeepsMembers) {
    RecordingDialog dialog;
    dialog.name = u"kept";
    dialog.whenShown = [](RecordingDialog& d) {
        d.nameEdit.SetWindowTextW(u"changed");
        // Cancel ends the dialog without saving, so the control's "changed" never reaches the
        // member.
        QTest::mouseClick(d.Control(IDCANCEL), Qt::LeftButton);
    };
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.name, u"kept");
}

TEST(DataExchange, RadioIndexMinusOneClearsTheGroup) {
    RecordingDialog dialog;
    dialog.radio = 0;
    dialog.whenShown = [](RecordingDialog& d) {
        EXPECT_TRUE(WidgetOf<QRadioButton>(d.GetHDlgItem(1005))->isChecked());
        d.radio = -1;
        d.UpdateData(FALSE);
        for (int id : {1005, 1006, 1007})
            EXPECT_FALSE(WidgetOf<QRadioButton>(d.GetHDlgItem(id))->isChecked()) << id;
        // An index past the group checks no button, so reading the controls back gives -1.
        d.radio = 5;
        d.UpdateData(TRUE);
        EXPECT_EQ(d.radio, -1);
        d.EndDialog(IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
}

TEST(DataExchange, SecondRunAttachesControlsAgain) {
    RecordingDialog dialog;
    HWND first = 0;
    dialog.whenShown = [&](RecordingDialog& d) {
        first = d.nameEdit.m_hWnd;
        d.EndDialog(IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Ending the dialog destroyed its controls, so the second run must attach the members to new
    // handles.
    EXPECT_FALSE(IsWindow(first));
    dialog.whenShown = [&](RecordingDialog& d) {
        EXPECT_NE(d.nameEdit.m_hWnd, first);
        EXPECT_TRUE(IsWindow(d.nameEdit.m_hWnd));
        d.nameEdit.SetWindowTextW(u"again");
        QTest::mouseClick(d.Control(IDOK), Qt::LeftButton);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.name, u"again");
}

} // namespace

// The report list wrapper.
#include "AtlTestSupport.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTreeWidget>

namespace {

// InsertItem returns the row that is actually used, and the overload with a mask stores lParam 77
// as item data. Reading a row that does not exist, such as 7, gives an empty text.
TEST(ListControl, RowsKeepInsertionOrderAndSelection) {
    RunInDialog([](RecordingDialog& d) {
        CHDCImageListListCtrl& list = d.list;
        EXPECT_EQ(list.InsertColumn(0, u"Account", LVCFMT_LEFT, 320, -1), 0);
        auto* tree = WidgetOf<QTreeWidget>(list.m_hWnd);
        EXPECT_EQ(tree->columnCount(), 1);
        EXPECT_EQ(tree->headerItem()->text(0), QStringLiteral("Account"));
        EXPECT_EQ(tree->columnWidth(0), 320);

        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
        EXPECT_EQ(list.InsertItem(0, u"b", 1), 0);
        EXPECT_EQ(list.InsertItem(0, u"a", 0), 0);  // before b
        // An index past the end appends, so 99 becomes row 2 of three.
        EXPECT_EQ(list.InsertItem(99, u"c", 1), 2); // past the end: appended
        EXPECT_EQ(list.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, 3, u"d", 0, 0, 0, 77), 3);
        ASSERT_EQ(list.GetItemCount(), 4);
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(list.GetItemText(row, 0), std::u16string(1, u'a' + row));
        EXPECT_EQ(list.GetItemData(3), 77);
        EXPECT_EQ(list.GetItemText(7, 0), u"");

        EXPECT_TRUE(list.SetCurSel(2));
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
        EXPECT_EQ(list.GetNextItem(2, LVNI_SELECTED), -1);
        // An out-of-range selection fails and keeps row 2 selected, while -1 clears the selection
        // and still succeeds.
        EXPECT_FALSE(list.SetCurSel(9));
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
        EXPECT_TRUE(list.SetCurSel(-1));
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);

        EXPECT_TRUE(list.SetItemText(1, 0, u"renamed"));
        EXPECT_EQ(list.GetItemText(1, 0), u"renamed");
        // Column 3 does not exist, so setting its text fails.
        EXPECT_FALSE(list.SetItemText(1, 3, u"no such column"));

        list.SetCurSel(1);
        d.messages.clear();
        // Clearing the rows also drops the selection and sends no WM_NOTIFY, although row 1 was
        // selected.
        EXPECT_TRUE(list.DeleteAllItems());
        EXPECT_EQ(list.GetItemCount(), 0);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
        EXPECT_TRUE(d.Messages(WM_NOTIFY).empty());
    });
}

TEST(ListControl, ColumnsInsertBeforeExistingOnes) {
    RunInDialog([](RecordingDialog& d) {
        d.list.InsertColumn(0, u"Name");
        d.list.InsertItem(0, u"row");
        d.list.SetItemText(0, 0, u"name");
        // Inserting at 0 shifts the existing column and its cell texts one step right, so "name"
        // is now read from column 1.
        EXPECT_EQ(d.list.InsertColumn(0, u"First"), 0);
        // An index past the end is clamped to the column count, so 5 gives 2.
        EXPECT_EQ(d.list.InsertColumn(5, u"Last"), 2);
        auto* tree = WidgetOf<QTreeWidget>(d.list.m_hWnd);
        ASSERT_EQ(tree->columnCount(), 3);
        EXPECT_EQ(tree->headerItem()->text(0), QStringLiteral("First"));
        EXPECT_EQ(tree->headerItem()->text(1), QStringLiteral("Name"));
        EXPECT_EQ(tree->headerItem()->text(2), QStringLiteral("Last"));
        EXPECT_EQ(d.list.GetItemText(0, 1), u"name");
        EXPECT_EQ(d.list.GetItemText(0, 0), u"");
    });
}

TEST(ListControl, ImageListCutsTheBitmapAndMasksItsColour) {
    RunInDialog([](RecordingDialog& d) {
        CHDCImageListListCtrl& list = d.list;
        list.InsertColumn(0, u"Account");
        // Image-list type 2 is refused, and so is bitmap 4242, which is missing from the module.
        EXPECT_FALSE(list.SetImageList(2, TestModule(), kTestBitmap, 2, 2, 0xFFFFFE));
        EXPECT_FALSE(list.SetImageList(LVSIL_SMALL, TestModule(), 4242, 2, 2, 0xFFFFFE));
        ASSERT_TRUE(list.SetImageList(LVSIL_SMALL, TestModule(), kTestBitmap, 2, 2, 0xFFFFFE));
        list.InsertItem(0, u"current", 0);
        list.InsertItem(1, u"other", 1);
        // Image index 5 lies beyond the strip's two images, so that row gets a null icon.
        list.InsertItem(2, u"none", 5);
        auto* tree = WidgetOf<QTreeWidget>(list.m_hWnd);
        // The 4x2 strip "r gg" / " rg " holds two 2x2 images; 0xFFFFFE is transparent.
        const QImage first = tree->topLevelItem(0)->icon(0).pixmap(2, 2).toImage();
        const QImage second = tree->topLevelItem(1)->icon(0).pixmap(2, 2).toImage();
        EXPECT_EQ(first.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_EQ(first.pixelColor(1, 0).alpha(), 0);
        EXPECT_EQ(second.pixelColor(0, 0), QColor(Qt::green));
        EXPECT_EQ(second.pixelColor(1, 1).alpha(), 0);
        EXPECT_TRUE(tree->topLevelItem(2)->icon(0).isNull());

        // SetExtendedStyle returns the previous style, which is 0 for a new list. Full-row select
        // shows up as allColumnsShowFocus.
        EXPECT_EQ(list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT), 0u);
        EXPECT_EQ(list.GetExtendedStyle(), LVS_EX_FULLROWSELECT);
        EXPECT_TRUE(tree->allColumnsShowFocus());
    });
}

} // namespace

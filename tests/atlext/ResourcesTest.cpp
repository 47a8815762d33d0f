// Menus of a language module and the framework's own resources.
#include "AtlTestSupport.h"
#include "TavBL.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>

namespace {

TEST(Menus, LoadedFromTheModuleAndChangedByCommandId) {
    // Unknown menu 999 gives 0. In the view popup, the separator has ID 0 and the nested popup
    // reads as -1.
    const HMENU menu = TavLoadMenu(TestModule(), kTestMenu);
    ASSERT_NE(menu, 0u);
    EXPECT_EQ(TavLoadMenu(TestModule(), 999), 0u);
    EXPECT_EQ(GetMenuItemCount(menu), 2);
    const HMENU view = GetSubMenu(menu, 0);
    ASSERT_NE(view, 0u);
    // Large icons, icons, separator, folder tree, the nested popup.
    EXPECT_EQ(GetMenuItemCount(view), 5);
    EXPECT_EQ(GetMenuItemID(view, 0), 112u);
    EXPECT_EQ(GetMenuItemID(view, 2), 0u);
    EXPECT_EQ(GetMenuItemID(view, 4), static_cast<UINT>(-1));
    EXPECT_EQ(GetSubMenu(view, 0), 0u);
    EXPECT_NE(GetSubMenu(view, 4), 0u);

    // Checking 113 within the radio range 112 to 113 leaves 113 checked. CheckMenuItem on the top
    // menu finds 116 inside its popups and returns the previous state.
    EXPECT_TRUE(CheckMenuRadioItem(view, 112, 113, 113, MF_BYCOMMAND));
    EXPECT_EQ(CheckMenuItem(menu, 116, MF_CHECKED), MF_UNCHECKED); // found through the popups
    EXPECT_EQ(EnableMenuItem(view, 112, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(view, 112, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(GetMenuState(view, 113, MF_BYCOMMAND), MF_CHECKED);
    // Item 118 exists with no flags set, so its state is 0, while the missing item 120 gives -1.
    EXPECT_EQ(GetMenuState(view, 118, MF_BYCOMMAND), 0u);
    EXPECT_EQ(GetMenuState(view, 120, MF_BYCOMMAND), static_cast<UINT>(-1));

    MenuSeen seen;
    ChooseNextMenuItem(116, seen);
    // With TPM_RETURNCMD the chosen ID is returned. seen lists the offered commands with their
    // checked and disabled states.
    EXPECT_EQ(TrackPopupMenu(view, TPM_RETURNCMD, 10, 10, 0, 0, nullptr), 116);
    EXPECT_EQ(seen.items, (std::vector<UINT>{112, 113, 116}));
    EXPECT_EQ(seen.checked, (std::vector<UINT>{113, 116}));
    EXPECT_EQ(seen.disabled, std::vector<UINT>{112});

    ChooseNextMenuItem(0, seen);
    // When no item is chosen, TPM_RETURNCMD returns 0.
    EXPECT_EQ(TrackPopupMenu(view, TPM_RETURNCMD, 10, 10, 0, 0, nullptr), 0);

    // Destroying the menu also destroys its popups, and a second DestroyMenu on it fails.
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_EQ(GetMenuItemCount(view), -1); // the popups went with it
    EXPECT_FALSE(DestroyMenu(menu));
}

TEST(Menus, ChoiceWithoutReturnCommandGoesToTheOwnersMessageMap) {
    RunInDialog([](RecordingDialog& d) {
        const HMENU menu = TavLoadMenu(d.GetResourceModule(), kTestMenu);
        MenuSeen seen;
        ChooseNextMenuItem(113, seen);
        // Without TPM_RETURNCMD the choice reaches the owner as WM_COMMAND with notification code
        // 0, and TrackPopupMenu returns nonzero.
        EXPECT_TRUE(
            TrackPopupMenu(GetSubMenu(menu, 0), TPM_LEFTALIGN, 0, 0, 0, d.GetHWnd(), nullptr));
        EXPECT_EQ(d.CommandCodes(113), std::vector<WORD>{0});
        DestroyMenu(menu);
    });
}

TEST(FrameworkResources, FavouriteBitmapsKeepTheirTransparentColourOut) {
    const HINSTANCE framework = TavGetAtlExtModuleResourceInstance();
    ASSERT_NE(framework, nullptr);
    // The framework's resource instance is the same handle on every call, and string 20614
    // contains a "%s" placeholder.
    EXPECT_EQ(TavGetAtlExtModuleResourceInstance(), framework);
    EXPECT_NE(TavLoadResourceString(framework, 20614).find(u"%s"), std::u16string::npos);
    RunInDialog([framework](RecordingDialog& d) {
        CHDCBitmapButton* button = CHDCBitmapButton::FromHandle(d.GetHDlgItem(1010));
        auto* widget = WidgetOf<QAbstractButton>(d.GetHDlgItem(1010));
        for (const UINT bitmap : {20511u, 20512u, 20513u}) {
            SCOPED_TRACE(bitmap);
            // Passing 0xC0C0C0 makes that grey transparent, so the corner pixel has alpha 0. More
            // than 20 fully opaque pixels show that the drawing itself stays.
            ASSERT_TRUE(button->LoadBitMap(framework, bitmap, 0xC0C0C0));
            const QImage shown = widget->icon().pixmap(16, 16).toImage();
            ASSERT_EQ(shown.size(), QSize(16, 16));
            // The grey background is see-through; the drawing is not.
            EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
            int opaque = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    opaque += qAlpha(shown.pixel(x, y)) == 255 ? 1 : 0;
                }
            }
            EXPECT_GT(opaque, 20);
        }
        // Without the colour the grey stays.
        ASSERT_TRUE(button->LoadBitMap(framework, 20511));
        EXPECT_EQ(qAlpha(widget->icon().pixmap(16, 16).toImage().pixel(0, 0)), 255);
    });
}

} // namespace

// The pure rules of the attachment dialog: view menu states, the tree and list split,
// the settings keys and the filter strings.
#include "AttachmentFileDialog.h"
#include "FacebookDialogs.h"
#include "FileDialogFixture.h"
#include "PictureSignature.h"
#include "TestText.h"
#include "TwitterDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

TEST(AttachmentViewMenu, ChecksTheViewTypeAndFlagsAndEnablesLargeIconsOnlyOnTheNetworkDisk) {
    struct Case {
        int viewType;
        bool tree, alt;
        int folderType;
        UINT checkedView;
        bool largeAndAltEnabled;
    };
    const Case cases[] = {
        {LV_VIEW_DETAILS, false, false, FOLDER_TYPE_PLAIN, kViewDetails, false},
        {LV_VIEW_LIST, true, false, FOLDER_TYPE_PLAIN, kViewList, false},
        {LV_VIEW_ICON, false, true, FOLDER_TYPE_NETWORK_DISK, kViewIcons, true},
        {LV_VIEW_LARGEICON, false, false, FOLDER_TYPE_NETWORK_DISK, kViewLargeIcons, true},
    };
    for (const Case& c : cases) {
        for (const ViewMenuItemState& item :
             ViewMenuStates(c.viewType, c.tree, c.alt, c.folderType)) {
            const bool special = item.id == kViewLargeIcons || item.id == kViewAlternative;
            EXPECT_EQ(item.enabled, special ? c.largeAndAltEnabled : true) << item.id;
            const bool checked = item.id == kViewTreePane      ? c.tree
                                 : item.id == kViewAlternative ? c.alt
                                                               : item.id == c.checkedView;
            EXPECT_EQ(item.checked, checked) << item.id;
        }
    }
}

TEST(AttachmentLayout, SplitsTheFileAreaWithHalfOfTheGrowthForTheTree) {
    struct Case {
        RECT area;
        int reference;
        RECT tree, list;
    };
    const Case cases[] = {
        // At the template's size the tree is 200 - 2 wide.
        {{112, 44, 712, 364}, 712, {112, 44, 310, 364}, {314, 44, 712, 364}},
        // 100 more pixels: 50 go to the tree.
        {{112, 44, 812, 364}, 712, {112, 44, 360, 364}, {364, 44, 812, 364}},
        // Narrower than the template: no negative extra.
        {{112, 44, 612, 300}, 712, {112, 44, 310, 300}, {314, 44, 612, 300}},
    };
    for (const Case& c : cases) {
        const TreeAndListPlaces places = SplitFileArea(c.area, c.reference, 200, 2);
        EXPECT_EQ(places.tree.left, c.tree.left);
        EXPECT_EQ(places.tree.right, c.tree.right);
        EXPECT_EQ(places.tree.bottom, c.tree.bottom);
        EXPECT_EQ(places.list.left, c.list.left);
        EXPECT_EQ(places.list.right, c.list.right);
        EXPECT_EQ(places.list.top, c.list.top);
    }
}

TEST(AttachmentSettings, KeysCarryTheSettingsNumberInEightDigits) {
    EXPECT_EQ(AttachmentSettingsKey(0, 431), u"Software\\TAV\\TavTwitter\\8.0\\FileDialog");
    EXPECT_EQ(AttachmentSettingsKey(1, 431),
              u"Software\\TAV\\TavTwitter\\8.0\\FileDialog\\Settings\\00000431");
    EXPECT_EQ(AttachmentSettingsKey(3, 431),
              u"Software\\TAV\\TavTwitter\\8.0\\FileDialog\\Settings\\00000431\\File MRU");
    EXPECT_EQ(AttachmentSettingsKey(4, 431),
              u"Software\\TAV\\TavTwitter\\8.0\\FileDialog\\Favorites");
}

// The filters go through the string lookup, which keeps 259 units: a longer one would
// lose its last types silently.
TEST(AttachmentFilters, EveryFilterStringFitsTheLookupAndEndsItsLastPair) {
    for (const char* language : {"ENU", "KOR"}) {
        HINSTANCE module = LanguageModule(language);
        ASSERT_NE(module, nullptr) << language;
        for (UINT id :
             {kAttachDocumentFilter, TwitterDialogs::kCompose.pictureFilter,
              FacebookDialogs::kCompose.pictureFilter, kAttachDocumentFilterWithoutSuite}) {
            const std::u16string filter = TavLoadResourceString(module, id);
            EXPECT_LT(filter.size(), 259u) << language << " " << id;
            EXPECT_TRUE(filter.ends_with(u"||")) << language << " " << id;
        }
    }
}

// The patterns a filter offers: every second field of `Description|patterns|...||`.
std::vector<std::u16string> OfferedPatterns(std::u16string_view filter) {
    std::vector<std::u16string> patterns;
    size_t field = 0;
    for (size_t start = 0; start < filter.size(); ++field) {
        const size_t end = std::min(filter.find(u'|', start), filter.size());
        for (size_t from = start; field % 2 == 1 && from < end;) {
            const size_t to = std::min(filter.find(u';', from), end);
            patterns.emplace_back(filter.substr(from, to - from));
            from = to + 1;
        }
        start = end + 1;
    }
    return patterns;
}

// A picture dialog offers only what the compose dialogs then take: a file of each offered
// type, starting as such files do, passes the picture check (a BMP was offered and then
// refused). A pattern with no row here, `*.*` among them, is a type nobody checked.
TEST(AttachmentFilters, PictureFiltersOfferOnlyTypesTheComposeDialogsTake) {
    using namespace std::string_literals;
    const std::map<std::u16string, std::string> firstBytesOfType = {
        {u"*.jpg", "\xFF\xD8\xFF\xE0\0\x10"
                   "JFIF"s},
        {u"*.jpeg", "\xFF\xD8\xFF\xE1\0\x10"
                    "Exif"s},
        {u"*.png", "\x89PNG\r\n\x1A\n"s},
        {u"*.gif", "GIF89a\x01\0"s},
        {u"*.bmp", "BM\x36\0\0\0\0\0"s},
    };
    for (const char* language : {"ENU", "KOR"}) {
        for (UINT id :
             {TwitterDialogs::kCompose.pictureFilter, FacebookDialogs::kCompose.pictureFilter}) {
            const auto patterns =
                OfferedPatterns(TavLoadResourceString(LanguageModule(language), id));
            EXPECT_FALSE(patterns.empty()) << language << " " << id;
            for (const std::u16string& pattern : patterns) {
                const auto type = firstBytesOfType.find(pattern);
                ASSERT_NE(type, firstBytesOfType.end())
                    << language << " " << id << " offers " << Narrow(pattern);
                EXPECT_TRUE(IsPostablePicture(type->second))
                    << language << " " << id << " offers " << Narrow(pattern);
            }
        }
    }
}

// A menu file that does not parse loads as nothing, and the view button would do nothing.
TEST(AttachmentViewMenu, BothLanguagesHoldTheViewItemsInSubmenuZero) {
    for (const char* language : {"ENU", "KOR"}) {
        const HMENU menu = TavLoadMenu(LanguageModule(language), kViewMenu);
        ASSERT_NE(menu, 0u) << language;
        const HMENU view = GetSubMenu(menu, 0);
        std::vector<UINT> items;
        for (int position = 0; position < GetMenuItemCount(view); ++position) {
            items.push_back(GetMenuItemID(view, position));
        }
        // 0 is the separator between the list's views and the panes.
        EXPECT_EQ(items, (std::vector<UINT>{112, 113, 114, 115, 0, 116, 117})) << language;
        DestroyMenu(menu);
    }
}

} // namespace

// The one rule for where our top-level windows open, as a table.
#include "TavAtlWindows.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Two screens side by side. The right one starts at x 1920 and is 1280 by 1024, so its centre is
// (2560, 512).
constexpr RECT kLeftScreen{0, 0, 1920, 1080};
constexpr RECT kRightScreen{1920, 0, 3200, 1024};

TEST(WindowPlacement, OverTheOwnerElseOnTheCursorsScreenKeptOnItAndPastOtherInstances) {
    struct Case {
        const char* what;
        RECT window;
        std::optional<RECT> owner;
        POINT cursor;
        std::vector<RECT> screens;
        std::vector<POINT> taken;
        POINT expected;
    };
    // A 400 by 300 window. Centred on the left screen it starts at (960 − 200, 540 − 150) = (760,
    // 390), on the right screen at (2360, 362), and over the first owner at (400 − 200, 300 − 150)
    // = (200, 150).
    const RECT window{5, 5, 405, 305};
    const std::vector<RECT> both{kLeftScreen, kRightScreen};
    // Clamping in these cases: over the corner owner the window would start at (−100, −100) and is
    // pushed to (0, 0), and over the lower right owner it would start at (2900, 812) and is pulled
    // back to (3200 − 400, 1024 − 300). A taken corner moves the window 32 on both axes, or 32
    // back where the step would leave the screen: 1552 + 400 passes 1920, so (1520, 780) goes to
    // (1488, 748). Only an exact corner match counts as taken.
    const Case cases[] = {
        {"no owner: the cursor's screen", window, {}, {100, 100}, both, {}, {760, 390}},
        {"no owner: the other screen", window, {}, {2000, 500}, both, {}, {2360, 362}},
        {"cursor on no screen: the nearest", window, {}, {5000, 2000}, both, {}, {2360, 362}},
        {"over the owner, wherever the cursor is",
         window,
         RECT{100, 100, 700, 500},
         {3000, 10},
         both,
         {},
         {200, 150}},
        {"owner on the other screen",
         window,
         RECT{2000, 100, 2600, 500},
         {0, 0},
         both,
         {},
         {2100, 150}},
        {"owner at the top left corner: kept on the screen",
         window,
         RECT{0, 0, 200, 100},
         {0, 0},
         both,
         {},
         {0, 0}},
        {"owner at the lower right corner: kept on its screen",
         window,
         RECT{3000, 900, 3200, 1024},
         {0, 0},
         both,
         {},
         {2800, 724}},
        {"owner partly off every screen: the screen of its centre",
         window,
         RECT{-400, 200, 200, 600},
         {2000, 500},
         both,
         {},
         {0, 250}},
        {"larger than the screen: its top left corner shows",
         RECT{0, 0, 2000, 1200},
         {},
         {10, 10},
         both,
         {},
         {0, 0}},
        {"another instance there: one step on",
         window,
         {},
         {100, 100},
         both,
         {{760, 390}},
         {792, 422}},
        {"two there: two steps on",
         window,
         {},
         {100, 100},
         both,
         {{792, 422}, {760, 390}},
         {824, 454}},
        {"another instance elsewhere: stays",
         window,
         {},
         {100, 100},
         both,
         {{761, 390}},
         {760, 390}},
        {"at the lower right edge: the step goes up and left",
         window,
         RECT{1520, 780, 1920, 1080},
         {0, 0},
         both,
         {{1520, 780}},
         {1488, 748}},
        {"no screens known: over the owner",
         window,
         RECT{100, 100, 700, 500},
         {0, 0},
         {},
         {},
         {200, 150}},
        {"no screens, no owner: where it is", window, {}, {0, 0}, {}, {}, {5, 5}},
    };
    for (const Case& test : cases) {
        // A missing owner is passed as a null pointer.
        const POINT place = TavAtlPlaceWindow(test.window, test.owner ? &*test.owner : nullptr,
                                              test.cursor, test.screens, test.taken);
        EXPECT_EQ(place.x, test.expected.x) << test.what;
        EXPECT_EQ(place.y, test.expected.y) << test.what;
    }
}

// Stepping repeats until it reaches a free corner: 10 → 42 → 74 → 106, whatever the order of the
// taken list. With nothing taken the point is unchanged.
TEST(WindowPlacement, CascadeStepsPastEveryTakenCornerAndEnds) {
    EXPECT_EQ(TavAtlCascadePast({10, 10}, {}).x, 10);
    const POINT stepped = TavAtlCascadePast({10, 10}, {{42, 42}, {10, 10}, {74, 74}});
    EXPECT_EQ(stepped.x, 106);
    EXPECT_EQ(stepped.y, 106);
}

} // namespace

/*
 * Checks the tables that turn a flow step and its result code into the message boxes shown, for
 * each service, and the lookup rule those tables rely on. Each case pairs a step and result with
 * the expected optional FlowMessage, where nullopt means the outcome shows no box. EXPECT_EQ
 * compares messages whole, so text id, caption id, style and reply flag must all match. The last
 * test builds its own small table to pin down how FindFlowMessage treats rows without a result.
 */
#include "FacebookFlow.h"
#include "TavAtlTypes.h"
#include "TwitterFlow.h"

#include <gtest/gtest.h>

namespace {

// One row of expectations: the step and result handed to the lookup, and the boxes it must give
// back.
struct Case {
    FlowStep step;
    int result;
    std::optional<FlowMessage> expected;
};

// The plain OK box with an exclamation icon, the style of most error boxes in both tables.
constexpr UINT kOk = MB_OK | MB_ICONEXCLAMATION;

TEST(TwitterFlowMessages, EachOutcomeHasItsBoxUnderOneCaption) {
    // Every Twitter box shares caption 10022; LoadAccount failures ask yes/no, a post with result
    // 0 asks a question, and results of 0 for LoadAccount and CheckPassword show nothing.
    const Case cases[] = {
        {FlowStep::LoadAccount, -1, FlowMessage{{10012, 10022, MB_YESNO | MB_ICONEXCLAMATION}}},
        {FlowStep::LoadAccount, -2, FlowMessage{{61111, 10022, MB_YESNO | MB_ICONEXCLAMATION}}},
        {FlowStep::LoadAccount, -4, FlowMessage{{61112, 10022, MB_YESNO | MB_ICONEXCLAMATION}}},
        {FlowStep::LoadAccount, 0, std::nullopt},
        {FlowStep::CheckPassword, -1, FlowMessage{{10013, 10022, kOk}}},
        {FlowStep::CheckPassword, 0, std::nullopt},
        {FlowStep::Post, -1, FlowMessage{{10020, 10022, kOk}}},
        {FlowStep::Post, 0, FlowMessage{{10010, 10022, MB_YESNO | MB_ICONQUESTION}}},
    };
    for (const Case& c : cases) {
        // Streaming the step and result names the failing row, since the loop alone reports only
        // the mismatch.
        EXPECT_EQ(TwitterFlow::Message(c.step, c.result), c.expected)
            << static_cast<int>(c.step) << " " << c.result;
    }
}

// Every Graph result code has its boxes; code 4 shows two, codes 2, 7 and any unknown code
// a string followed by the reply's own message.
TEST(FacebookFlowMessages, EachOutcomeHasItsBoxesUnderOneCaption) {
    // The fourth field set true is what makes the services append the reply text, as the recording
    // fake shows with "+" and the text.
    const FlowBox reply{22267, 22264, kOk, true};
    // Fills in caption 22264 and the OK style so rows name only the text id and any other style;
    // the reply flag is left at its default, so these never equal `reply`.
    auto box = [](UINT textId, UINT style = kOk) { return FlowBox{textId, 22264, style}; };
    // Result 4 expects two boxes in this order, and its second, 22273, is also result 5's only
    // box.
    const Case cases[] = {
        {FlowStep::LoadAccount, -1, FlowMessage{box(22266, MB_YESNO | MB_ICONEXCLAMATION)}},
        {FlowStep::LoadAccount, -2, FlowMessage{box(61111, MB_YESNO | MB_ICONEXCLAMATION)}},
        {FlowStep::LoadAccount, -4, FlowMessage{box(61112, MB_YESNO | MB_ICONEXCLAMATION)}},
        {FlowStep::LoadAccount, 0, std::nullopt},
        {FlowStep::CheckPassword, -1, FlowMessage{box(10013)}},
        {FlowStep::CheckPassword, 0, std::nullopt},
        {FlowStep::Post, 0, FlowMessage{box(22265, MB_YESNO | MB_ICONQUESTION)}},
        {FlowStep::Post, 1, FlowMessage{box(22271)}},
        {FlowStep::Post, 2, FlowMessage{reply}},
        {FlowStep::Post, 3, FlowMessage{box(22268)}},
        {FlowStep::Post, 4, FlowMessage{box(22274), box(22273)}},
        {FlowStep::Post, 5, FlowMessage{box(22273)}},
        {FlowStep::Post, 6, FlowMessage{box(22275)}},
        {FlowStep::Post, 7, FlowMessage{reply}},
        {FlowStep::Post, 8, FlowMessage{box(22269)}},
        {FlowStep::Post, 9, FlowMessage{box(22270)}},
        {FlowStep::Post, 10, FlowMessage{reply}},
        {FlowStep::Post, -1, FlowMessage{reply}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FacebookFlow::Message(c.step, c.result), c.expected)
            << static_cast<int>(c.step) << " " << c.result;
    }
}

// A row without a result covers only what no row of its step names, wherever it stands in
// the table, and never another step's results.
TEST(FlowMessageTable, RowWithoutResultCoversOnlyTheRestOfItsStep) {
    // Every message here has caption 1 and one box, so its text id alone tells which row matched.
    auto message = [](UINT textId) { return FlowMessage{{textId, 1, kOk}}; };
    // The row without a result stands first, yet Post 5 must still reach its own later row.
    const FlowMessageEntry table[] = {
        {FlowStep::Post, std::nullopt, message(100)},
        {FlowStep::Post, 5, message(105)},
        {FlowStep::LoadAccount, 5, message(205)},
    };
    // Post 6 names no row of its own, so the Post row without a result gives 100; LoadAccount 6
    // gets nothing because that row belongs to Post only, and CheckPassword has no rows at all.
    const Case cases[] = {
        {FlowStep::Post, 5, message(105)},          {FlowStep::Post, 6, message(100)},
        {FlowStep::LoadAccount, 5, message(205)},   {FlowStep::LoadAccount, 6, std::nullopt},
        {FlowStep::CheckPassword, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindFlowMessage(table, c.step, c.result), c.expected)
            << static_cast<int>(c.step) << " " << c.result;
    }
}

} // namespace

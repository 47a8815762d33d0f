/*
 * Checks the table that maps each flow step and its outcome to a message box, given as text id,
 * caption id and button and icon flags, or to no box at all.
 */
#include "TwitterFlowMessages.h"
#include "TavAtlTypes.h"

#include <gtest/gtest.h>

TEST(TwitterFlowMessages, EachOutcomeHasItsBoxUnderOneCaption) {
    struct Case {
        TwitterFlowStep step;
        bool succeeded;
        std::optional<FlowMessage> expected;
    };
    // Every failure gets a box, and the only success with a box is a post, which asks a yes/no
    // question; all boxes share caption id 10022.
    const Case cases[] = {
        {TwitterFlowStep::LoadAccount, false,
         FlowMessage{10012, 10022, MB_YESNO | MB_ICONEXCLAMATION}},
        {TwitterFlowStep::LoadAccount, true, std::nullopt},
        {TwitterFlowStep::CheckPassword, false,
         FlowMessage{10013, 10022, MB_OK | MB_ICONEXCLAMATION}},
        {TwitterFlowStep::CheckPassword, true, std::nullopt},
        {TwitterFlowStep::PostStatus, false, FlowMessage{10020, 10022, MB_OK | MB_ICONEXCLAMATION}},
        {TwitterFlowStep::PostStatus, true, FlowMessage{10010, 10022, MB_YESNO | MB_ICONQUESTION}},
    };
    for (const Case& c : cases) {
        // The step and outcome are streamed after the check so that a failing row can be
        // identified.
        EXPECT_EQ(TwitterFlowMessage(c.step, c.succeeded), c.expected)
            << static_cast<int>(c.step) << " " << c.succeeded;
    }
}

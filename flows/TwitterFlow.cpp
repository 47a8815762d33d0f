/*
 * Holds Twitter's flow message table and looks up the box for a step's result in it.
 */
#include "TwitterFlow.h"

#include "TavAtlTypes.h"

namespace {

// Every Twitter box takes the same caption id; only the text and style vary.
constexpr FlowBox Box(UINT textId, UINT style) {
    return {textId, 10022, style};
}

// Each of the three LoadAccount failures has its own YES/NO box. Post has a YES/NO question for
// result 0 and an OK box for the entry without a result.
const FlowMessageEntry kEntries[] = {
    {FlowStep::LoadAccount, kFlowStepFailed, {Box(10012, MB_YESNO | MB_ICONEXCLAMATION)}},
    {FlowStep::LoadAccount, kFlowAccountGone, {Box(61111, MB_YESNO | MB_ICONEXCLAMATION)}},
    {FlowStep::LoadAccount, kFlowAccountsUnreadable, {Box(61112, MB_YESNO | MB_ICONEXCLAMATION)}},
    {FlowStep::CheckPassword, kFlowStepFailed, {Box(10013, MB_OK | MB_ICONEXCLAMATION)}},
    {FlowStep::Post, 0, {Box(10010, MB_YESNO | MB_ICONQUESTION)}},
    {FlowStep::Post, std::nullopt, {Box(10020, MB_OK | MB_ICONEXCLAMATION)}},
};

} // namespace

std::optional<FlowMessage> TwitterFlow::Message(FlowStep step, int result) {
    return FindFlowMessage(kEntries, step, result);
}

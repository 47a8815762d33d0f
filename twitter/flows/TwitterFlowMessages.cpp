/*
 * Looks up the message box for a flow outcome in a fixed table by step and success. The first
 * matching entry wins, and an unmatched outcome gives no box.
 */
#include "TwitterFlowMessages.h"

#include "TavAtlTypes.h"

namespace {

// Every box shares this caption resource.
constexpr UINT kCaption = 10022;

struct Entry {
    TwitterFlowStep step;
    bool succeeded;
    FlowMessage message;
};

// Only the failures of the three steps and the success of PostStatus have entries, so any other
// lookup returns nullopt.
const Entry kEntries[] = {
    {TwitterFlowStep::LoadAccount, false, {10012, kCaption, MB_YESNO | MB_ICONEXCLAMATION}},
    {TwitterFlowStep::CheckPassword, false, {10013, kCaption, MB_OK | MB_ICONEXCLAMATION}},
    {TwitterFlowStep::PostStatus, false, {10020, kCaption, MB_OK | MB_ICONEXCLAMATION}},
    {TwitterFlowStep::PostStatus, true, {10010, kCaption, MB_YESNO | MB_ICONQUESTION}},
};

} // namespace

std::optional<FlowMessage> TwitterFlowMessage(TwitterFlowStep step, bool succeeded) {
    for (const Entry& entry : kEntries) {
        if (entry.step == step && entry.succeeded == succeeded) {
            return entry.message;
        }
    }
    return std::nullopt;
}

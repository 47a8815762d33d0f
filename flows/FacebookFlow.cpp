/*
 * Supplies Facebook's account lookup and its message-box table per flow step and result, which
 * FindFlowMessage searches for the shared flow steps.
 */
#include "FacebookFlow.h"

#include "GraphResult.h"
#include "TavAtlTypes.h"

namespace {

constexpr UINT kCaption = 22264;
constexpr UINT kOk = MB_OK | MB_ICONEXCLAMATION;

// Most boxes are a plain OK with an exclamation icon; yes/no boxes pass their own style.
constexpr FlowBox Box(UINT textId, UINT style = kOk) {
    return {textId, kCaption, style};
}

// The reply's own message follows string 22267.
constexpr FlowBox kReplyBox{22267, kCaption, kOk, true};

// An exact step-and-result row wins over the Post row without a result, which catches any other
// post result; kJobCancelled never reaches this table because ShowOutcome returns first.
const FlowMessageEntry kEntries[] = {
    {FlowStep::LoadAccount, kFlowStepFailed, {Box(22266, MB_YESNO | MB_ICONEXCLAMATION)}},
    {FlowStep::LoadAccount, kFlowAccountGone, {Box(61111, MB_YESNO | MB_ICONEXCLAMATION)}},
    {FlowStep::LoadAccount, kFlowAccountsUnreadable, {Box(61112, MB_YESNO | MB_ICONEXCLAMATION)}},
    {FlowStep::CheckPassword, kFlowStepFailed, {Box(10013)}},
    {FlowStep::Post, kGraphSuccess, {Box(22265, MB_YESNO | MB_ICONQUESTION)}},
    {FlowStep::Post, kGraphPictureUnreadable, {Box(22271)}},
    {FlowStep::Post, kGraphOAuthError, {kReplyBox}},
    {FlowStep::Post, kGraphPasswordChanged, {Box(22268)}},
    {FlowStep::Post, kGraphSessionMismatch, {Box(22274), Box(22273)}},
    {FlowStep::Post, kGraphDuplicateStatus, {Box(22273)}},
    {FlowStep::Post, kGraphFeedLimit, {Box(22275)}},
    {FlowStep::Post, kGraphRequestError, {kReplyBox}},
    {FlowStep::Post, kGraphNotSent, {Box(22269)}},
    {FlowStep::Post, kGraphUnexpectedStatus, {Box(22270)}},
    {FlowStep::Post, std::nullopt, {kReplyBox}},
};

} // namespace

int FacebookFlow::LoadAccount(int index, Account& account) {
    AccountMap accounts;
    // The load's result is ignored and whatever it filled in is searched, so an unreadable list
    // yields -1 just like a missing index.
    Store::LoadAll(accounts);
    const auto found = accounts.find(index);
    if (found == accounts.end()) {
        return -1;
    }
    account = found->second;
    return 0;
}

std::optional<FlowMessage> FacebookFlow::Message(FlowStep step, int result) {
    return FindFlowMessage(kEntries, step, result);
}

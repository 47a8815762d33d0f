#pragma once
// Which message boxes each outcome of a flow shows: one table per service, so the flows
// and their tests agree on text, caption and buttons.
#include "TavWinTypes.h"

#include <optional>
#include <span>

// The steps whose outcome a flow reports.
enum class FlowStep { LoadAccount, CheckPassword, Post };

// The result a flow reports for a step that failed (no account, a wrong password).
inline constexpr int kFlowStepFailed = -1;
// Loading the account: other accounts are stored, but none under the chosen index.
inline constexpr int kFlowAccountGone = -2;
// Loading the account: the stored list cannot be read, so whether any account is stored is
// unknown (not "no account").
inline constexpr int kFlowAccountsUnreadable = -4;

// One box: string ids of text and caption and the MB_ buttons and icon.
struct FlowBox {
    UINT textId;
    UINT captionId;
    UINT style;
    // The text the service's reply supplies follows the string directly; the box is then
    // shown from loaded texts.
    bool followedByReply = false;

    bool operator==(const FlowBox&) const = default;
};

// What one outcome shows: a box, and for some outcomes a second one once the first is
// answered.
struct FlowMessage {
    FlowBox box;
    std::optional<FlowBox> then = std::nullopt;

    bool operator==(const FlowMessage&) const = default;
};

// A row of a service's table. A row without a result covers every result of its step that
// no other row names.
struct FlowMessageEntry {
    FlowStep step;
    std::optional<int> result;
    FlowMessage message;
};

// The message for a step's result, or none when the flow goes on silently.
std::optional<FlowMessage> FindFlowMessage(std::span<const FlowMessageEntry> table, FlowStep step,
                                           int result);

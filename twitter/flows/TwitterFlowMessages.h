#pragma once
// Which message box each outcome of the Twitter flows shows: one table, so the flows and
// their tests agree on text, caption and buttons.
#include "TavWinTypes.h"

#include <optional>

enum class TwitterFlowStep { LoadAccount, CheckPassword, PostStatus };

struct FlowMessage {
    UINT textId;
    UINT captionId;
    UINT style;

    bool operator==(const FlowMessage&) const = default;
};

// The box for a step's result, or none when the flow goes on silently.
std::optional<FlowMessage> TwitterFlowMessage(TwitterFlowStep step, bool succeeded);

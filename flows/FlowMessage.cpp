/*
 * Looks up a step's result in a service table: the first row naming that exact result wins,
 * otherwise the step's last catch-all row, else none.
 */
#include "FlowMessage.h"

std::optional<FlowMessage> FindFlowMessage(std::span<const FlowMessageEntry> table, FlowStep step,
                                           int result) {
    std::optional<FlowMessage> anyOther;
    for (const FlowMessageEntry& entry : table) {
        if (entry.step != step) {
            continue;
        }
        if (entry.result == result) {
            return entry.message;
        }
        if (!entry.result) {
            anyOther = entry.message;
        }
    }
    return anyOther;
}

/*
 * Checks DialogPreFilter, which sees a dialog's message first and reports whether it handled it. A
 * test dialog counts calls to its help-topic and context-map hooks, and a table of messages fixes,
 * for each, the handled flag, the result written and which hooks were asked.
 */
#include "DialogPreFilter.h"

#include <gtest/gtest.h>

namespace {

// Control id listed in HelpDialog's context map.
constexpr UINT kHelpControl = 1001;

// Records which of its help hooks the framework's help handlers asked for.
class HelpDialog : public CTavDialogEx {
public:
    HelpDialog() : CTavDialogEx(nullptr, 100) {}

    const char16_t* GetHelpTopic() override {
        ++helpTopicQueries;
        return u"";
    }
    const DWORD* GetContextHelpMap() override {
        ++contextMapQueries;
        // Pairs of control id and help id, ended by a zero pair; only kHelpControl is mapped.
        static const DWORD map[] = {kHelpControl, 5, 0, 0};
        return map;
    }

    int helpTopicQueries = 0;
    int contextMapQueries = 0;
};

struct FilterCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    DWORD alreadyHandled;
    bool handled;
    LRESULT result;
    int helpTopicQueries;
    int contextMapQueries;
};

TEST(DialogPreFilterTest, HandlesHelpAndContextHelpOnly) {
    const UINT contextHelp = ContextHelpMessage();
    // The help id counts only with a zero notification code, and an already-handled message is
    // left alone.
    const FilterCase cases[] = {
        {"help button", WM_COMMAND, ID_HELP_BUTTON, 0, true, 0, 1, 0},
        {"help id with a notification code", WM_COMMAND, MAKEWPARAM(ID_HELP_BUTTON, 1), 0, false,
         -7, 0, 0},
        {"already handled", WM_COMMAND, ID_HELP_BUTTON, 1, false, -7, 0, 0},
        {"context help on a mapped control", contextHelp, kHelpControl, 0, true, 1, 0, 1},
        {"context help on another control", contextHelp, 999, 0, false, 0, 0, 1},
        {"destroy is never handled", WM_DESTROY, 0, 0, false, -7, 0, 0},
        {"gesture not consumed", WM_GESTURE, 0, 0, false, -7, 0, 0},
        {"anything else", WM_TIMER, 1, 0, false, -7, 0, 0},
    };
    for (const FilterCase& test : cases) {
        SCOPED_TRACE(test.name);
        HelpDialog dialog;
        // Preset to -7 so a result the filter did not write stays -7.
        LRESULT result = -7;
        EXPECT_EQ(
            DialogPreFilter(dialog, 0, test.message, test.wParam, 0, result, test.alreadyHandled),
            test.handled);
        EXPECT_EQ(result, test.result);
        EXPECT_EQ(dialog.helpTopicQueries, test.helpTopicQueries);
        EXPECT_EQ(dialog.contextMapQueries, test.contextMapQueries);
    }
}

TEST(DialogPreFilterTest, ContextHelpMessageIsRegisteredOnce) {
    // Registered window messages take values from 0xC000 upward; the second call must give the
    // same registered value.
    EXPECT_GE(ContextHelpMessage(), 0xC000u);
    EXPECT_EQ(ContextHelpMessage(), RegisterWindowMessageW(u"hdlgm_context_help"));
}

} // namespace

#pragma once
// What typing into a dialog's secret edits must show: hidden text and Latin input while each
// has the focus, and the user's own input language again once an ordinary edit has it.
#include "DialogDriver.h"
#include "TavIMM.h"

#include <gtest/gtest.h>

#include <initializer_list>

inline LRESULT CurrentInputLanguage() {
    return QimControl(0, QIM_CMD_INPUT_LANGUAGE, QIM_GET_INPUT_LANGUAGE, 0);
}

// Types into each secret edit in turn with Korean as the user's language, then focuses
// plainEdit.
inline void ExpectSecretEdits(DialogUser& user, std::initializer_list<int> secretEdits,
                              int plainEdit) {
    QimControl(0, QIM_CMD_INPUT_LANGUAGE, QIM_SET_INPUT_LANGUAGE, 0x412);
    for (int id : secretEdits) {
        user.Type(id, QStringLiteral("typed"));
        EXPECT_FALSE(user.ShowsTypedText(id)) << id;
        EXPECT_EQ(CurrentInputLanguage(), 0x409) << id;
    }
    user.Focus(plainEdit);
    EXPECT_EQ(CurrentInputLanguage(), 0x412);
}

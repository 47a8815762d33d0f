/*
 * Switches the input language to Latin when a listed edit takes the focus, saving the previous
 * language first, and restores that language when the edit loses the focus; other commands stay
 * unhandled.
 */
#include "SecretInputLanguage.h"

#include "TavIMM.h"

#include <algorithm>

bool SecretInputLanguage::OnCommand(int id, WORD code) {
    if ((code != EN_SETFOCUS && code != EN_KILLFOCUS) ||
        std::ranges::find(editIds_, id) == editIds_.end()) {
        return false;
    }
    if (code == EN_SETFOCUS) {
        saved_ = QimControl(0, QIM_CMD_INPUT_LANGUAGE, QIM_GET_INPUT_LANGUAGE, 0);
        QimControl(0, QIM_CMD_INPUT_LANGUAGE, QIM_SET_INPUT_LANGUAGE, QIM_LANGUAGE_LATIN);
    } else {
        QimControl(0, QIM_CMD_INPUT_LANGUAGE, QIM_SET_INPUT_LANGUAGE, saved_);
    }
    return true;
}

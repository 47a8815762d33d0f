#include "SecretInputLanguage.h"

#include "TavIMM.h"

void SecretInputLanguage::Focused() {
    saved_ = QimControl(0, QIM_CMD_INPUT_LANGUAGE, QIM_GET_INPUT_LANGUAGE, 0);
    QimControl(0, QIM_CMD_INPUT_LANGUAGE, QIM_SET_INPUT_LANGUAGE, QIM_LANGUAGE_LATIN);
}

void SecretInputLanguage::Left() {
    QimControl(0, QIM_CMD_INPUT_LANGUAGE, QIM_SET_INPUT_LANGUAGE, saved_);
}

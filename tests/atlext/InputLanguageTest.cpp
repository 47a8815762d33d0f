// The input-language switch of the input-method module on real edits.
#include "TavBL.h"
#include "TavIMM.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// These are the hints that the Latin switch adds to the focused edit. Checks mask with them so
// that each edit's own hints can be told apart.
constexpr Qt::InputMethodHints kLatin =
    Qt::ImhLatinOnly | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData;

LRESULT GetLanguage() {
    return QimControl(0, QIM_CMD_INPUT_LANGUAGE, QIM_GET_INPUT_LANGUAGE, 0);
}

// As the tests show, setting a language returns the one that was active before.
LRESULT SetLanguage(DWORD language) {
    return QimControl(0, QIM_CMD_INPUT_LANGUAGE, QIM_SET_INPUT_LANGUAGE, language);
}

class InputLanguage : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The platform must be chosen before any application exists. Offscreen is used unless the
        // environment already names one.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QimStart fails with 0 while there is no application. Once QimStartInt has returned 1,
        // the same call succeeds.
        EXPECT_EQ(QimStart(0), 0); // no application yet
        EXPECT_EQ(QimStartInt(0), 1);
        EXPECT_EQ(QimStart(0), 1);
    }

    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        password = new QLineEdit(&window);
        other = new QLineEdit(&window);
        // ImhPreferNumbers marks the other edit's own hints, which must survive a switch to Latin
        // and back.
        other->setInputMethodHints(Qt::ImhPreferNumbers);
        layout->addWidget(password);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        // Each test needs the window to be active, or setFocus would not move the focus between
        // the edits.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    QLineEdit* password = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(InputLanguage, StartsWithTheUserLocale) {
    EXPECT_EQ(GetLanguage(), static_cast<LRESULT>(TavGetUserLCID()));
}

// How the password dialogs use it: on focus save the language and switch to 0x409; on
// leaving set the saved value again, after the focus has already moved on.
TEST_F(InputLanguage, SwitchToLatinAndBack) {
    // The loop starts once from a language other than Latin and once from Latin itself. Restoring
    // 0x409 after the focus has moved puts the Latin hints on the newly focused edit.
    for (const DWORD before : {DWORD{0x412}, DWORD{0x409}}) {
        SCOPED_TRACE(before);
        SetLanguage(before);
        password->setFocus();
        const LRESULT saved = GetLanguage();
        EXPECT_EQ(SetLanguage(QIM_LANGUAGE_LATIN), saved);
        EXPECT_EQ(GetLanguage(), 0x409);
        EXPECT_EQ(password->inputMethodHints() & kLatin, kLatin);
        EXPECT_EQ(other->inputMethodHints(), Qt::ImhPreferNumbers);

        other->setFocus();
        EXPECT_EQ(SetLanguage(static_cast<DWORD>(saved)), 0x409);
        EXPECT_EQ(GetLanguage(), saved);
        EXPECT_EQ(password->inputMethodHints(), Qt::ImhNone);
        // 0x409 as the saved value switches the newly focused edit instead.
        EXPECT_EQ(other->inputMethodHints(),
                  before == 0x409 ? Qt::ImhPreferNumbers | kLatin : Qt::ImhPreferNumbers);
        // Switching to 0x412 removes the Latin hints from the other edit before the next round.
        SetLanguage(0x412);
        EXPECT_EQ(other->inputMethodHints(), Qt::ImhPreferNumbers);
    }
}

TEST_F(InputLanguage, OwnHintsSurviveRepeatedSwitches) {
    // Two switches in a row still leave the edit's own ImhPreferNumbers, and switching away
    // removes only the Latin hints.
    other->setFocus();
    SetLanguage(QIM_LANGUAGE_LATIN);
    SetLanguage(QIM_LANGUAGE_LATIN);
    EXPECT_EQ(other->inputMethodHints(), Qt::ImhPreferNumbers | kLatin);
    SetLanguage(0x412);
    EXPECT_EQ(other->inputMethodHints(), Qt::ImhPreferNumbers);
    EXPECT_EQ(GetLanguage(), 0x412);
}

TEST_F(InputLanguage, OtherCommandsAndSettings) {
    // The unknown command 0x1409 and the unknown subcommand 0x40001 both return 0, and the
    // language stays 0x412.
    EXPECT_EQ(QimControl(0, 0x1409, QIM_GET_INPUT_LANGUAGE, 0), 0);
    SetLanguage(0x412);
    EXPECT_EQ(QimControl(0, QIM_CMD_INPUT_LANGUAGE, 0x40001, 0x409), 0);
    EXPECT_EQ(GetLanguage(), 0x412);
    QimSetAppRegistryPath(u"Software\\TAV\\Quill\\8.0\\Qim");
    // The registry path is stored and read back unchanged.
    EXPECT_EQ(std::u16string(QimGetAppRegistryPath()), u"Software\\TAV\\Quill\\8.0\\Qim");
}

} // namespace

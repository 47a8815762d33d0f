/*
 * Keeps the module's input language and host registry path in one process-wide state guarded by a
 * mutex. A set to 0x409 adds Latin-only hints to the focused edit, saving its own hints in a
 * widget property and listing it. Any other set, or a later 0x409 with focus elsewhere, gives the
 * listed edits their own hints back. Widgets are touched only while a QApplication exists, and the
 * language is read from the user's locale on first use.
 */
#include "TavBL.h"
#include "TavIMM.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <mutex>
#include <string>
#include <vector>

namespace {

// These are ORed onto an edit's own hints rather than replacing them, so Restore can give back
// exactly what the edit had.
constexpr Qt::InputMethodHints kLatinHints =
    Qt::ImhLatinOnly | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData;
// An edit's own hints, kept while the Latin switch is on it.
constexpr char kSavedHintsProperty[] = "tavImmSavedHints";

// Guarded by mutex; language holds the user's locale until a set, and languageSet makes that
// lookup happen only once.
struct ModuleState {
    std::mutex mutex;
    std::u16string registryPath;
    bool languageSet = false;
    DWORD language = 0;
    // UI thread only.
    std::vector<QPointer<QWidget>> switchedEdits;
};

ModuleState& State() {
    static ModuleState state;
    return state;
}

bool GuiRunning() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void Restore(QWidget* edit) {
    const QVariant own = edit->property(kSavedHintsProperty);
    edit->setInputMethodHints(Qt::InputMethodHints(own.toInt()));
    edit->setProperty(kSavedHintsProperty, QVariant());
}

// Focus has usually moved on when the language is switched back, so the switch acts on
// every edit changed so far: all of them get their own hints back except `keep`.
void RestoreSwitchedEdits(ModuleState& state, const QWidget* keep) {
    // Null QPointers, which are edits destroyed since their switch, are dropped here without being
    // restored.
    std::vector<QPointer<QWidget>> kept;
    for (const QPointer<QWidget>& edit : state.switchedEdits) {
        if (edit && edit == keep) {
            kept.push_back(edit);
        } else if (edit) {
            Restore(edit);
        }
    }
    state.switchedEdits = std::move(kept);
}

void SwitchFocusedEditToLatin(ModuleState& state) {
    QWidget* edit = QApplication::focusWidget();
    RestoreSwitchedEdits(state, edit);
    // An edit already switched keeps its first saved hints; saving again would record the Latin
    // hints as its own.
    if (!edit || edit->property(kSavedHintsProperty).isValid()) {
        return;
    }
    const Qt::InputMethodHints own = edit->inputMethodHints();
    edit->setProperty(kSavedHintsProperty, static_cast<int>(own));
    edit->setInputMethodHints(own | kLatinHints);
    state.switchedEdits.emplace_back(edit);
}

DWORD CurrentLanguage(ModuleState& state) {
    if (!state.languageSet) {
        state.language = TavGetUserLCID();
        state.languageSet = true;
    }
    return state.language;
}

} // namespace

int QimStart(HWND) {
    return GuiRunning() ? 1 : 0;
}

int QimStartInt(HWND) {
    TavEnsureGuiApplication();
    return GuiRunning() ? 1 : 0;
}

LRESULT QimControl(HWND, UINT command, WPARAM wParam, LPARAM lParam) {
    if (command != QIM_CMD_INPUT_LANGUAGE) {
        return 0;
    }
    ModuleState& state = State();
    std::lock_guard lock(state.mutex);
    // Read before the set, so a set returns the old value, which on the first call is the user's
    // locale.
    const DWORD previous = CurrentLanguage(state);
    if (wParam == QIM_GET_INPUT_LANGUAGE) {
        return static_cast<LRESULT>(previous);
    }
    if (wParam != QIM_SET_INPUT_LANGUAGE) {
        return 0;
    }
    state.language = static_cast<DWORD>(lParam);
    if (GuiRunning()) {
        if (state.language == QIM_LANGUAGE_LATIN) {
            SwitchFocusedEditToLatin(state);
        } else {
            RestoreSwitchedEdits(state, nullptr);
        }
        // Asks the input method to re-read the hints after they changed.
        QGuiApplication::inputMethod()->update(Qt::ImHints);
    }
    return static_cast<LRESULT>(previous);
}

void QimSetAppRegistryPath(const char16_t* path) {
    ModuleState& state = State();
    std::lock_guard lock(state.mutex);
    state.registryPath = path ? path : u"";
}

const char16_t* QimGetAppRegistryPath() {
    ModuleState& state = State();
    std::lock_guard lock(state.mutex);
    return state.registryPath.c_str();
}

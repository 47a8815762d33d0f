// Every dialog the program shows, in both languages, driven with a user's real keys: Escape
// closes it as Cancel, and each access key (the templates' "&" letters, Alt+letter) reaches
// its control. Keys handed to widgets (the dialog driver's) skip the way a real key takes
// through Qt's shortcut map, where a key can get lost or go to the wrong control.
#include "AccountDialogTestSupport.h"
#include "AccountEditDialog.h"
#include "AccountListDialog.h"
#include "AttachmentFileDialog.h"
#include "EventWait.h"
#include "FacebookComposeDialog.h"
#include "FacebookNewAccountDialog.h"
#include "ModuleRecord.h"
#include "PasswordDialog.h"
#include "PublishSignInDialog.h"
#include "RealInput.h"
#include "TweetComposeDialog.h"
#include "TweetOptionsDialog.h"
#include "TwitterNewAccountDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcutEvent>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using User = std::function<void(DialogUser&)>;

// A bound for a lost key or a hung X server, not a timing expectation.
constexpr int kInputLimitMs = 10000;

struct DialogRow {
    const char* name;
    std::function<INT_PTR(const User&)> run;
    // The password dialogs have none: their one edit has the focus and Return is OK.
    bool offersAccessKeys = true;
};

template <typename Dialog, typename... Arguments>
INT_PTR RunDialog(const User& user, Arguments&&... arguments) {
    Dialog dialog(std::forward<Arguments>(arguments)...);
    return RunModal(dialog, user);
}

// Every dialog template the program shows but the Facebook sign-in window (a browser, no
// controls of its own), opened as the program opens it.
std::vector<DialogRow> Dialogs() {
    static TwitterAccount tweeter = AccountNamed<TwitterDialogs>(u"tweeter");
    static FacebookAccount poster = AccountNamed<FacebookDialogs>(u"poster@example.com");
    return {
        {"Twitter accounts",
         [](const User& user) { return RunDialog<AccountListDialog<TwitterDialogs>>(user, 0); }},
        {"Facebook accounts",
         [](const User& user) { return RunDialog<AccountListDialog<FacebookDialogs>>(user, 0); }},
        {"Edit Twitter account",
         [](const User& user) {
             return RunDialog<AccountEditDialog<TwitterDialogs>>(user, tweeter);
         }},
        {"Edit Facebook account",
         [](const User& user) {
             return RunDialog<AccountEditDialog<FacebookDialogs>>(user, poster);
         }},
        {"Twitter password",
         [](const User& user) { return RunDialog<PasswordDialog<TwitterDialogs>>(user, 0); },
         false},
        {"Facebook password",
         [](const User& user) { return RunDialog<PasswordDialog<FacebookDialogs>>(user, 0); },
         false},
        {"Add Twitter account",
         [](const User& user) { return RunDialog<TwitterNewAccountDialog>(user); }},
        {"Add Facebook account",
         [](const User& user) { return RunDialog<FacebookNewAccountDialog>(user, 0); }},
        {"Tweet",
         [](const User& user) {
             return RunDialog<TweetComposeDialog>(user, tweeter, 0, ComposeInput{});
         }},
        {"Facebook post",
         [](const User& user) {
             return RunDialog<FacebookComposeDialog>(user, poster, 0, ComposeInput{});
         }},
        {"Tweet options",
         [](const User& user) { return RunDialog<TweetOptionsDialog>(user, 0, 1); }},
        {"Attachment file dialog",
         [](const User& user) {
             constexpr UINT kPictureFilter = 10016;
             return RunDialog<AttachmentFileDialog>(user, kPictureFilter,
                                                    kAttachInsertPictureTitle);
         }},
        {"Publishing sign-in",
         [](const User& user) { return RunDialog<PublishSignInDialog>(user); }},
    };
}

// Takes the access key's event off a push button, after noting it came: what a push button
// does is its click, which the dialogs' own tests drive, and here it would open windows
// and start network work.
class ShortcutCatcher : public QObject {
public:
    bool reached = false;
    bool ambiguous = false;

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) {
            return false;
        }
        reached = true;
        ambiguous = static_cast<QShortcutEvent*>(event)->isAmbiguous();
        return true;
    }
};

// A control a user can reach by its access key now: the key, the control that shows it
// and the control the key is meant for (a label's buddy, else the control itself).
struct AccessKey {
    std::string key;
    QWidget* shownOn;
    QWidget* target;
};

bool Usable(const QWidget* widget) {
    return widget->isVisible() && widget->isEnabled();
}

std::string KeyOf(const QString& text) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(text);
    if (mnemonic.isEmpty()) {
        return {};
    }
    const auto key = mnemonic[0].key();
    return "alt+" + QKeySequence(key).toString().toLower().toStdString();
}

std::vector<AccessKey> AccessKeysOf(QWidget* dialog) {
    std::vector<AccessKey> keys;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        // A label whose control is disabled waits until it is enabled; one without a
        // control is kept, and fails.
        if (const std::string key = KeyOf(label->text());
            !key.empty() && Usable(label) &&
            (label->buddy() == nullptr || Usable(label->buddy()))) {
            keys.push_back({key, label, label->buddy()});
        }
    }
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (const std::string key = KeyOf(button->text()); !key.empty() && Usable(button)) {
            keys.push_back({key, button, button});
        }
    }
    for (QGroupBox* group : dialog->findChildren<QGroupBox*>()) {
        if (const std::string key = KeyOf(group->title()); !key.empty() && Usable(group)) {
            keys.push_back({key, group, group});
        }
    }
    return keys;
}

bool FocusIsIn(const QWidget* target) {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == target || target->isAncestorOf(focus));
}

QString ShownText(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    return qobject_cast<const QGroupBox*>(control)->title();
}

// Presses the key and checks that it reached its control: a push button gets its event, a
// check box or radio button takes the focus and is clicked, anything else takes the focus.
// False when it did not arrive, which a test need not wait out for every further key.
bool PressAccessKey(QWidget* dialog, const AccessKey& access) {
    SCOPED_TRACE(access.key + " on \"" + ShownText(access.shownOn).toStdString() + "\"");
    if (access.target == nullptr) {
        ADD_FAILURE() << "the label's key leads to no control";
        return true;
    }
    // Away from the control first, so that taking the focus shows the key arrived.
    dialog->setFocus(Qt::OtherFocusReason);
    if (qobject_cast<QPushButton*>(access.shownOn) != nullptr) {
        ShortcutCatcher catcher;
        access.shownOn->installEventFilter(&catcher);
        RealKeys(access.key);
        const bool reached = WaitFor([&] { return catcher.reached; }, kInputLimitMs);
        access.shownOn->removeEventFilter(&catcher);
        EXPECT_TRUE(reached);
        EXPECT_FALSE(catcher.ambiguous);
        return reached;
    }
    auto* toggle = qobject_cast<QAbstractButton*>(access.target);
    const bool checks = toggle != nullptr && toggle->isCheckable();
    // A radio button is chosen, a check box changes.
    const bool checkedAfter = checks && (toggle->autoExclusive() || !toggle->isChecked());
    RealKeys(access.key);
    const bool reached = WaitFor([&] { return FocusIsIn(access.target); }, kInputLimitMs);
    EXPECT_TRUE(reached);
    if (reached && checks) {
        // The click follows the focus after a short press shown on screen.
        EXPECT_TRUE(WaitFor([&] { return toggle->isChecked() == checkedAfter; }, kInputLimitMs));
    }
    return reached;
}

bool ShowsAccessKeys(QWidget* dialog) {
    const QList<QWidget*> controls = dialog->findChildren<QWidget*>();
    return std::any_of(controls.begin(), controls.end(), [](const QWidget* control) {
        return control->isVisible() &&
               (qobject_cast<const QLabel*>(control) ||
                qobject_cast<const QAbstractButton*>(control) ||
                qobject_cast<const QGroupBox*>(control)) &&
               !KeyOf(ShownText(control)).empty();
    });
}

// Presses every access key the dialog offers once; a key that becomes usable on the way
// (an edit that a check box enables) is pressed too. Whether there was one to press.
bool PressEveryAccessKey(QWidget* dialog) {
    std::set<const QWidget*> pressed;
    for (;;) {
        const std::vector<AccessKey> keys = AccessKeysOf(dialog);
        const auto next = std::find_if(keys.begin(), keys.end(), [&](const AccessKey& access) {
            return !pressed.contains(access.shownOn);
        });
        if (next == keys.end()) {
            break;
        }
        pressed.insert(next->shownOn);
        if (!PressAccessKey(dialog, *next)) {
            return true;
        }
    }
    // Keys of controls disabled all along (Edit with no row picked) are left; a dialog
    // that shows keys has some to press.
    EXPECT_TRUE(!pressed.empty() || !ShowsAccessKeys(dialog));
    return !pressed.empty();
}

class AccessKeysRealInputTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        TavSetResourceInstance(&ModuleRecord(), LanguageModule(GetParam()));
        StoreAccounts<TwitterDialogs>({u"first", u"second"}, 0);
        StoreAccounts<FacebookDialogs>({u"one@example.com", u"two@example.com"}, 0);
    }
    void TearDown() override { TavSetResourceInstance(&ModuleRecord(), LanguageModule("ENU")); }

    TempConfigHome home_;
};

TEST_P(AccessKeysRealInputTest, EscapeClosesEveryDialogAsCancel) {
    for (const DialogRow& row : Dialogs()) {
        SCOPED_TRACE(row.name);
        const INT_PTR result = row.run([](DialogUser& user) {
            RealKeys("Escape");
            EXPECT_TRUE(WaitFor([&] { return !user.IsOpen(); }, kInputLimitMs)) << "still open";
        });
        EXPECT_EQ(result, IDCANCEL);
    }
}

TEST_P(AccessKeysRealInputTest, EveryAccessKeyReachesItsControl) {
    for (const DialogRow& row : Dialogs()) {
        SCOPED_TRACE(row.name);
        row.run([&row](DialogUser& user) {
            EXPECT_EQ(PressEveryAccessKey(user.Window()), row.offersAccessKeys);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, AccessKeysRealInputTest, testing::Values("ENU", "KOR"));

} // namespace

// Every dialog template of both languages, opened by the dialog framework as the program
// opens it, at the size it gets: each text fits its control in the dialogs' font (wrapped
// where the control wraps), and edits, combo boxes and buttons are as tall as their font
// needs. A clipped text or a squeezed edit is what a user sees of a template too small for
// its language.
#include "DialogDriver.h"
#include "TemplateDialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <string>
#include <vector>

namespace {

// A control whose text or height its font does not get.
struct Misfit {
    QString control;
    QString text;
    QSize needed;
    QSize given;
};

std::string Describe(const Misfit& misfit) {
    return QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
        .arg(misfit.control, misfit.text)
        .arg(misfit.needed.width())
        .arg(misfit.needed.height())
        .arg(misfit.given.width())
        .arg(misfit.given.height())
        .toStdString();
}

// The room text needs in a box `width` wide, laid out as a label or button draws it (the
// mnemonic's '&' takes no room; a word longer than the box makes the room wider).
QSize TextRoom(const QFontMetrics& metrics, const QString& text, int width, bool wraps) {
    const int flags = Qt::TextShowMnemonic | (wraps ? Qt::TextWordWrap : 0);
    return metrics.boundingRect(QRect(0, 0, width, 100000), flags, text).size();
}

bool Fits(QSize needed, QSize given) {
    return needed.width() <= given.width() && needed.height() <= given.height();
}

QString NameOf(const QWidget* control) {
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(control->metaObject()->className()),
                                       control->objectName());
}

void CheckLabel(const QLabel& label, std::vector<Misfit>& misfits) {
    if (label.text().isEmpty()) {
        return;
    }
    const QRect area = label.contentsRect().adjusted(label.margin(), label.margin(),
                                                     -label.margin(), -label.margin());
    const QSize needed =
        TextRoom(label.fontMetrics(), label.text(), area.width(), label.wordWrap());
    if (!Fits(needed, area.size())) {
        misfits.push_back({NameOf(&label), label.text(), needed, area.size()});
    }
}

// Check boxes, radio buttons and push buttons: the text within the part of the button the
// style draws it in, and a push button as tall as its font needs.
void CheckButton(const QAbstractButton& button, std::vector<Misfit>& misfits) {
    if (button.text().isEmpty()) {
        return;
    }
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button)) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(&button)) {
        contents = QStyle::SE_RadioButtonContents;
    } else if (!qobject_cast<const QPushButton*>(&button)) {
        return;
    }
    const QRect area = button.style()->subElementRect(contents, &option, &button);
    const QSize needed = TextRoom(button.fontMetrics(), button.text(), area.width(), false);
    if (!Fits(needed, area.size())) {
        misfits.push_back({NameOf(&button), button.text(), needed, area.size()});
    }
    if (contents == QStyle::SE_PushButtonContents && button.height() < button.sizeHint().height()) {
        misfits.push_back({NameOf(&button), button.text(),
                           QSize(button.width(), button.sizeHint().height()), button.size()});
    }
}

void CheckGroupTitle(const QGroupBox& group, std::vector<Misfit>& misfits) {
    if (group.title().isEmpty()) {
        return;
    }
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = group.alignment();
    const QRect title = group.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxLabel, &group);
    if (title.right() >= group.width()) {
        misfits.push_back({NameOf(&group), group.title(), QSize(title.right() + 1, title.height()),
                           group.size()});
    }
}

// A one-line edit or a combo box lower than the style's height for its font cuts its text.
void CheckHeight(const QWidget& control, std::vector<Misfit>& misfits) {
    if (control.height() < control.sizeHint().height()) {
        misfits.push_back({NameOf(&control), QString(),
                           QSize(control.width(), control.sizeHint().height()), control.size()});
    }
}

std::vector<Misfit> MisfitsOf(const QWidget& dialog) {
    std::vector<Misfit> misfits;
    for (const QWidget* control : dialog.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&dialog)) {
            continue;
        }
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            CheckLabel(*label, misfits);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            CheckButton(*button, misfits);
        } else if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
            CheckGroupTitle(*group, misfits);
        } else if (qobject_cast<const QLineEdit*>(control) &&
                   !qobject_cast<const QComboBox*>(control->parentWidget())) {
            CheckHeight(*control, misfits);
        } else if (qobject_cast<const QComboBox*>(control)) {
            CheckHeight(*control, misfits);
        }
    }
    return misfits;
}

// Shows the controls the template hides the way the program shows them (the dialog makes
// room for them), so their texts are measured too.
void ShowHiddenControls(const CHDDialog& dialog, const QWidget& window) {
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        bool isId = false;
        const int id = control->objectName().toInt(&isId);
        if (isId && control->isHidden()) {
            ShowWindow(dialog.GetHDlgItem(id), SW_SHOW);
        }
    }
}

// The misfits of one template as the framework opens it, then with its hidden controls
// shown, by control. With
// TAV_TEMPLATE_SHOTS naming a folder, a PNG of each dialog as measured is saved there
// (<language>-<id>.png): the way to look at a template after changing it.
std::vector<Misfit> OpenAndMeasure(const char* language, UINT templateId) {
    std::vector<Misfit> misfits;
    CHDDialog dialog(LanguageModule(language), templateId);
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        misfits = MisfitsOf(*user.Window());
        if (const QString shots = qEnvironmentVariable("TAV_TEMPLATE_SHOTS"); !shots.isEmpty()) {
            user.Window()->grab().save(
                QStringLiteral("%1/%2-%3.png").arg(shots, language).arg(templateId));
        }
        ShowHiddenControls(dialog, *user.Window());
        for (Misfit& misfit : MisfitsOf(*user.Window())) {
            misfit.control += QStringLiteral(" (hidden controls shown)");
            misfits.push_back(misfit);
        }
    });
    EXPECT_NE(result, -1) << language << " " << templateId << " did not load";
    return misfits;
}

// The rule itself, on texts whose room is known: wrapping needs the height of its lines,
// one word longer than the box does not fit however it wraps, '&' takes no room.
TEST(TemplateLayout, TextRoomCountsWrappedLinesAndLongWords) {
    const QFontMetrics metrics(QApplication::font());
    const QSize word = TextRoom(metrics, QStringLiteral("posting"), 1000, false);
    const QSize twoLines(word.width(), 2 * word.height());
    const QString twoWords = QStringLiteral("posting posting");
    EXPECT_TRUE(Fits(TextRoom(metrics, twoWords, word.width(), true), twoLines));
    EXPECT_FALSE(Fits(TextRoom(metrics, twoWords, word.width(), true), word));
    EXPECT_FALSE(Fits(TextRoom(metrics, twoWords, word.width(), false), twoLines));
    EXPECT_FALSE(
        Fits(TextRoom(metrics, QStringLiteral("postingposting"), word.width(), true), twoLines));
    EXPECT_TRUE(Fits(TextRoom(metrics, QStringLiteral("&posting"), word.width(), false), word));
}

TEST(TemplateLayout, EveryTextFitsItsControlInBothLanguages) {
    int templates = 0;
    for (const char* language : {"ENU", "KOR"}) {
        for (const UINT id : TemplateIds(language)) {
            ++templates;
            for (const Misfit& misfit : OpenAndMeasure(language, id)) {
                ADD_FAILURE() << language << " dialog " << id << ": " << Describe(misfit);
            }
        }
    }
    EXPECT_GT(templates, 0);
}

} // namespace

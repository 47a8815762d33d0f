#pragma once
// A temporary home, data and registry folder per test, the product's language module,
// and a file dialog that runs a test body once it is shown.
#include "TavAtlExt.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <string>

// Loaded once per process.
HINSTANCE ProductModule();

std::u16string U16(const QString& text);
QString Q(const std::u16string& text);

// Creates the file (and its folders) with a few bytes.
void MakeFile(const QString& path);

class TempHomeTest : public testing::Test {
protected:
    void SetUp() override;
    QString Path(const QString& relative) const { return root_.filePath(relative); }

    QTemporaryDir root_;
};

constexpr UINT kFileDialogTemplate = 431;

class TestFileDialog : public CTavFileDialog {
public:
    explicit TestFileDialog(const char16_t* filter)
        : CTavFileDialog(ProductModule(), kFileDialogTemplate, TRUE, nullptr, nullptr,
                         OFN_HIDEREADONLY, filter, 0) {}

    std::function<void(TestFileDialog&)> whenShown;
    QString startFolder;

    BOOL OnInitDialog() override;
    // Starts in startFolder when set.
    BOOL OnFolderChange(const NMFOLDERCHANGE* change) override;

    QWidget* Control(int id) const;
    QWidget* Window() const { return static_cast<QWidget*>(TavAtlWidgetFromHandle(GetHWnd())); }
};

// Runs body in the shown dialog; the body ends it (or the test closes it with Cancel).
INT_PTR RunFileDialog(TestFileDialog& dialog, const std::function<void(TestFileDialog&)>& body);

QWidget* DialogControl(const CHDDialog& dialog, int id);
// Waits until the list shows `rows` rows; false after a generous limit.
bool WaitForRows(const CHDDialog& dialog, int rows);
// Names of the rows the list shows.
QStringList ListedNames(const CHDDialog& dialog);
// Types into the file name box as a user (letters beyond ASCII as input-method text).
void TypeFileName(const CHDDialog& dialog, const QString& text);
void ClickButton(const CHDDialog& dialog, int id);

// A message box that the next action opens: its text and title, answered with OK.
struct ShownBox {
    QString text;
    QString title;
    bool shown = false;
};
// Answers the next message box while `action` runs.
ShownBox AnswerBoxDuring(const std::function<void()>& action);

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

#pragma once
// A temporary home, data and registry folder per test, and what the file dialog's tests
// read from its file list. The dialogs are driven with the shared dialog driver.
#include "DialogDriver.h"
#include "TavAtlExt.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>
#include <string>

// Creates the file (and its folders) with a few bytes.
void MakeFile(const QString& path);

class TempHomeTest : public testing::Test {
protected:
    void SetUp() override;
    QString Path(const QString& relative) const { return root_.filePath(relative); }

    QTemporaryDir root_;
};

constexpr UINT kFileDialogTemplate = 431;

// The framework's file dialog on the product's template, opening in startFolder when set.
class TestFileDialog : public CTavFileDialog {
public:
    explicit TestFileDialog(const char16_t* filter, const char* language = "ENU")
        : CTavFileDialog(LanguageModule(language), kFileDialogTemplate, TRUE, nullptr, nullptr,
                         OFN_HIDEREADONLY, filter, 0) {}

    QString startFolder;

    BOOL OnFolderChange(const NMFOLDERCHANGE* change) override;
};

// Waits until the file list shows `rows` rows; false after a generous limit.
bool WaitForRows(const DialogUser& user, int rows);
// The headings of the file list's columns, left to right.
QStringList ColumnHeadings(const DialogUser& user);
// Names of the rows the file list shows, in its order.
QStringList ListedNames(const DialogUser& user);
// Opens a row of the file list with a click (the name box follows a file).
void ClickListRow(const DialogUser& user, int row);
// Types into the file name box over what it holds and presses Enter there: a folder
// opens, wildcards filter, a file is checked as OK would.
void EnterFileName(DialogUser& user, const QString& text);

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

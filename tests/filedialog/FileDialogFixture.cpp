/*
 * Helpers for the file dialog tests. TempHomeTest points HOME and the XDG folders at a fresh
 * temporary folder, and TestFileDialog opens in startFolder. The list helpers find the QTreeView
 * inside the dialog's file list control and read it or click it. A missing list counts as empty or
 * false; only ClickListRow fails the test on it.
 */
#include "FileDialogFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTreeView>

namespace {

// Upper bound for WaitForRows, long enough for a slow folder listing.
constexpr int kWaitMs = 20000;

// Null when the dialog has no list control or the control holds no tree view. Every helper below
// checks this before using the view.
QTreeView* DetailsOf(const DialogUser& user) {
    QWidget* list = user.Control(IDC_FD_LIST);
    return list == nullptr ? nullptr : list->findChild<QTreeView*>();
}

} // namespace

// mkpath makes every missing parent folder first, so nested names such as "sub/inner.png" work.
// The file gets the four bytes "data".
void MakeFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("data");
}

// The environment is set before the language module loads, so anything that reads HOME or the XDG
// folders later sees only the temporary tree.
void TempHomeTest::SetUp() {
    ASSERT_TRUE(root_.isValid());
    for (const char* folder : {"home", "config", "data"}) {
        QDir(root_.path()).mkpath(folder);
    }
    qputenv("HOME", root_.filePath("home").toUtf8());
    qputenv("XDG_CONFIG_HOME", root_.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", root_.filePath("data").toUtf8());
    ASSERT_NE(LanguageModule("ENU"), nullptr);
}

BOOL TestFileDialog::OnFolderChange(const NMFOLDERCHANGE* change) {
    // A folder change with idFrom 0 is sent to startFolder when one is set. Any other change goes
    // to the base class.
    if (change->hdr.idFrom == 0 && !startFolder.isEmpty()) {
        const std::u16string start = U16(startFolder);
        return BrowseToFolder(start.c_str());
    }
    return CTavFileDialog::OnFolderChange(change);
}

// Counts the rows under the view's root index, which are the entries of the shown folder. The wait
// fails after kWaitMs.
bool WaitForRows(const DialogUser& user, int rows) {
    QTreeView* view = DetailsOf(user);
    return view != nullptr &&
           QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == rows; },
                           kWaitMs);
}

QStringList ColumnHeadings(const DialogUser& user) {
    QTreeView* view = DetailsOf(user);
    QStringList headings;
    // Hidden columns are skipped, so only the headings a user sees are returned.
    for (int column = 0; view != nullptr && column < view->model()->columnCount(); ++column) {
        if (!view->isColumnHidden(column)) {
            headings << view->model()->headerData(column, Qt::Horizontal).toString();
        }
    }
    return headings;
}

QStringList ListedNames(const DialogUser& user) {
    QTreeView* view = DetailsOf(user);
    QStringList names;
    for (int row = 0; view != nullptr && row < view->model()->rowCount(view->rootIndex()); ++row) {
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    }
    return names;
}

void ClickListRow(const DialogUser& user, int row) {
    QTreeView* view = DetailsOf(user);
    ASSERT_NE(view, nullptr);
    const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
    ASSERT_TRUE(index.isValid()) << "no row " << row;
    // Scrolls first so that the row's visual rectangle lies inside the viewport before its centre
    // is clicked.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(index).center());
}

void EnterFileName(DialogUser& user, const QString& text) {
    // Retype replaces the box's whole text, so earlier input cannot join the new name before
    // Enter.
    user.Retype(IDC_FD_FILENAME, text);
    user.Press(IDC_FD_FILENAME, Qt::Key_Return);
}

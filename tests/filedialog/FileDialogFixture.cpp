#include "FileDialogFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

constexpr int kWaitMs = 20000;

} // namespace

HINSTANCE ProductModule() {
    static HINSTANCE module = [] {
        TavEnsureGuiApplication();
        return TavLoadLibrary(U16(QStringLiteral(TAV_TEST_MODULE)).c_str());
    }();
    return module;
}

std::u16string U16(const QString& text) {
    return text.toStdU16String();
}

QString Q(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

void MakeFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("data");
}

void TempHomeTest::SetUp() {
    ASSERT_TRUE(root_.isValid());
    for (const char* folder : {"home", "config", "data"}) {
        QDir(root_.path()).mkpath(folder);
    }
    qputenv("HOME", root_.filePath("home").toUtf8());
    qputenv("XDG_CONFIG_HOME", root_.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", root_.filePath("data").toUtf8());
    ASSERT_NE(ProductModule(), nullptr);
}

BOOL TestFileDialog::OnInitDialog() {
    CTavFileDialog::OnInitDialog();
    if (whenShown) {
        QTimer::singleShot(0, [this] { whenShown(*this); });
    }
    return TRUE;
}

BOOL TestFileDialog::OnFolderChange(const NMFOLDERCHANGE* change) {
    if (change->hdr.idFrom == 0 && !startFolder.isEmpty()) {
        const std::u16string start = U16(startFolder);
        return BrowseToFolder(start.c_str());
    }
    return CTavFileDialog::OnFolderChange(change);
}

QWidget* TestFileDialog::Control(int id) const {
    return DialogControl(*this, id);
}

QWidget* DialogControl(const CHDDialog& dialog, int id) {
    return static_cast<QWidget*>(TavAtlWidgetFromHandle(dialog.GetHDlgItem(id)));
}

void TypeFileName(const CHDDialog& dialog, const QString& text) {
    auto* name = qobject_cast<QComboBox*>(DialogControl(dialog, IDC_FD_FILENAME));
    ASSERT_NE(name, nullptr);
    name->lineEdit()->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(name->lineEdit(), &commit);
}

void ClickButton(const CHDDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(DialogControl(dialog, id));
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->isEnabled()) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

INT_PTR RunFileDialog(TestFileDialog& dialog, const std::function<void(TestFileDialog&)>& body) {
    dialog.whenShown = body;
    return dialog.DoModal();
}

namespace {

QTreeView* DetailsOf(const CHDDialog& dialog) {
    return DialogControl(dialog, IDC_FD_LIST)->findChild<QTreeView*>();
}

} // namespace

bool WaitForRows(const CHDDialog& dialog, int rows) {
    QTreeView* view = DetailsOf(dialog);
    return QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == rows; },
                           kWaitMs);
}

QStringList ListedNames(const CHDDialog& dialog) {
    QTreeView* view = DetailsOf(dialog);
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    }
    return names;
}

ShownBox AnswerBoxDuring(const std::function<void()>& action) {
    ShownBox box;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown || box.shown) {
            return;
        }
        box = {shown->text(), shown->windowTitle(), true};
        shown->button(QMessageBox::Ok)->click();
    });
    watcher.start(10);
    action();
    return box;
}

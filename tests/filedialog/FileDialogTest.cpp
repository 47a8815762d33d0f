#include "FileDialogFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include <unistd.h>

namespace {

constexpr char16_t kFilter[] = u"Pictures (*.png;*.jpg)|*.png;*.jpg|All files (*.*)|*.*||";

QComboBox* Combo(TestFileDialog& dialog, int id) {
    return qobject_cast<QComboBox*>(dialog.Control(id));
}

QAbstractButton* Button(TestFileDialog& dialog, int id) {
    return qobject_cast<QAbstractButton*>(dialog.Control(id));
}

QStringList Sorted(QStringList names) {
    names.sort();
    return names;
}

class FileDialogTest : public TempHomeTest {
protected:
    void SetUp() override {
        TempHomeTest::SetUp();
        folder_ = Path("files");
        for (const char* name : {"a.png", "b.jpg", "c.txt", "sub/inner.png"}) {
            MakeFile(QDir(folder_).filePath(name));
        }
    }
    QString folder_;
};

TEST_F(FileDialogTest, ListsTheFolderThroughTheChosenFileType) {
    TestFileDialog dialog(kFilter);
    dialog.startFolder = folder_;
    RunFileDialog(dialog, [&](TestFileDialog& d) {
        ASSERT_TRUE(WaitForRows(d, 3));
        EXPECT_EQ(Sorted(ListedNames(d)), (QStringList{"a.png", "b.jpg", "sub"}));
        EXPECT_EQ(Combo(d, IDC_FD_FILETYPE)->count(), 2);

        Combo(d, IDC_FD_FILETYPE)->setCurrentIndex(1);
        ASSERT_TRUE(WaitForRows(d, 4));
        EXPECT_EQ(Sorted(ListedNames(d)), (QStringList{"a.png", "b.jpg", "c.txt", "sub"}));

        // Typed wildcards filter too, and do not accept anything.
        TypeFileName(d, "*.txt");
        QTest::keyClick(Combo(d, IDC_FD_FILENAME)->lineEdit(), Qt::Key_Return);
        ASSERT_TRUE(WaitForRows(d, 2));
        EXPECT_EQ(Sorted(ListedNames(d)), (QStringList{"c.txt", "sub"}));
        d.EndDialog(IDCANCEL);
    });
}

TEST_F(FileDialogTest, AcceptsATypedNameWithSpacesAndKoreanLetters) {
    const QString file = QDir(folder_).filePath(QStringLiteral("내 사진 1.png"));
    MakeFile(file);
    TestFileDialog dialog(kFilter);
    dialog.startFolder = folder_;
    const INT_PTR result = RunFileDialog(dialog, [&](TestFileDialog& d) {
        ASSERT_TRUE(WaitForRows(d, 4));
        TypeFileName(d, QStringLiteral("내 사진 1.png"));
        EXPECT_TRUE(Button(d, IDOK)->isEnabled());
        Button(d, IDOK)->click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Q(dialog.GetPathName().str()), file);
}

TEST_F(FileDialogTest, OkIsEnabledOnlyWithAFileName) {
    TestFileDialog dialog(kFilter);
    dialog.startFolder = folder_;
    RunFileDialog(dialog, [&](TestFileDialog& d) {
        TypeFileName(d, "a");
        EXPECT_TRUE(Button(d, IDOK)->isEnabled());
        Combo(d, IDC_FD_FILENAME)->lineEdit()->clear();
        EXPECT_FALSE(Button(d, IDOK)->isEnabled());
        d.EndDialog(IDCANCEL);
    });
}

TEST_F(FileDialogTest, RefusesAMissingFileAndAPathTooLongWithAMessage) {
    QString deep = Path("d");
    while (deep.size() < 300) {
        deep += QStringLiteral("/folder_with_a_long_name");
    }
    const QString longFile = deep + QStringLiteral("/x.png");
    MakeFile(longFile);
    TestFileDialog dialog(kFilter);
    dialog.startFolder = folder_;
    const INT_PTR result = RunFileDialog(dialog, [&](TestFileDialog& d) {
        TypeFileName(d, "missing.png");
        ShownBox box = AnswerBoxDuring([&] { Button(d, IDOK)->click(); });
        EXPECT_TRUE(box.shown);
        EXPECT_TRUE(box.text.contains("missing.png")) << box.text.toStdString();

        TypeFileName(d, longFile);
        box = AnswerBoxDuring([&] { Button(d, IDOK)->click(); });
        EXPECT_TRUE(box.shown);
        EXPECT_TRUE(box.text.contains("259")) << box.text.toStdString();
        EXPECT_EQ(box.title, d.Window()->windowTitle());
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(dialog.GetPathName().IsEmpty());
}

TEST_F(FileDialogTest, OpensFoldersGoesBackAndUp) {
    TestFileDialog dialog(kFilter);
    dialog.startFolder = folder_;
    RunFileDialog(dialog, [&](TestFileDialog& d) {
        EXPECT_FALSE(Button(d, IDC_FD_BACK)->isEnabled());
        TypeFileName(d, "sub");
        QTest::keyClick(Combo(d, IDC_FD_FILENAME)->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(Q(d.GetFolderPath()), folder_ + "/sub");
        ASSERT_TRUE(WaitForRows(d, 1));
        EXPECT_EQ(Combo(d, IDC_FD_LOOKIN)->currentText(), "sub");

        Button(d, IDC_FD_BACK)->click();
        EXPECT_EQ(Q(d.GetFolderPath()), folder_);
        Button(d, IDC_FD_UP)->click();
        EXPECT_EQ(Q(d.GetFolderPath()), Path(""));
        d.EndDialog(IDCANCEL);
    });
}

TEST_F(FileDialogTest, AFolderThatCannotBeOpenedGivesTheMessageAndTheDialogStaysPut) {
    const QString locked = Path("locked");
    QDir().mkpath(locked);
    QFile::setPermissions(locked, QFileDevice::Permissions());
    QFile::setPermissions(root_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther);
    QFile::setPermissions(folder_, QFile::permissions(root_.path()));
    TestFileDialog dialog(kFilter);
    dialog.startFolder = folder_;
    RunFileDialog(dialog, [&](TestFileDialog& d) {
        // Root opens every folder: try as an unprivileged user.
        const uid_t user = geteuid();
        ASSERT_EQ(seteuid(user == 0 ? 65534 : user), 0);
        const std::u16string target = U16(locked);
        const ShownBox box =
            AnswerBoxDuring([&] { d.RequestFolder(target.c_str(), IDC_FD_LOOKIN, -1); });
        ASSERT_EQ(seteuid(user), 0);
        EXPECT_TRUE(box.shown);
        EXPECT_TRUE(box.text.contains(locked)) << box.text.toStdString();
        EXPECT_EQ(Q(d.GetFolderPath()), folder_);
        d.EndDialog(IDCANCEL);
    });
}

TEST_F(FileDialogTest, ControlsFollowTheResizeRules) {
    class Resizing : public TestFileDialog {
    public:
        using TestFileDialog::TestFileDialog;
        void RegisterResizeItems() override {
            AddResizeItem(IDC_FD_LIST, 0, 0, 100, 100);
            AddResizeItem(IDOK, 100, 100, 0, 0);
            AddResizeItem(IDC_FD_FILENAME, 0, 100, 50, 0);
        }
    } dialog(kFilter);
    RunFileDialog(dialog, [&](TestFileDialog& d) {
        RECT list{}, ok{}, name{};
        d.GetDlgItemRect(IDC_FD_LIST, &list);
        d.GetDlgItemRect(IDOK, &ok);
        d.GetDlgItemRect(IDC_FD_FILENAME, &name);
        QWidget* window = d.Window();
        window->resize(window->size() + QSize(100, 40));
        RECT list2{}, ok2{}, name2{};
        d.GetDlgItemRect(IDC_FD_LIST, &list2);
        d.GetDlgItemRect(IDOK, &ok2);
        d.GetDlgItemRect(IDC_FD_FILENAME, &name2);
        EXPECT_EQ(list2.right - list.right, 100);
        EXPECT_EQ(list2.bottom - list.bottom, 40);
        EXPECT_EQ(list2.left, list.left);
        EXPECT_EQ(ok2.left - ok.left, 100);
        EXPECT_EQ(ok2.top - ok.top, 40);
        EXPECT_EQ(name2.right - name.right, 50);
        EXPECT_EQ(name2.top - name.top, 40);
        d.EndDialog(IDCANCEL);
    });
}

} // namespace

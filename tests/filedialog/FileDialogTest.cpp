// The framework's file dialog on the product's template, driven as a user.
#include "FileDialogFixture.h"
#include "ScreenReaderChecks.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>

#include <unistd.h>

namespace {

// Pairs of description and pattern separated by bars. Two types follow from it, so the type box
// holds two entries.
constexpr char16_t kFilter[] = u"Pictures (*.png;*.jpg)|*.png;*.jpg|All files (*.*)|*.*||";

// Sorts a copy, so expectations don't depend on the order the list chooses.
QStringList Sorted(QStringList names) {
    names.sort();
    return names;
}

class FileDialogTest : public TempHomeTest {
protected:
    // Three files and a subfolder holding inner.png. With the picture type the list shows a.png,
    // b.jpg and sub.
    void SetUp() override {
        TempHomeTest::SetUp();
        folder_ = Path("files");
        for (const char* name : {"a.png", "b.jpg", "c.txt", "sub/inner.png"}) {
            MakeFile(QDir(folder_).filePath(name));
        }
    }
    QString folder_;
};

// Pixels of the icon that are drawn (not transparent), at the size it is shown.
int DrawnPixels(const QIcon& icon, const QSize& size) {
    // Converted to ARGB32 so that qAlpha reads real alpha whatever format the pixmap came in.
    const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            drawn += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    return drawn;
}

TEST_F(FileDialogTest, NavigationButtonsAndPlacesShowBitmapsWithoutAnIconTheme) {
    // With no theme paths and no theme name, any icon that draws must come from the dialog's own
    // bitmaps.
    QIcon::setThemeSearchPaths({});
    QIcon::setThemeName(QString());
    TestFileDialog dialog(kFilter);
    RunModal(dialog, [&](DialogUser& user) {
        for (const int id :
             {IDC_FD_BACK, IDC_FD_UP, IDC_FD_NEWFOLDER, IDC_FD_VIEWMENU, IDC_FD_HOME}) {
            auto* button = user.ControlAs<QAbstractButton>(id);
            ASSERT_NE(button, nullptr) << id;
            const int drawn = DrawnPixels(button->icon(), button->iconSize());
            // Some of the square drawn, not all of it: a picture, not a blank or a block.
            EXPECT_GT(drawn, 0) << id;
            // Fewer drawn pixels than the whole square rules out a filled block: 32 by 32 allows
            // at most 1023.
            EXPECT_LT(drawn, button->iconSize().width() * button->iconSize().height()) << id;
        }
        auto* places = user.Control(IDC_FD_PLACES)->findChild<QListWidget*>();
        ASSERT_NE(places, nullptr);
        ASSERT_GT(places->count(), 0);
        for (int row = 0; row < places->count(); ++row) {
            const QIcon icon = places->item(row)->icon();
            EXPECT_GT(DrawnPixels(icon, places->iconSize()), 0) << row;
            // One style: every place's bitmap comes at the bar's large size, and drawn for
            // double resolution.
            EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(32, 32), QSize(64, 64)})) << row;
        }
    });
}

// A screen reader hears words: the picture buttons by what they do, the file list and the
// places bar by what they are.
TEST_F(FileDialogTest, EveryControlIsNamedInWordsForAScreenReader) {
    TestFileDialog dialog(kFilter);
    RunModal(dialog, [&](DialogUser& user) {
        // Each problem the checker reports becomes its own failure, so all of them show at once.
        for (const std::string& fault : ScreenReaderFaults(user.Window())) {
            ADD_FAILURE() << fault;
        }
        // For the list and places bar, the name is read from the widget that takes the focus. For
        // the file name box, it is read from the combo's line edit.
        const std::pair<QWidget*, QString> names[] = {
            {user.Control(IDC_FD_BACK), "Back"},
            {user.Control(IDC_FD_VIEWMENU), "View"},
            {FocusTarget(user.Control(IDC_FD_LIST)), "Files"},
            {FocusTarget(user.Control(IDC_FD_PLACES)), "Places"},
            {static_cast<QWidget*>(user.ControlAs<QComboBox>(IDC_FD_FILENAME)->lineEdit()),
             "File name"},
        };
        for (const auto& [control, name] : names) {
            EXPECT_EQ(AccessibleText(control, QAccessible::Name), name);
        }
    });
}

TEST_F(FileDialogTest, ListsTheFolderThroughTheChosenFileType) {
    // Under the picture type only E.PNG is added to the list, giving 4 rows. All files then gives
    // a.png, b.jpg, c.txt, sub, E.PNG, f.tar.gz and png, 7 rows.
    for (const char* name : {"E.PNG", "f.tar.gz", "png"}) {
        MakeFile(QDir(folder_).filePath(name));
    }
    TestFileDialog dialog(kFilter);
    dialog.startFolder = folder_;
    RunModal(dialog, [&](DialogUser& user) {
        // Types match whatever the case of the name.
        ASSERT_TRUE(WaitForRows(user, 4));
        EXPECT_EQ(Sorted(ListedNames(user)), (QStringList{"E.PNG", "a.png", "b.jpg", "sub"}));
        EXPECT_EQ(user.ControlAs<QComboBox>(IDC_FD_FILETYPE)->count(), 2);

        user.PickEntry(IDC_FD_FILETYPE, 1);
        ASSERT_TRUE(WaitForRows(user, 7));

        // Typed wildcards filter too, and do not accept anything.
        const struct {
            const char* typed;
            QStringList listed;
        } typedCases[] = {
            {"*.txt", {"c.txt", "sub"}},
            {"?.png", {"E.PNG", "a.png", "sub"}},
            {"*.tar.gz", {"f.tar.gz", "sub"}},
            {"*.gz;p*", {"f.tar.gz", "png", "sub"}},
        };
        // "?.png" matches the one-letter names a and E in either case. "*.gz;p*" joins two
        // patterns. The folder sub stays listed in every case.
        for (const auto& c : typedCases) {
            EnterFileName(user, c.typed);
            EXPECT_TRUE(WaitForRows(user, static_cast<int>(c.listed.size()))) << c.typed;
            EXPECT_EQ(Sorted(ListedNames(user)), c.listed) << c.typed;
        }
        // Typing a wildcard and pressing Enter must filter the list only, never close the dialog.
        EXPECT_TRUE(user.IsOpen());
    });
}

TEST_F(FileDialogTest, AcceptsATypedNameWithSpacesAndKoreanLetters) {
    // Beside a.png, b.jpg and sub, this file makes the 4 rows waited for below.
    const QString file = QDir(folder_).filePath(QStringLiteral("내 사진 1.png"));
    MakeFile(file);
    TestFileDialog dialog(kFilter);
    dialog.startFolder = folder_;
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        ASSERT_TRUE(WaitForRows(user, 4));
        user.Type(IDC_FD_FILENAME, QStringLiteral("내 사진 1.png"));
        EXPECT_EQ(user.Text(IDC_FD_FILENAME), QStringLiteral("내 사진 1.png"));
        user.Click(IDOK);
    });
    // OK closes the dialog with IDOK, and the chosen path is the full path in the start folder.
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Q(dialog.GetPathName().str()), file);
}

TEST_F(FileDialogTest, OkIsEnabledOnlyWithAFileName) {
    TestFileDialog dialog(kFilter);
    dialog.startFolder = folder_;
    RunModal(dialog, [&](DialogUser& user) {
        // One letter enables OK; Backspace removes it and leaves the box empty.
        user.Type(IDC_FD_FILENAME, "a");
        EXPECT_TRUE(user.IsEnabled(IDOK));
        user.Press(IDC_FD_FILENAME, Qt::Key_Backspace);
        EXPECT_FALSE(user.IsEnabled(IDOK));
    });
}

TEST_F(FileDialogTest, RefusesAMissingFileAndAPathTooLongWithAMessage) {
    QString deep = Path("d");
    // Adds long folder names until the path passes 300 characters, well beyond the 259 the message
    // quotes.
    while (deep.size() < 300) {
        deep += QStringLiteral("/folder_with_a_long_name");
    }
    const QString longFile = deep + QStringLiteral("/x.png");
    MakeFile(longFile);
    TestFileDialog dialog(kFilter);
    dialog.startFolder = folder_;
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        MessageBoxSeen missing;
        // The answer is registered before the click that shows the box, so the box is caught and
        // closed.
        AnswerNextBox(IDOK, missing);
        user.Retype(IDC_FD_FILENAME, "missing.png");
        user.Click(IDOK);
        EXPECT_TRUE(missing.shown);
        EXPECT_TRUE(Q(missing.text).contains(QDir(folder_).filePath("missing.png")))
            << Q(missing.text).toStdString();
        EXPECT_EQ(missing.type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));

        MessageBoxSeen tooLong;
        AnswerNextBox(IDOK, tooLong);
        user.Retype(IDC_FD_FILENAME, longFile);
        user.Click(IDOK);
        EXPECT_TRUE(tooLong.shown);
        EXPECT_TRUE(Q(tooLong.text).contains("259")) << Q(tooLong.text).toStdString();
        EXPECT_EQ(Q(tooLong.caption), user.Window()->windowTitle());
        EXPECT_TRUE(user.IsOpen());
    });
    // Both names were refused, so no path was chosen and the result is cancel.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(dialog.GetPathName().IsEmpty());
}

TEST_F(FileDialogTest, OpensFoldersGoesBackAndUp) {
    TestFileDialog dialog(kFilter);
    dialog.startFolder = folder_;
    RunModal(dialog, [&](DialogUser& user) {
        // Back starts disabled, as no folder has been left yet.
        EXPECT_FALSE(user.IsEnabled(IDC_FD_BACK));
        EnterFileName(user, "sub");
        EXPECT_EQ(Q(dialog.GetFolderPath()), folder_ + "/sub");
        // The subfolder holds only inner.png, so one row appears.
        ASSERT_TRUE(WaitForRows(user, 1));
        EXPECT_EQ(user.Text(IDC_FD_LOOKIN), "sub");
        // The name box is empty again, so OK waits for a name.
        EXPECT_EQ(user.Text(IDC_FD_FILENAME), "");

        user.Click(IDC_FD_BACK);
        EXPECT_EQ(Q(dialog.GetFolderPath()), folder_);
        user.Click(IDC_FD_UP);
        // Up from the start folder reaches the temporary root; the first entry of the look-in box
        // then reaches "/".
        EXPECT_EQ(Q(dialog.GetFolderPath()), Path(""));
        // The look-in box lists the folder's parents: its first entry is the root.
        user.PickEntry(IDC_FD_LOOKIN, 0);
        EXPECT_EQ(Q(dialog.GetFolderPath()), "/");
    });
}

TEST_F(FileDialogTest, AFolderThatCannotBeOpenedGivesTheMessageAndTheDialogStaysPut) {
    const QString locked = Path("locked");
    QDir().mkpath(locked);
    // The locked folder gets no permissions at all. The root and the start folder get owner rwx
    // plus read and search for others, so the unprivileged user can still reach the start folder.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    QFile::setPermissions(root_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther);
    QFile::setPermissions(folder_, QFile::permissions(root_.path()));
    TestFileDialog dialog(kFilter);
    dialog.startFolder = folder_;
    RunModal(dialog, [&](DialogUser& user) {
        // Root opens every folder: try as an unprivileged user.
        const uid_t owner = geteuid();
        // 65534 is used only when the test runs as root. The id is restored straight after the
        // attempt, before any check that could return early.
        ASSERT_EQ(seteuid(owner == 0 ? 65534 : owner), 0);
        MessageBoxSeen box;
        AnswerNextBox(IDOK, box);
        EnterFileName(user, locked);
        ASSERT_EQ(seteuid(owner), 0);
        EXPECT_TRUE(box.shown);
        EXPECT_TRUE(Q(box.text).contains(locked)) << Q(box.text).toStdString();
        EXPECT_EQ(Q(box.caption), user.Window()->windowTitle());
        EXPECT_EQ(Q(dialog.GetFolderPath()), folder_);
    });
}

TEST_F(FileDialogTest, WithoutHomeOrDocumentsTheDialogStartsAtTheRootWithoutAMessage) {
    // HOME points at a folder that doesn't exist. The answer is registered before RunModal so that
    // a message at opening would be recorded.
    qputenv("HOME", Path("gone").toUtf8());
    TestFileDialog dialog(kFilter);
    MessageBoxSeen box;
    AnswerNextBox(IDOK, box);
    RunModal(dialog, [&](DialogUser&) {
        EXPECT_FALSE(box.shown) << Q(box.text).toStdString();
        EXPECT_EQ(Q(dialog.GetFolderPath()), QDir::rootPath());
    });
}

TEST_F(FileDialogTest, ControlsFollowTheResizeRules) {
    class Resizing : public TestFileDialog {
    public:
        using TestFileDialog::TestFileDialog;
        // With growth of 100 by 40, the checks expect the list to keep its left edge and gain 100
        // wide and 40 high. OK moves right by 100 and down by 40. The name box moves down 40 and
        // widens by 50, half of 100.
        void RegisterResizeItems() override {
            AddResizeItem(IDC_FD_LIST, 0, 0, 100, 100);
            AddResizeItem(IDOK, 100, 100, 0, 0);
            AddResizeItem(IDC_FD_FILENAME, 0, 100, 50, 0);
        }
    } dialog(kFilter);
    RunModal(dialog, [&](DialogUser& user) {
        RECT list{}, ok{}, name{};
        dialog.GetDlgItemRect(IDC_FD_LIST, &list);
        dialog.GetDlgItemRect(IDOK, &ok);
        dialog.GetDlgItemRect(IDC_FD_FILENAME, &name);
        QWidget* window = user.Window();
        // The rectangles are read before and after one resize, so each difference is the move
        // caused by this growth.
        window->resize(window->size() + QSize(100, 40));
        RECT list2{}, ok2{}, name2{};
        dialog.GetDlgItemRect(IDC_FD_LIST, &list2);
        dialog.GetDlgItemRect(IDOK, &ok2);
        dialog.GetDlgItemRect(IDC_FD_FILENAME, &name2);
        EXPECT_EQ(list2.right - list.right, 100);
        EXPECT_EQ(list2.bottom - list.bottom, 40);
        EXPECT_EQ(list2.left, list.left);
        EXPECT_EQ(ok2.left - ok.left, 100);
        EXPECT_EQ(ok2.top - ok.top, 40);
        EXPECT_EQ(name2.right - name.right, 50);
        EXPECT_EQ(name2.top - name.top, 40);
    });
}

} // namespace

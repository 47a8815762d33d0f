// The attachment file dialog driven as a user with the shared driver: typing, clicking
// and choosing from its menus offscreen, with a temporary home, registry and network
// disk folder per test.
#include "AttachmentFileDialog.h"
#include "FileDialogFixture.h"
#include "HostileText.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The tweet compose dialog's picture filter.
constexpr UINT kPictureFilter = 10016;
// The dialog's own key holds the icon size (IconTypeEx). The Settings subkey holds the view
// (ViewTypeEx) and, below it, the path and file MRU lists, as the tests below read them back.
constexpr char16_t kDialogKey[] = u"Software\\TAV\\TavTwitter\\8.0\\FileDialog";
constexpr char16_t kSettingsKey[] =
    u"Software\\TAV\\TavTwitter\\8.0\\FileDialog\\Settings\\00000431";

using Body = std::function<void(DialogUser&, AttachmentFileDialog&)>;

// Builds a dialog for the filter and title string ids, runs it modally and hands the user driver
// and the dialog to body. Returns the dialog's result, such as IDOK or IDCANCEL.
INT_PTR RunDialog(UINT filterId, UINT titleId, const Body& body) {
    AttachmentFileDialog dialog(filterId, titleId);
    return RunModal(dialog, [&](DialogUser& user) { body(user, dialog); });
}

// Returns a fresh wrapper over the places control on each call, so it shows the entries as they
// are at that moment.
CTavShellCmdBarCtrl Bar(const AttachmentFileDialog& dialog) {
    return CTavShellCmdBarCtrl(dialog.GetHDlgItem(IDC_FD_PLACES));
}

// Opens a folder by typing its path into the file name box and pressing Enter.
void OpenFolder(DialogUser& user, const AttachmentFileDialog& dialog, const QString& folder) {
    EnterFileName(user, folder);
    ASSERT_EQ(Q(dialog.GetFolderPath()), QDir::cleanPath(folder));
}

// Returns the first places entry of the given type, or −1 when there is none. The tests use −1 to
// check that no favourite exists.
int EntryOfType(const CTavShellCmdBarCtrl& bar, int type) {
    for (int entry = 0; entry < bar.GetCount(); ++entry) {
        if (bar.GetEntryType(entry) == type) {
            return entry;
        }
    }
    return -1;
}

// Clicks the centre of the entry's row in the list inside the places control. A −1 from
// EntryOfType fails the assertion, which ends this helper but not the test body that called it.
void ClickPlace(DialogUser& user, int entry) {
    auto* list = user.Control(IDC_FD_PLACES)->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_GE(entry, 0);
    const QRect rect = list->visualItemRect(list->item(entry));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Pops up the view menu with its button and chooses `item` (0 dismisses it).
MenuSeen ChooseView(DialogUser& user, UINT item) {
    MenuSeen seen;
    ChooseNextMenuItem(item, seen);
    user.Click(IDC_FD_VIEWMENU);
    EXPECT_TRUE(seen.shown);
    return seen;
}

// Reads a string value from the current user's key. The tests expect an empty string where the
// name was never written.
std::u16string Stored(const char16_t* key, const char16_t* name) {
    CTavRegistry registry(key, HKEY_CURRENT_USER, 0);
    std::u16string value;
    registry.GetStringValue(nullptr, name, value);
    return value;
}

// missing is the starting value. The tests pass 99 so that a stored 0 and no value at all can be
// told apart.
DWORD StoredDword(const char16_t* key, const char16_t* name, DWORD missing) {
    CTavRegistry registry(key, HKEY_CURRENT_USER, 0);
    DWORD value = missing;
    registry.GetDwordValue(nullptr, name, value);
    return value;
}

// An id with no control counts as not shown.
bool Shown(DialogUser& user, int id) {
    QWidget* control = user.Control(id);
    return control && control->isVisible();
}

// Each test gets its own home with a Pictures folder of three files, two of them pictures, so the
// picture filter lists two rows there.
class AttachmentDialogTest : public TempHomeTest {
protected:
    void SetUp() override {
        TempHomeTest::SetUp();
        pictures_ = Path("home/Pictures");
        for (const char* name : {"cat.png", "dog.jpg", "notes.txt"}) {
            MakeFile(QDir(pictures_).filePath(name));
        }
    }

    // The network disk service set up on a temporary folder holding one picture.
    QString SetUpNetworkDisk() {
        // The disk folder is recorded under the common key that the dialog reads to find the
        // network disk place.
        const QString disk = Path("mnt/disk/TAV");
        MakeFile(disk + "/shared.png");
        CTavRegistry(u"Software\\TAV\\Common\\8.0\\NetworkDisk", HKEY_CURRENT_USER, 0)
            .WriteStringValue(nullptr, u"Folder", U16(disk).c_str());
        return disk;
    }

    QString pictures_;
};

TEST_F(AttachmentDialogTest, FirstRunShowsThePlainListLargePlacesAndNoRecentEntries) {
    const INT_PTR result = RunDialog(
        kPictureFilter, kAttachInsertPictureTitle,
        [&](DialogUser& user, AttachmentFileDialog& dialog) {
            // On first run only the list view is shown; the tree and the alternative view stay
            // hidden.
            EXPECT_TRUE(Shown(user, IDC_FD_LIST));
            EXPECT_FALSE(Shown(user, IDC_FD_TREE));
            EXPECT_FALSE(Shown(user, IDC_FD_ALTVIEW));
            EXPECT_TRUE(Bar(dialog).IsLargeIcons());
            // No recent folders follow the current one in the look-in box.
            auto* look = user.ControlAs<QComboBox>(IDC_FD_LOOKIN);
            // The current folder is the last look-in item, so no recent folder is listed after it.
            EXPECT_EQ(look->itemData(look->count() - 1).toString(), Q(dialog.GetFolderPath()));
            EXPECT_EQ(user.Text(IDOK), "&Insert");
            EXPECT_EQ(user.Window()->windowTitle(), "Insert Picture");
            // Insert stays disabled until a name is entered.
            EXPECT_FALSE(user.IsEnabled(IDOK));
            // A name can be typed at once.
            EXPECT_TRUE(user.HasFocus(IDC_FD_FILENAME));
            // The recent-folder place exists and was created.
            const int recent = 0;
            // Entry 0 of the places bar is the recent-folder place.
            EXPECT_EQ(Bar(dialog).GetEntryType(recent), PLACE_FOLDER);
            EXPECT_TRUE(QDir(Q(Bar(dialog).GetEntryPath(recent))).exists());
            EXPECT_TRUE(Q(Bar(dialog).GetEntryPath(recent)).endsWith("/TAV/Office/Recent/"));
            OpenFolder(user, dialog, pictures_);
            ASSERT_TRUE(WaitForRows(user, 2)) << ListedNames(user).join(",").toStdString();
            user.Click(IDCANCEL);
        });
    // Cancelling records no path, and the view and icon values are written as 0; 99 would mean
    // nothing was stored.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Stored(u"Software\\TAV\\TavTwitter\\8.0\\FileDialog\\Settings\\00000431\\Path MRU",
                     u"path1"),
              u"");
    EXPECT_EQ(StoredDword(kSettingsKey, u"ViewTypeEx", 99), 0u);
    EXPECT_EQ(StoredDword(kDialogKey, u"IconTypeEx", 99), 0u);
}

TEST_F(AttachmentDialogTest, TheDocumentTitleKeepsTheTemplatesOkCaption) {
    // With the document title, the OK button keeps the template's &Open caption instead of
    // &Insert.
    RunDialog(kAttachDocumentFilter, kAttachOpenDocumentTitle,
              [&](DialogUser& user, AttachmentFileDialog&) {
                  EXPECT_EQ(user.Window()->windowTitle(), "Open Document");
                  EXPECT_EQ(user.Text(IDOK), "&Open");
              });
}

TEST_F(AttachmentDialogTest, FavouriteButtonsShowTheFrameworksBitmapsWithoutTheirBackground) {
    RunDialog(kPictureFilter, 0, [&](DialogUser& user, AttachmentFileDialog&) {
        // These three buttons add, rename and delete a favourite, as the favourite tests below
        // show.
        for (int id : {20519, 20520, 20521}) {
            const QIcon icon = user.ControlAs<QAbstractButton>(id)->icon();
            ASSERT_FALSE(icon.isNull()) << id;
            // The corner is the transparent grey of the bitmaps.
            const QImage image = icon.pixmap(16, 16).toImage();
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << id;
        }
    });
}

TEST_F(AttachmentDialogTest, AcceptedFilesAreRecordedMostRecentFirstWithinTheLimits) {
    const QString mru = "Software\\TAV\\TavTwitter\\8.0\\FileDialog\\Settings\\00000431\\";
    const std::u16string pathKey = U16(mru + "Path MRU");
    const std::u16string fileKey = U16(mru + "File MRU");
    {
        // Nineteen older files, so the limit of 20 shows.
        CTavRecentList files(fileKey.c_str(), u"file%d", 20);
        // Adding from 19 down to 1 leaves /old/1.png as the most recent. After five accepted files
        // the list holds 24 names and keeps the newest 20: file1 to file5 are the new ones from f4
        // back to f0, file6 to file20 are /old/1 to /old/15, and /old/16 to /old/19 are dropped.
        for (int i = 19; i >= 1; --i) {
            files.Add(U16(QString("/old/%1.png").arg(i)).c_str());
        }
        files.Save();
    }
    for (int i = 0; i < 5; ++i) {
        const QString file = Path(QString("home/f%1/p%1.png").arg(i));
        MakeFile(file);
        const INT_PTR result =
            RunDialog(kPictureFilter, 0, [&](DialogUser& user, AttachmentFileDialog&) {
                // Typing the full path and pressing Insert accepts the file without browsing to
                // its folder.
                user.Retype(IDC_FD_FILENAME, file);
                user.Click(IDOK);
            });
        ASSERT_EQ(result, IDOK);
    }
    // The path list keeps four folders: path1 to path4 are f4 back to f1, and f0 has fallen off,
    // so path5 is empty.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(Q(Stored(pathKey.c_str(), U16(QString("path%1").arg(i)).c_str())),
                  Path(QString("home/f%1/").arg(5 - i)));
    }
    EXPECT_EQ(Stored(pathKey.c_str(), u"path5"), u"");
    EXPECT_EQ(Q(Stored(fileKey.c_str(), u"file1")), Path("home/f4/p4.png"));
    EXPECT_EQ(Q(Stored(fileKey.c_str(), u"file5")), Path("home/f0/p0.png"));
    EXPECT_EQ(Q(Stored(fileKey.c_str(), u"file20")), "/old/15.png");
    EXPECT_EQ(Stored(fileKey.c_str(), u"file21"), u"");

    // The next dialog opens in the most recent folder and offers the others.
    RunDialog(kPictureFilter, 0, [&](DialogUser& user, AttachmentFileDialog& dialog) {
        // The next dialog opens in the newest folder, and an older one is still offered in the
        // look-in box.
        EXPECT_EQ(Q(dialog.GetFolderPath()), Path("home/f4"));
        auto* look = user.ControlAs<QComboBox>(IDC_FD_LOOKIN);
        EXPECT_GE(look->findData(Path("home/f1")), 0);
    });
}

TEST_F(AttachmentDialogTest, ChoosingAFileInTheListFillsTheFileName) {
    const INT_PTR result =
        RunDialog(kPictureFilter, 0, [&](DialogUser& user, AttachmentFileDialog& dialog) {
            OpenFolder(user, dialog, pictures_);
            ASSERT_TRUE(WaitForRows(user, 2));
            // The first listed name, whatever the sort order, is the one the click must copy into
            // the file name box.
            const QString name = ListedNames(user).front();
            ClickListRow(user, 0);
            EXPECT_EQ(user.Text(IDC_FD_FILENAME), name);
            user.Click(IDOK);
        });
    EXPECT_EQ(result, IDOK);
}

TEST_F(AttachmentDialogTest, TheViewMenuShowsTheViewAndSwitchesIt) {
    RunDialog(kPictureFilter, 0, [&](DialogUser& user, AttachmentFileDialog& dialog) {
        OpenFolder(user, dialog, pictures_);
        // Before any change the menu checks Details, and large icons and the alternative view are
        // disabled outside the network disk.
        MenuSeen seen = ChooseView(user, kViewList);
        EXPECT_EQ(seen.items, (std::vector<UINT>{112, 113, 114, 115, 116, 117}));
        EXPECT_EQ(seen.checked, std::vector<UINT>{kViewDetails});
        // Large icons and the alternative view belong to the network disk.
        EXPECT_EQ(seen.disabled, (std::vector<UINT>{kViewLargeIcons, kViewAlternative}));
        EXPECT_EQ(dialog.GetListViewType(), LV_VIEW_LIST);

        // Each menu shows as checked the view chosen the time before.
        seen = ChooseView(user, kViewIcons);
        EXPECT_EQ(seen.checked, std::vector<UINT>{kViewList});
        EXPECT_EQ(dialog.GetListViewType(), LV_VIEW_ICON);

        // Dismissing with 0 changes nothing, so icons stay current.
        seen = ChooseView(user, 0);
        EXPECT_EQ(seen.checked, std::vector<UINT>{kViewIcons});
        EXPECT_EQ(dialog.GetListViewType(), LV_VIEW_ICON);
    });
}

TEST_F(AttachmentDialogTest, TheTreePaneIsStoredAndComesBackInTheNextDialog) {
    RunDialog(kPictureFilter, 0, [&](DialogUser& user, AttachmentFileDialog& dialog) {
        OpenFolder(user, dialog, pictures_);
        // Turning the tree pane on puts the tree to the left of the list, and cancelling still
        // stores ViewTypeEx 4.
        ChooseView(user, kViewTreePane);
        EXPECT_TRUE(Shown(user, IDC_FD_TREE));
        EXPECT_TRUE(Shown(user, IDC_FD_LIST));
        EXPECT_LT(user.Control(IDC_FD_TREE)->geometry().right(),
                  user.Control(IDC_FD_LIST)->geometry().left());
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(StoredDword(kSettingsKey, u"ViewTypeEx", 99), 4u);
    RunDialog(kPictureFilter, 0, [&](DialogUser& user, AttachmentFileDialog& dialog) {
        EXPECT_TRUE(Shown(user, IDC_FD_TREE));
        EXPECT_TRUE(Shown(user, IDC_FD_LIST));
        // The tree follows the folder, and choosing a folder in it opens that one.
        OpenFolder(user, dialog, pictures_);
        auto* tree = user.ControlAs<QTreeView>(IDC_FD_TREE);
        const QModelIndex current = tree->currentIndex();
        EXPECT_EQ(current.data().toString(), "Pictures");
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualRect(current.parent()).center());
        EXPECT_EQ(Q(dialog.GetFolderPath()), Path("home"));
        // The menu checks both the view and the tree pane. Choosing the pane again hides the tree
        // and stores 0.
        const MenuSeen seen = ChooseView(user, kViewTreePane);
        EXPECT_EQ(seen.checked, (std::vector<UINT>{kViewDetails, kViewTreePane}));
        EXPECT_FALSE(Shown(user, IDC_FD_TREE));
        EXPECT_TRUE(Shown(user, IDC_FD_LIST));
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(StoredDword(kSettingsKey, u"ViewTypeEx", 99), 0u);
}

TEST_F(AttachmentDialogTest, TheAlternativeViewEndsWhenLeavingTheNetworkDisk) {
    const QString disk = SetUpNetworkDisk();
    RunDialog(kPictureFilter, 0, [&](DialogUser& user, AttachmentFileDialog& dialog) {
        // Clicking the network disk place opens the configured folder and selects that entry,
        // whose path carries a trailing slash.
        const int network = EntryOfType(Bar(dialog), PLACE_NETWORK_DISK);
        ClickPlace(user, network);
        ASSERT_EQ(Q(dialog.GetFolderPath()), disk);
        EXPECT_EQ(Bar(dialog).GetCurSel(), network);
        EXPECT_EQ(Q(Bar(dialog).GetEntryPath(network)), disk + "/");

        // Inside the disk folder nothing is disabled. The alternative view replaces the list and
        // appears asynchronously, hence the wait.
        const MenuSeen seen = ChooseView(user, kViewAlternative);
        EXPECT_TRUE(seen.disabled.empty());
        EXPECT_FALSE(Shown(user, IDC_FD_LIST));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(user, IDC_FD_ALTVIEW); }));

        // The home entry is two after the desktop one. Leaving the disk brings the list back and
        // ends the alternative view, and 0 is stored.
        ClickPlace(user, EntryOfType(Bar(dialog), PLACE_DESKTOP) + 2); // home
        EXPECT_EQ(Q(dialog.GetFolderPath()), Path("home"));
        EXPECT_TRUE(Shown(user, IDC_FD_LIST));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Shown(user, IDC_FD_ALTVIEW); }));
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(StoredDword(kSettingsKey, u"ViewTypeEx", 99), 0u);
}

TEST_F(AttachmentDialogTest, ASavedAlternativeViewNotAppliedOutsideTheNetworkDiskIsKept) {
    SetUpNetworkDisk();
    struct Case {
        int treePaneSwitches; // how often the user switches the tree pane in the dialog
        DWORD stored;
    };
    // Left alone, the saved choice stays; a view the user chose replaces it.
    const Case cases[] = {{0, 5}, {1, 4}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.treePaneSwitches);
        // The saved view is rewritten before each case, since every run stores its own value.
        CTavRegistry(kSettingsKey, HKEY_CURRENT_USER, 0).WriteDwordValue(nullptr, u"ViewTypeEx", 5);
        RunDialog(kPictureFilter, 0, [&](DialogUser& user, AttachmentFileDialog&) {
            EXPECT_TRUE(Shown(user, IDC_FD_LIST));
            EXPECT_FALSE(Shown(user, IDC_FD_ALTVIEW));
            for (int i = 0; i < c.treePaneSwitches; ++i) {
                ChooseView(user, kViewTreePane);
            }
            user.Click(IDCANCEL);
        });
        EXPECT_EQ(StoredDword(kSettingsKey, u"ViewTypeEx", 99), c.stored);
    }
}

TEST_F(AttachmentDialogTest, LargeIconsAreOfferedInTheNetworkDiskFolder) {
    SetUpNetworkDisk();
    RunDialog(kPictureFilter, 0, [&](DialogUser& user, AttachmentFileDialog& dialog) {
        ClickPlace(user, EntryOfType(Bar(dialog), PLACE_NETWORK_DISK));
        ChooseView(user, kViewLargeIcons);
        EXPECT_EQ(dialog.GetListViewType(), LV_VIEW_LARGEICON);
        const MenuSeen seen = ChooseView(user, 0);
        EXPECT_EQ(seen.checked, std::vector<UINT>{kViewLargeIcons});
    });
}

TEST_F(AttachmentDialogTest, FavouritesAreAddedRenamedAndDeletedAndKeptAcrossDialogs) {
    RunDialog(kPictureFilter, 0, [&](DialogUser& user, AttachmentFileDialog& dialog) {
        EXPECT_EQ(EntryOfType(Bar(dialog), PLACE_FAVORITE), -1);
        // With no favourite selected, the rename button is disabled.
        EXPECT_FALSE(user.IsEnabled(20520));
        OpenFolder(user, dialog, pictures_);
        // Entry 2 of the file type box is PNG, and the favourite stores this filter with its
        // folder.
        user.PickEntry(IDC_FD_FILETYPE, 2); // PNG
        // Adding names the favourite after the folder and selects it.
        user.Click(20519);
        const int favorite = EntryOfType(Bar(dialog), PLACE_FAVORITE);
        ASSERT_GE(favorite, 0);
        EXPECT_EQ(Bar(dialog).GetCurSel(), favorite);
        EXPECT_EQ(Bar(dialog).GetEntryName(favorite), u"Pictures");
        QuestionSeen question;
        // The answer is queued before the click. The question offers the current name, and the
        // reply becomes the new name.
        AnswerNextQuestion("Cats", question);
        user.Click(20520);
        EXPECT_TRUE(question.shown);
        EXPECT_EQ(question.label, "Name of the favourite:");
        EXPECT_EQ(question.offered, "Pictures");
        EXPECT_EQ(Bar(dialog).GetEntryName(favorite), u"Cats");
        user.Click(IDCANCEL);
    });
    RunDialog(kPictureFilter, 0, [&](DialogUser& user, AttachmentFileDialog& dialog) {
        const int favorite = EntryOfType(Bar(dialog), PLACE_FAVORITE);
        ASSERT_GE(favorite, 0);
        EXPECT_EQ(Bar(dialog).GetEntryName(favorite), u"Cats");
        // Clicking the saved favourite opens its folder with its filter, so only cat.png is
        // listed.
        ClickPlace(user, favorite);
        EXPECT_EQ(Q(dialog.GetFolderPath()), pictures_);
        // Its file type came back with it: only the PNG is listed.
        EXPECT_EQ(dialog.GetCurrentFilter(), u"*.png");
        ASSERT_TRUE(WaitForRows(user, 1));
        EXPECT_TRUE(user.IsEnabled(20521));
        // Deleting removes the entry and disables rename and delete. The third dialog shows that
        // the deletion was stored.
        user.Click(20521);
        EXPECT_EQ(EntryOfType(Bar(dialog), PLACE_FAVORITE), -1);
        EXPECT_FALSE(user.IsEnabled(20520));
        EXPECT_FALSE(user.IsEnabled(20521));
        user.Click(IDCANCEL);
    });
    RunDialog(kPictureFilter, 0, [&](DialogUser&, AttachmentFileDialog& dialog) {
        EXPECT_EQ(EntryOfType(Bar(dialog), PLACE_FAVORITE), -1);
    });
}

// A favourite renamed to text a user may type comes back in the next dialog as it was shown
// (control characters cannot be typed into the one-line question: Enter and Tab end or
// leave it).
TEST_F(AttachmentDialogTest, FavouriteNamesComeBackAsShown) {
    for (const HostileText& input : HostileTexts()) {
        // Texts with any code unit below U+0020 are skipped.
        if (std::any_of(input.text.begin(), input.text.end(),
                        [](char16_t unit) { return unit < u' '; })) {
            continue;
        }
        SCOPED_TRACE(input.what);
        std::u16string shown;
        RunDialog(kPictureFilter, 0, [&](DialogUser& user, AttachmentFileDialog& dialog) {
            OpenFolder(user, dialog, pictures_);
            const int favorite = EntryOfType(Bar(dialog), PLACE_FAVORITE);
            // The home persists across texts within this test, so the favourite is added only for
            // the first text and renamed for the rest.
            if (favorite < 0) {
                user.Click(20519);
            }
            QuestionSeen question;
            AnswerNextQuestion(Q(input.text), question);
            user.Click(20520);
            // The name as the bar shows it, which may differ from the typed text, is what the next
            // dialog must give back, together with the same folder.
            shown = Bar(dialog).GetEntryName(EntryOfType(Bar(dialog), PLACE_FAVORITE));
            user.Click(IDCANCEL);
        });
        RunDialog(kPictureFilter, 0, [&](DialogUser&, AttachmentFileDialog& dialog) {
            const int favorite = EntryOfType(Bar(dialog), PLACE_FAVORITE);
            ASSERT_GE(favorite, 0);
            EXPECT_EQ(Bar(dialog).GetEntryName(favorite), shown);
            EXPECT_EQ(Q(Bar(dialog).GetEntryPath(favorite)), pictures_);
        });
    }
}

TEST_F(AttachmentDialogTest, AFavouriteWhoseFolderIsGoneGivesTheMessageAndStaysPut) {
    const QString gone = Path("home/gone");
    QDir().mkpath(gone);
    RunDialog(kPictureFilter, 0, [&](DialogUser& user, AttachmentFileDialog& dialog) {
        // The favourite is made for gone, the dialog then moves to Pictures, and only then is gone
        // removed. The click therefore targets a folder that vanished while the dialog was open.
        OpenFolder(user, dialog, gone);
        user.Click(20519);
        OpenFolder(user, dialog, pictures_);
        QDir(gone).removeRecursively();
        const int favorite = EntryOfType(Bar(dialog), PLACE_FAVORITE);
        MessageBoxSeen box;
        AnswerNextBox(IDOK, box);
        ClickPlace(user, favorite);
        EXPECT_TRUE(box.shown);
        // The box names the missing folder, carries the dialog's title and is an OK box with the
        // exclamation icon. The dialog stays in Pictures, no place is selected and delete is
        // disabled.
        EXPECT_TRUE(Q(box.text).contains(gone)) << Q(box.text).toStdString();
        EXPECT_EQ(Q(box.caption), user.Window()->windowTitle());
        EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_EQ(Q(dialog.GetFolderPath()), pictures_);
        EXPECT_EQ(Bar(dialog).GetCurSel(), -1);
        EXPECT_FALSE(user.IsEnabled(20521));
        user.Click(IDCANCEL);
    });
}

} // namespace

// Names a folder may hold that a careless dialog would cut, join or misread: each is listed
// as it is and, chosen from the list, gives back the path of exactly that file.
TEST_F(AttachmentDialogTest, FileNamesWithLineBreaksAndOddLettersAreChosenAsTheyAre) {
    // The names include line breaks, a CRLF pair, semicolons, and escaped letters outside ASCII,
    // one of them beyond the basic plane.
    const QString names[] = {
        QStringLiteral("two\nlines.png"),
        QStringLiteral("cr\r\nlf.png"),
        QStringLiteral("a;;b;.png"),
        QString::fromUtf16(u"\U0001F600 smile.png"),
        QString::fromUtf16(u"\u05E9\u05DC\u05D5\u05DD.png"),
        QString::fromUtf16(u"\u202Egnp.png"),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // Each name gets a folder of its own, named from its hash, so it is the only row there.
        const QString folder = Path(QStringLiteral("home/odd-") + QString::number(qHash(name)));
        const QString path = QDir(folder).filePath(name);
        MakeFile(path);
        const INT_PTR result =
            RunDialog(kPictureFilter, 0, [&](DialogUser& user, AttachmentFileDialog& dialog) {
                OpenFolder(user, dialog, folder);
                ASSERT_TRUE(WaitForRows(user, 1));
                EXPECT_EQ(ListedNames(user), QStringList{name});
                ClickListRow(user, 0);
                user.Click(IDOK);
                // The chosen path must be exactly the folder plus the name, unchanged.
                EXPECT_EQ(Q(dialog.GetPathName().str()), path);
            });
        EXPECT_EQ(result, IDOK);
    }
}

// A file whose name is not UTF-8 is not offered (suite/TavAtlExt80/README.md says why), and
// its spelling with U+FFFD never opens it: typed, it names a missing file; where a file of
// that very name exists, that file is the one listed and chosen.
TEST_F(AttachmentDialogTest, NameThatIsNotUtf8IsNotOfferedAndNeverTakenForAnother) {
    const QString folder = Path("home/odd");
    MakeFile(QDir(folder).filePath("b.png"));
    // The name is built as raw bytes and created with fopen, since 0xFF is not valid UTF-8 and
    // cannot pass through a QString.
    const QByteArray raw = QFile::encodeName(folder) + "/a\xFF.png";
    std::FILE* file = std::fopen(raw.constData(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("not UTF-8", file);
    std::fclose(file);
    // This is the same name with U+FFFD in place of the bad byte.
    const QString spelled = QDir(folder).filePath(QString::fromUtf16(u"a\uFFFD.png"));
    INT_PTR result =
        RunDialog(kPictureFilter, 0, [&](DialogUser& user, AttachmentFileDialog& dialog) {
            OpenFolder(user, dialog, folder);
            ASSERT_TRUE(WaitForRows(user, 1));
            // The model lists a folder in batches; the odd name would have come by now.
            QTest::qWait(500);
            EXPECT_EQ(ListedNames(user), QStringList{"b.png"});
            MessageBoxSeen missing;
            AnswerNextBox(IDOK, missing);
            // Typing that spelling names a missing file, so a box is shown and the dialog stays
            // open.
            user.Retype(IDC_FD_FILENAME, spelled);
            user.Click(IDOK);
            EXPECT_TRUE(missing.shown);
            EXPECT_TRUE(user.IsOpen());
        });
    // No file was accepted, so the run ends with IDCANCEL.
    EXPECT_EQ(result, IDCANCEL);

    // Now a real file with the U+FFFD name exists and b.png is gone, so the only listed row is
    // that file.
    MakeFile(spelled);
    ASSERT_TRUE(QFile::remove(QDir(folder).filePath("b.png")));
    result = RunDialog(kPictureFilter, 0, [&](DialogUser& user, AttachmentFileDialog& dialog) {
        OpenFolder(user, dialog, folder);
        ASSERT_TRUE(WaitForRows(user, 1));
        QTest::qWait(500);
        EXPECT_EQ(ListedNames(user), QStringList{QFileInfo(spelled).fileName()});
        ClickListRow(user, 0);
        user.Click(IDOK);
        EXPECT_EQ(Q(dialog.GetPathName().str()), spelled);
    });
    EXPECT_EQ(result, IDOK);
    QFile chosen(spelled);
    ASSERT_TRUE(chosen.open(QIODevice::ReadOnly));
    // The content is "data", not the text written to the raw-byte file, so the file chosen is the
    // U+FFFD one.
    EXPECT_EQ(chosen.readAll(), "data");
    // The temporary folder's removal cannot name it either.
    EXPECT_EQ(std::remove(raw.constData()), 0);
}

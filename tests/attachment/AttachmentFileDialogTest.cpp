// The attachment file dialog driven as a user: typing and clicking offscreen, with a
// temporary home, registry and network disk folder per test.
#include "AttachmentFileDialog.h"
#include "FileDialogFixture.h"
#include "ModuleRecord.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

namespace {

constexpr char16_t kDialogKey[] = u"Software\\TAV\\TavTwitter\\8.0\\FileDialog";
constexpr char16_t kSettingsKey[] =
    u"Software\\TAV\\TavTwitter\\8.0\\FileDialog\\Settings\\00000431";

// Runs body once the dialog is shown.
class DrivenDialog : public AttachmentFileDialog {
public:
    DrivenDialog(UINT filterId, UINT titleId, std::function<void(DrivenDialog&)> body)
        : AttachmentFileDialog(filterId, titleId), body_(std::move(body)) {}

    BOOL OnInitDialog() override {
        AttachmentFileDialog::OnInitDialog();
        QTimer::singleShot(0, [this] { body_(*this); });
        return TRUE;
    }

    QWidget* Control(int id) const { return DialogControl(*this, id); }
    CTavShellCmdBarCtrl Bar() const { return CTavShellCmdBarCtrl(GetHDlgItem(IDC_FD_PLACES)); }

private:
    std::function<void(DrivenDialog&)> body_;
};

INT_PTR RunDialog(UINT filterId, UINT titleId, const std::function<void(DrivenDialog&)>& body) {
    DrivenDialog dialog(filterId, titleId, body);
    return dialog.DoModal();
}

// Opens a folder by typing its path and pressing Enter.
void OpenFolder(DrivenDialog& dialog, const QString& folder) {
    TypeFileName(dialog, folder);
    auto* name = qobject_cast<QComboBox*>(dialog.Control(IDC_FD_FILENAME));
    QTest::keyClick(name->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(Q(dialog.GetFolderPath()), QDir::cleanPath(folder));
}

int EntryOfType(const CTavShellCmdBarCtrl& bar, int type) {
    for (int entry = 0; entry < bar.GetCount(); ++entry) {
        if (bar.GetEntryType(entry) == type) {
            return entry;
        }
    }
    return -1;
}

void ClickPlace(DrivenDialog& dialog, int entry) {
    auto* list = dialog.Control(IDC_FD_PLACES)->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_GE(entry, 0);
    const QRect rect = list->visualItemRect(list->item(entry));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Answers the next text question with `text`.
void AnswerNextQuestion(const QString& text) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, text] {
        auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!input) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        auto* edit = input->findChild<QLineEdit*>();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    timer->start(10);
}

std::u16string Stored(const char16_t* key, const char16_t* name) {
    CTavRegistry registry(key, HKEY_CURRENT_USER, 0);
    std::u16string value;
    registry.GetStringValue(nullptr, name, value);
    return value;
}

DWORD StoredDword(const char16_t* key, const char16_t* name, DWORD missing) {
    CTavRegistry registry(key, HKEY_CURRENT_USER, 0);
    DWORD value = missing;
    registry.GetDwordValue(nullptr, name, value);
    return value;
}

bool Shown(DrivenDialog& dialog, int id) {
    QWidget* control = dialog.Control(id);
    return control && control->isVisible();
}

class AttachmentDialogTest : public TempHomeTest {
protected:
    void SetUp() override {
        TempHomeTest::SetUp();
        TavSetResourceInstance(&ModuleRecord(), ProductModule());
        pictures_ = Path("home/Pictures");
        for (const char* name : {"cat.png", "dog.jpg", "notes.txt"}) {
            MakeFile(QDir(pictures_).filePath(name));
        }
    }
    QString pictures_;
};

TEST_F(AttachmentDialogTest, FirstRunShowsThePlainListLargePlacesAndNoRecentEntries) {
    const INT_PTR result =
        RunDialog(kAttachTwitterPictureFilter, kAttachInsertPictureTitle, [&](DrivenDialog& d) {
            EXPECT_TRUE(Shown(d, IDC_FD_LIST));
            EXPECT_FALSE(Shown(d, IDC_FD_TREE));
            EXPECT_FALSE(Shown(d, IDC_FD_ALTVIEW));
            EXPECT_TRUE(d.Bar().IsLargeIcons());
            // No recent folders follow the current one in the look-in box.
            auto* look = qobject_cast<QComboBox*>(d.Control(IDC_FD_LOOKIN));
            EXPECT_EQ(look->itemData(look->count() - 1).toString(), Q(d.GetFolderPath()));
            EXPECT_EQ(d.Control(IDOK)->property("text").toString(), "Insert");
            EXPECT_EQ(d.Control(IDOK)->window()->windowTitle(), "Insert Picture");
            EXPECT_FALSE(d.Control(IDOK)->isEnabled());
            // The recent-folder place exists and was created.
            const int recent = 0;
            EXPECT_EQ(d.Bar().GetEntryType(recent), PLACE_FOLDER);
            EXPECT_TRUE(QDir(Q(d.Bar().GetEntryPath(recent))).exists());
            EXPECT_TRUE(Q(d.Bar().GetEntryPath(recent)).endsWith("/TAV/Office/Recent/"));
            OpenFolder(d, pictures_);
            ASSERT_TRUE(WaitForRows(d, 2)) << ListedNames(d).join(",").toStdString();
            ClickButton(d, IDCANCEL);
        });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Stored(u"Software\\TAV\\TavTwitter\\8.0\\FileDialog\\Settings\\00000431\\Path MRU",
                     u"path1"),
              u"");
    EXPECT_EQ(StoredDword(kSettingsKey, u"ViewTypeEx", 99), 0u);
    EXPECT_EQ(StoredDword(kDialogKey, u"IconTypeEx", 99), 0u);
}

TEST_F(AttachmentDialogTest, TheDocumentTitleKeepsTheTemplatesOkCaption) {
    RunDialog(kAttachDocumentFilter, kAttachOpenDocumentTitle, [&](DrivenDialog& d) {
        EXPECT_EQ(d.Control(IDOK)->window()->windowTitle(), "Open Document");
        EXPECT_EQ(d.Control(IDOK)->property("text").toString(), "Open");
        ClickButton(d, IDCANCEL);
    });
}

TEST_F(AttachmentDialogTest, AcceptedFilesAreRecordedMostRecentFirstWithinTheLimits) {
    const QString mru = "Software\\TAV\\TavTwitter\\8.0\\FileDialog\\Settings\\00000431\\";
    const std::u16string pathKey = U16(mru + "Path MRU");
    const std::u16string fileKey = U16(mru + "File MRU");
    {
        // Nineteen older files, so the limit of 20 shows.
        CTavRecentList files(fileKey.c_str(), u"file%d", 20);
        for (int i = 19; i >= 1; --i) {
            files.Add(U16(QString("/old/%1.png").arg(i)).c_str());
        }
        files.Save();
    }
    for (int i = 0; i < 5; ++i) {
        const QString file = Path(QString("home/f%1/p%1.png").arg(i));
        MakeFile(file);
        const INT_PTR result = RunDialog(kAttachTwitterPictureFilter, 0, [&](DrivenDialog& d) {
            TypeFileName(d, file);
            ClickButton(d, IDOK);
        });
        ASSERT_EQ(result, IDOK);
    }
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
    RunDialog(kAttachTwitterPictureFilter, 0, [&](DrivenDialog& d) {
        EXPECT_EQ(Q(d.GetFolderPath()), Path("home/f4"));
        auto* look = qobject_cast<QComboBox*>(d.Control(IDC_FD_LOOKIN));
        EXPECT_GE(look->findData(Path("home/f1")), 0);
        ClickButton(d, IDCANCEL);
    });
}

TEST_F(AttachmentDialogTest, ChoosingAFileInTheListFillsTheFileName) {
    RunDialog(kAttachTwitterPictureFilter, 0, [&](DrivenDialog& d) {
        OpenFolder(d, pictures_);
        ASSERT_TRUE(WaitForRows(d, 2));
        auto* view = d.Control(IDC_FD_LIST)->findChild<QTreeView*>();
        const QModelIndex cat = view->model()->index(0, 0, view->rootIndex());
        const QString name = cat.data().toString();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cat).center());
        EXPECT_EQ(qobject_cast<QComboBox*>(d.Control(IDC_FD_FILENAME))->currentText(), name);
        EXPECT_TRUE(d.Control(IDOK)->isEnabled());
        ClickButton(d, IDOK);
    });
}

TEST_F(AttachmentDialogTest, TheTreePaneIsStoredAndComesBackInTheNextDialog) {
    RunDialog(kAttachTwitterPictureFilter, 0, [&](DrivenDialog& d) {
        OpenFolder(d, pictures_);
        d.OnViewCommand(kViewTreePane);
        EXPECT_TRUE(Shown(d, IDC_FD_TREE));
        EXPECT_TRUE(Shown(d, IDC_FD_LIST));
        EXPECT_LT(d.Control(IDC_FD_TREE)->geometry().right(),
                  d.Control(IDC_FD_LIST)->geometry().left());
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(StoredDword(kSettingsKey, u"ViewTypeEx", 99), 4u);
    RunDialog(kAttachTwitterPictureFilter, 0, [&](DrivenDialog& d) {
        EXPECT_TRUE(Shown(d, IDC_FD_TREE));
        EXPECT_TRUE(Shown(d, IDC_FD_LIST));
        // The tree follows the folder, and choosing a folder in it opens that one.
        OpenFolder(d, pictures_);
        auto* tree = qobject_cast<QTreeView*>(d.Control(IDC_FD_TREE));
        const QModelIndex current = tree->currentIndex();
        EXPECT_EQ(current.data().toString(), "Pictures");
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualRect(current.parent()).center());
        EXPECT_EQ(Q(d.GetFolderPath()), Path("home"));
        d.OnViewCommand(kViewTreePane);
        EXPECT_FALSE(Shown(d, IDC_FD_TREE));
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(StoredDword(kSettingsKey, u"ViewTypeEx", 99), 0u);
}

TEST_F(AttachmentDialogTest, TheAlternativeViewEndsWhenLeavingTheNetworkDisk) {
    const QString disk = Path("mnt/disk/TAV");
    MakeFile(disk + "/shared.png");
    CTavRegistry(u"Software\\TAV\\Common\\8.0\\NetworkDisk", HKEY_CURRENT_USER, 0)
        .WriteStringValue(nullptr, u"Folder", U16(disk).c_str());
    RunDialog(kAttachTwitterPictureFilter, 0, [&](DrivenDialog& d) {
        const int network = EntryOfType(d.Bar(), PLACE_NETWORK_DISK);
        ClickPlace(d, network);
        ASSERT_EQ(Q(d.GetFolderPath()), disk);
        EXPECT_EQ(d.Bar().GetCurSel(), network);
        EXPECT_EQ(Q(d.Bar().GetEntryPath(network)), disk + "/");

        d.OnViewCommand(kViewAlternative);
        EXPECT_FALSE(Shown(d, IDC_FD_LIST));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(d, IDC_FD_ALTVIEW); }));

        ClickPlace(d, EntryOfType(d.Bar(), PLACE_DESKTOP) + 2); // home
        EXPECT_EQ(Q(d.GetFolderPath()), Path("home"));
        EXPECT_TRUE(Shown(d, IDC_FD_LIST));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Shown(d, IDC_FD_ALTVIEW); }));
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(StoredDword(kSettingsKey, u"ViewTypeEx", 99), 0u);
}

TEST_F(AttachmentDialogTest, FavouritesAreAddedRenamedAndDeletedAndKeptAcrossDialogs) {
    RunDialog(kAttachTwitterPictureFilter, 0, [&](DrivenDialog& d) {
        EXPECT_EQ(EntryOfType(d.Bar(), PLACE_FAVORITE), -1);
        EXPECT_FALSE(d.Control(20520)->isEnabled());
        OpenFolder(d, pictures_);
        qobject_cast<QComboBox*>(d.Control(IDC_FD_FILETYPE))->setCurrentIndex(2); // PNG
        ClickButton(d, 20519);
        const int favorite = EntryOfType(d.Bar(), PLACE_FAVORITE);
        ASSERT_GE(favorite, 0);
        EXPECT_EQ(d.Bar().GetCurSel(), favorite);
        EXPECT_EQ(d.Bar().GetEntryName(favorite), u"Pictures");
        AnswerNextQuestion("Cats");
        ClickButton(d, 20520);
        EXPECT_EQ(d.Bar().GetEntryName(favorite), u"Cats");
        ClickButton(d, IDCANCEL);
    });
    RunDialog(kAttachTwitterPictureFilter, 0, [&](DrivenDialog& d) {
        const int favorite = EntryOfType(d.Bar(), PLACE_FAVORITE);
        ASSERT_GE(favorite, 0);
        EXPECT_EQ(d.Bar().GetEntryName(favorite), u"Cats");
        ClickPlace(d, favorite);
        EXPECT_EQ(Q(d.GetFolderPath()), pictures_);
        // Its file type came back with it: only the PNG is listed.
        EXPECT_EQ(d.GetCurrentFilter(), u"*.png");
        ASSERT_TRUE(WaitForRows(d, 1));
        EXPECT_TRUE(d.Control(20521)->isEnabled());
        ClickButton(d, 20521);
        EXPECT_EQ(EntryOfType(d.Bar(), PLACE_FAVORITE), -1);
        EXPECT_FALSE(d.Control(20520)->isEnabled());
        EXPECT_FALSE(d.Control(20521)->isEnabled());
        ClickButton(d, IDCANCEL);
    });
    RunDialog(kAttachTwitterPictureFilter, 0, [&](DrivenDialog& d) {
        EXPECT_EQ(EntryOfType(d.Bar(), PLACE_FAVORITE), -1);
        ClickButton(d, IDCANCEL);
    });
}

TEST_F(AttachmentDialogTest, AFavouriteWhoseFolderIsGoneGivesTheMessageAndStaysPut) {
    const QString gone = Path("home/gone");
    QDir().mkpath(gone);
    RunDialog(kAttachTwitterPictureFilter, 0, [&](DrivenDialog& d) {
        OpenFolder(d, gone);
        ClickButton(d, 20519);
        OpenFolder(d, pictures_);
        QDir(gone).removeRecursively();
        const int favorite = EntryOfType(d.Bar(), PLACE_FAVORITE);
        const ShownBox box = AnswerBoxDuring([&] { ClickPlace(d, favorite); });
        EXPECT_TRUE(box.shown);
        EXPECT_TRUE(box.text.contains(gone)) << box.text.toStdString();
        EXPECT_EQ(box.title, d.Control(IDOK)->window()->windowTitle());
        EXPECT_EQ(Q(d.GetFolderPath()), pictures_);
        EXPECT_EQ(d.Bar().GetCurSel(), -1);
        EXPECT_FALSE(d.Control(20521)->isEnabled());
        ClickButton(d, IDCANCEL);
    });
}

} // namespace

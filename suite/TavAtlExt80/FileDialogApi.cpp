// The exported behaviour of CTavFileDialog, the places bar and the folder tree: thin
// forwarding to the library's state objects.
#include "ControlAccess.h"
#include "DialogState.h"
#include "FileDialogState.h"
#include "FileListView.h"
#include "FocusShown.h"
#include "FrameworkTexts.h"
#include "HandleRegistry.h"
#include "ModalSessions.h"
#include "PlacesBar.h"
#include "ShellTree.h"

#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QInputDialog>

using namespace atlext;

namespace {

// Casts back the opaque pointer that InitFileDialogState set; nothing is checked, so every method
// below needs a call to Init before it and no ReleaseFileDialogState yet.
FileDialogState* State(void* impl) {
    return static_cast<FileDialogState*>(impl);
}

// A handle with no places bar gives null, and each bar method then falls back to its empty answer.
PlacesBar* Bar(HWND window) {
    return PlacesBar::In(WidgetOf(window));
}

// Null for any widget that is not a ShellTree, so the tree methods do nothing on such a handle.
ShellTree* Tree(HWND window) {
    return dynamic_cast<ShellTree*>(WidgetOf(window));
}

// Row of the registry path table passed to TavGetRegPath when InitFileDialog fills favoritesKey.
constexpr int kFavoritesRow = 4;

// A one-line question in the framework's modal style; false when cancelled.
bool AskText(QWidget* owner, const QString& label, QString& text) {
    // When a quit is already posted the question is never shown and counts as cancelled.
    if (QuitPosted()) {
        return false;
    }
    QInputDialog input(owner);
    input.setWindowTitle(owner ? owner->window()->windowTitle() : QString());
    input.setLabelText(label);
    input.setTextValue(text);
    input.setWindowModality(Qt::ApplicationModal);
    // A local loop, ended by finished, keeps control here until the question closes. The
    // ModalSession callback lets outside code end it early: it hides the dialog, exits the loop
    // and marks it aborted. An aborted question returns false even if its result reads Accepted.
    QEventLoop loop;
    QObject::connect(&input, &QDialog::finished, &loop, &QEventLoop::quit);
    bool aborted = false;
    const ModalSession session([&] {
        aborted = true;
        input.hide();
        loop.exit();
    });
    ShowWithFocusShown(&input);
    loop.exec(QEventLoop::DialogExec);
    if (aborted || input.result() != QDialog::Accepted) {
        return false;
    }
    // The caller's text is replaced only on acceptance; on cancel it keeps its old value.
    text = input.textValue();
    return true;
}

} // namespace

// ---- CTavFileDialog ------------------------------------------------------------------

void CTavFileDialog::InitFileDialogState(UINT templateId, BOOL openMode, const char16_t* defaultExt,
                                         const char16_t* fileName, DWORD flags,
                                         const char16_t* filter) {
    // The strings are converted to QString here; the new state is held in fileImpl_ until
    // ReleaseFileDialogState.
    fileImpl_ = new FileDialogState(this, templateId, openMode != FALSE, FromU16(defaultExt),
                                    FromU16(fileName), flags, FromU16(filter));
}

void CTavFileDialog::ReleaseFileDialogState() {
    // Resetting to null makes a second release delete nothing.
    delete State(fileImpl_);
    fileImpl_ = nullptr;
}

void CTavFileDialog::InitFileDialog() {
    FileDialogState* state = State(fileImpl_);
    // favoritesKey is filled only if SetRegPathTable ran before this; a null key from the table
    // becomes an empty string.
    if (!state->regPathRows.empty()) {
        const char16_t* key = TavGetRegPath(kFavoritesRow, state->regPathRows.data(),
                                            static_cast<int>(state->regPathRows.size()));
        state->favoritesKey = key ? key : u"";
    }
    state->Init();
}

void CTavFileDialog::EndFileDialog() {
    State(fileImpl_)->Close();
}

void CTavFileDialog::CheckFileName() {
    State(fileImpl_)->Check();
}

CTavStringW CTavFileDialog::GetPathName() const {
    const FileDialogState* state = State(fileImpl_);
    // First accepted path, or an empty string before anything is accepted.
    return state->accepted.empty() ? CTavStringW() : CTavStringW(state->accepted.front());
}

std::vector<std::u16string> CTavFileDialog::GetSelectedPaths() const {
    const FileDialogState* state = State(fileImpl_);
    // Once something is accepted its list wins; until then the checked paths are returned.
    return state->accepted.empty() ? state->checked : state->accepted;
}

std::u16string CTavFileDialog::GetFolderPath() const {
    return ToU16(State(fileImpl_)->folder);
}

BOOL CTavFileDialog::IsOpenMode() const {
    return State(fileImpl_)->openMode ? TRUE : FALSE;
}

int CTavFileDialog::GetSettingsNumber() const {
    return static_cast<int>(State(fileImpl_)->templateId);
}

void CTavFileDialog::SetRegPathTable(const _tagRegPathInfo* table, int rowCount) {
    // A negative row count is taken as zero; the rows are copied into the state's vector.
    State(fileImpl_)->regPathRows.assign(table, table + std::max(rowCount, 0));
}

void CTavFileDialog::SetFolderHistory(CTavRecentList* folders) {
    // Only the pointer is stored.
    State(fileImpl_)->folderHistory = folders;
}

BOOL CTavFileDialog::BrowseToFolder(const char16_t* folder) {
    return State(fileImpl_)->Browse(FromU16(folder)) ? TRUE : FALSE;
}

void CTavFileDialog::RequestFolder(const char16_t* folder, int fromId, int placeEntry) {
    State(fileImpl_)->Request(FromU16(folder), fromId, placeEntry);
}

void CTavFileDialog::ShowFolderError(const char16_t* folder) {
    FileDialogState* state = State(fileImpl_);
    state->ShowMessage(Substitute(FrameworkText(kFolderErrorText), FromU16(folder)));
}

void CTavFileDialog::SyncControlsWithFolder() {
    State(fileImpl_)->SyncControls();
}

void CTavFileDialog::OnHistoryFolder() {
    State(fileImpl_)->Back();
}

void CTavFileDialog::OnUpFolder() {
    FileDialogState* state = State(fileImpl_);
    QDir parent(state->folder);
    // cdUp fails at a root, and then nothing is requested; the up button's id is given as the
    // source, with -1 for no places entry.
    if (parent.cdUp()) {
        state->Request(parent.absolutePath(), IDC_FD_UP, -1);
    }
}

void CTavFileDialog::OnNewFolder() {
    State(fileImpl_)->NewFolder();
}

void CTavFileDialog::OnFileNameEditChange() {
    FileDialogState* state = State(fileImpl_);
    // Only in open mode does OK follow the name box, enabled while it holds text; save mode leaves
    // OK alone.
    if (state->openMode) {
        CHDCWnd::FromHandle(GetHDlgItem(IDOK))
            ->EnableWindow(m_fileName.GetWindowTextLength() > 0 ? TRUE : FALSE);
    }
}

void CTavFileDialog::OnFileNameSelChange() {
    // A pick from the name box's list is handled like typing in it.
    OnFileNameEditChange();
}

void CTavFileDialog::OnFileTypeSelChange() {
    // Built as a CDN_TYPECHANGE record and sent through the dialog's Dispatch, so it reaches the
    // message map like any other notification. HandleFileDialogMessage answers that code with
    // ApplyTypeBox.
    NMHDR record{GetHDlgItem(IDC_FD_FILETYPE), IDC_FD_FILETYPE, CDN_TYPECHANGE};
    State(fileImpl_)->Dialog()->Dispatch(WM_NOTIFY, IDC_FD_FILETYPE,
                                         reinterpret_cast<LPARAM>(&record));
}

void CTavFileDialog::OnViewLargeIcon() {
    State(fileImpl_)->SetViewType(LV_VIEW_LARGEICON);
}

void CTavFileDialog::OnViewIcon() {
    State(fileImpl_)->SetViewType(LV_VIEW_ICON);
}

void CTavFileDialog::OnViewList() {
    State(fileImpl_)->SetViewType(LV_VIEW_LIST);
}

void CTavFileDialog::OnViewDetail() {
    State(fileImpl_)->SetViewType(LV_VIEW_DETAILS);
}

int CTavFileDialog::GetListViewType() const {
    const FileDialogState* state = State(fileImpl_);
    // Without a list view the details view is reported.
    return state->list ? state->list->ViewType() : LV_VIEW_DETAILS;
}

void CTavFileDialog::ResortList() {
    if (FileListView* list = State(fileImpl_)->list) {
        list->Resort();
    }
}

void CTavFileDialog::EnsureSelectionVisible() {
    if (FileListView* list = State(fileImpl_)->list) {
        list->EnsureSelectionVisible();
    }
}

std::u16string CTavFileDialog::GetCurrentFilter() const {
    // The active patterns joined with ';': "*.txt" and "*.log" give "*.txt;*.log".
    return ToU16(State(fileImpl_)->ActivePatterns().join(QLatin1Char(';')));
}

BOOL CTavFileDialog::SetCurrentFilter(const char16_t* patterns) {
    return State(fileImpl_)->SelectFilter(FromU16(patterns)) ? TRUE : FALSE;
}

BOOL CTavFileDialog::GetListItemPath(int item, std::u16string& path, BOOL& isFolder) const {
    const FileDialogState* state = State(fileImpl_);
    QString found;
    bool folder = false;
    // FALSE leaves path and isFolder untouched when there is no list or the row has no path.
    if (!state->list || !state->list->RowPath(item, found, folder)) {
        return FALSE;
    }
    path = ToU16(found);
    isFolder = folder ? TRUE : FALSE;
    return TRUE;
}

BOOL CTavFileDialog::GetDlgItemRect(int id, RECT* rect) const {
    const FileDialogState* state = State(fileImpl_);
    const QWidget* control = state->Control(id);
    if (!control || !rect) {
        return FALSE;
    }
    // The rect is in the dialog window's coordinates: a control at (10,20) in the window, 80 by
    // 24, gives {10,20,90,44}.
    const QPoint origin = control->mapTo(state->Window(), QPoint(0, 0));
    *rect =
        RECT{origin.x(), origin.y(), origin.x() + control->width(), origin.y() + control->height()};
    return TRUE;
}

BOOL CTavFileDialog::SetDlgItemRect(int id, const RECT& rect) {
    const FileDialogState* state = State(fileImpl_);
    QWidget* control = state->Control(id);
    if (!control) {
        return FALSE;
    }
    QWidget* parent = control->parentWidget();
    // The inverse of GetDlgItemRect: the corner is mapped from window coordinates into the
    // parent's, since setGeometry is relative to the parent; the size comes from right-left and
    // bottom-top.
    control->setGeometry(QRect(parent->mapFrom(state->Window(), QPoint(rect.left, rect.top)),
                               QSize(rect.right - rect.left, rect.bottom - rect.top)));
    return TRUE;
}

int CTavFileDialog::GetReferencePosition() const {
    return State(fileImpl_)->referencePosition;
}

void CTavFileDialog::AddResizeItem(int id, int moveX, int moveY, int growX, int growY) {
    // The four numbers become the rule's move and grow values; its last two members start empty,
    // and StartRule registers the rule for the id.
    State(fileImpl_)->StartRule(id, ResizeRule{moveX, moveY, growX, growY, {}, {}});
}

void CTavFileDialog::RemoveResizeItem(int id) {
    // Erasing an id without a rule does nothing.
    State(fileImpl_)->resizeRules.erase(id);
}

BOOL CTavFileDialog::HandleFileDialogMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                             LRESULT& result) {
    FileDialogState* state = State(fileImpl_);
    // result stays 0 unless a branch sets it; TRUE means the message was handled here.
    result = 0;
    if (message == WM_COMMAND) {
        // The id is the low word of wParam and the code the high word: 0x00010005 gives id 5, code
        // 1.
        const int id = LOWORD(wParam);
        const WORD code = HIWORD(wParam);
        if (id == IDC_FD_BACK && code == BN_CLICKED) {
            OnHistoryFolder();
        } else if (id == IDC_FD_UP && code == BN_CLICKED) {
            OnUpFolder();
        } else if (id == IDC_FD_NEWFOLDER && code == BN_CLICKED) {
            OnNewFolder();
        } else if (id == IDC_FD_VIEWMENU && code == BN_CLICKED) {
            OnViewMenu();
        } else if (id == IDC_FD_FILENAME && code == CBN_EDITCHANGE) {
            OnFileNameEditChange();
        } else if (id == IDC_FD_FILENAME && code == CBN_SELCHANGE) {
            OnFileNameSelChange();
        } else if (id == IDC_FD_FILETYPE && code == CBN_SELCHANGE) {
            OnFileTypeSelChange();
        } else {
            // Any other id and code pair returns FALSE, so the caller goes on with its own
            // handling.
            return FALSE;
        }
        return TRUE;
    }
    if (message != WM_NOTIFY) {
        return FALSE;
    }
    // lParam is read as an NMHDR, and its code picks which wider record the same pointer is cast
    // to.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    switch (header->code) {
    case CDN_FOLDERCHANGE:
        // OnFolderChange's answer goes back to the sender through result.
        result = OnFolderChange(reinterpret_cast<const NMFOLDERCHANGE*>(lParam));
        return TRUE;
    case CDN_SELCHANGE:
        OnFileNameChange();
        return TRUE;
    case CDN_FILEOK:
        state->AcceptChecked();
        return TRUE;
    case CDN_TYPECHANGE:
        state->ApplyTypeBox();
        return TRUE;
    case LVN_ITEMCHANGED:
        // Item changes from other list views are left to the caller; only the file list fills the
        // name from a row.
        if (header->idFrom != IDC_FD_LIST) {
            return FALSE;
        }
        state->FillNameFromRow(*reinterpret_cast<const NMLISTVIEW*>(lParam));
        return TRUE;
    default:
        return FALSE;
    }
}

// ---- CTavShellCmdBarCtrl -------------------------------------------------------------

void CTavShellCmdBarCtrl::EnableWebDAV(BOOL) {}

void CTavShellCmdBarCtrl::SetRecentFolder(const char16_t* folder) {
    if (PlacesBar* bar = Bar(m_hWnd)) {
        bar->SetRecentFolder(FromU16(folder));
    }
}

void CTavShellCmdBarCtrl::SetLargeIcons(BOOL large) {
    if (PlacesBar* bar = Bar(m_hWnd)) {
        bar->SetLargeIcons(large != FALSE);
    }
}

BOOL CTavShellCmdBarCtrl::IsLargeIcons() const {
    const PlacesBar* bar = Bar(m_hWnd);
    // Without a bar, large icons are reported.
    return !bar || bar->LargeIcons() ? TRUE : FALSE;
}

int CTavShellCmdBarCtrl::GetCount() const {
    const PlacesBar* bar = Bar(m_hWnd);
    return bar ? bar->Count() : 0;
}

int CTavShellCmdBarCtrl::GetCurSel() const {
    const PlacesBar* bar = Bar(m_hWnd);
    // -1 when the handle has no bar.
    return bar ? bar->Selected() : -1;
}

void CTavShellCmdBarCtrl::SetCurSel(int entry) {
    if (PlacesBar* bar = Bar(m_hWnd)) {
        bar->Select(entry);
    }
}

int CTavShellCmdBarCtrl::GetEntryType(int entry) const {
    const PlacesBar* bar = Bar(m_hWnd);
    const Place* place = bar ? bar->At(entry) : nullptr;
    return place ? place->type : 0;
}

std::u16string CTavShellCmdBarCtrl::GetEntryName(int entry) const {
    const PlacesBar* bar = Bar(m_hWnd);
    const Place* place = bar ? bar->At(entry) : nullptr;
    return place ? ToU16(place->name) : std::u16string();
}

std::u16string CTavShellCmdBarCtrl::GetEntryPath(int entry) const {
    const PlacesBar* bar = Bar(m_hWnd);
    const Place* place = bar ? bar->At(entry) : nullptr;
    return place ? ToU16(place->path) : std::u16string();
}

std::u16string CTavShellCmdBarCtrl::GetEntryFilter(int entry) const {
    const PlacesBar* bar = Bar(m_hWnd);
    const Place* place = bar ? bar->At(entry) : nullptr;
    return place ? ToU16(place->filter) : std::u16string();
}

void CTavShellCmdBarCtrl::SetEntryPath(int entry, const char16_t* path) {
    if (PlacesBar* bar = Bar(m_hWnd)) {
        bar->SetPath(entry, FromU16(path));
    }
}

int CTavShellCmdBarCtrl::SelectEntryOfFolder(const char16_t* folder) {
    PlacesBar* bar = Bar(m_hWnd);
    return bar ? bar->SelectFolder(FromU16(folder)) : -1;
}

BOOL CTavShellCmdBarCtrl::AddFavorite(const char16_t* folder, const char16_t* filter) {
    PlacesBar* bar = Bar(m_hWnd);
    return bar && bar->AddFavorite(FromU16(folder), FromU16(filter)) ? TRUE : FALSE;
}

BOOL CTavShellCmdBarCtrl::EditFavorite(int entry) {
    PlacesBar* bar = Bar(m_hWnd);
    const Place* place = bar ? bar->At(entry) : nullptr;
    // Only favorite entries can be renamed. The question starts with the current name, and a
    // cancel returns FALSE without renaming.
    if (!place || place->type != PLACE_FAVORITE) {
        return FALSE;
    }
    QString name = place->name;
    if (!AskText(bar, FrameworkText(kFavoriteNameText), name)) {
        return FALSE;
    }
    return bar->RenameFavorite(entry, name) ? TRUE : FALSE;
}

BOOL CTavShellCmdBarCtrl::DeleteFavorite(int entry) {
    PlacesBar* bar = Bar(m_hWnd);
    return bar && bar->DeleteFavorite(entry) ? TRUE : FALSE;
}

void CTavShellCmdBarCtrl::OnSelChanged() {
    if (PlacesBar* bar = Bar(m_hWnd)) {
        bar->ShowSelection();
    }
}

// ---- CTavShellTreeCtrl ---------------------------------------------------------------

BOOL CTavShellTreeCtrl::Create(HWND dialog, const RECT& rect, UINT id, DWORD style) {
    const WindowEntry* entry = FindWindow(dialog);
    // The handle must be registered with a dialog state and carry control id 0; otherwise no tree
    // is made and FALSE is returned.
    if (!entry || !entry->dialog || entry->controlId != 0) {
        return FALSE;
    }
    auto* tree = new ShellTree(entry->widget);
    // Named by its id, as the controls loaded from the template are.
    tree->setObjectName(QString::number(id));
    tree->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    tree->setRootIsDecorated((style & TVS_LINESATROOT) != 0);
    // WS_TABSTOP lets Tab reach the tree; without it the tree takes focus only on a click.
    tree->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    tree->setFrameShape(QFrame::NoFrame);
    DialogState* owner = entry->dialog;
    // In a file dialog the tree is watched together with the file area.
    if (FileDialogState* state = FileStateOfDialog(owner)) {
        state->WatchFileArea(tree);
    }
    // The file state is looked up when a folder is chosen instead of being captured now; without
    // one the choice does nothing. The tree's id is passed as the source, with -1 for no places
    // entry.
    tree->onChosen = [owner, id](const QString& folder) {
        if (FileDialogState* state = FileStateOfDialog(owner)) {
            state->Request(folder, static_cast<int>(id), -1);
        }
    };
    // AddControl registers the tree under the id and returns the handle kept in m_hWnd; visibility
    // is applied after that.
    m_hWnd = owner->AddControl(static_cast<int>(id), tree);
    tree->setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

void CTavShellTreeCtrl::ModifyStyleEx(DWORD remove, DWORD add) {
    ShellTree* tree = Tree(m_hWnd);
    if (!tree) {
        return;
    }
    // When both masks name WS_EX_CLIENTEDGE, adding wins over removing.
    if (add & WS_EX_CLIENTEDGE) {
        tree->setFrameShape(QFrame::StyledPanel);
    } else if (remove & WS_EX_CLIENTEDGE) {
        tree->setFrameShape(QFrame::NoFrame);
    }
}

void CTavShellTreeCtrl::FillFromFolder(const char16_t* folder) {
    if (ShellTree* tree = Tree(m_hWnd)) {
        tree->ShowFolder(FromU16(folder));
    }
}

std::u16string CTavShellTreeCtrl::GetSelectedFolder() const {
    const ShellTree* tree = Tree(m_hWnd);
    return tree ? ToU16(tree->SelectedFolder()) : std::u16string();
}

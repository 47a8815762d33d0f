/*
 * Implements a file dialog for picking attachments, built on the framework's file dialog. It adds
 * recent-folder and recent-file lists, a places bar with favourites, and three layouts of the file
 * area: the list alone, a folder tree beside the list, or an alternative view shown in place of
 * both. DoDataExchange creates and loads the recent lists on the first fill. OnInitDialog creates
 * the hidden tree and applies the layout and places-bar icon size read from the registry, and
 * OnDestroy writes both back. treePaneShown_, altViewShown_ and keepSavedAlternativeView_ carry
 * the layout between the view menu, folder changes and those two steps.
 */
#include "AttachmentFileDialog.h"

#include "DialogPreFilter.h"
#include "HelpPaths.h"
#include "ModuleRecord.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr UINT kTemplate = 431;
constexpr DWORD kFlags = 6;
// These are the most entries the recent-folder and recent-file lists keep.
constexpr int kFolderRecentMax = 4;
constexpr int kFileRecentMax = 20;
// These are registry value names: the layout is stored under the numbered settings key (row 1) and
// the places-bar icon size under the dialog key (row 0).
constexpr char16_t kViewTypeValue[] = u"ViewTypeEx";
constexpr char16_t kIconTypeValue[] = u"IconTypeEx";
// The favourite buttons' bitmaps in the framework's module, drawn without this colour.
constexpr UINT kAddFavoriteBitmap = 20511;
constexpr UINT kEditFavoriteBitmap = 20512;
constexpr UINT kDeleteFavoriteBitmap = 20513;
constexpr COLORREF kBitmapTransparentColor = 0xC0C0C0;

// Key patterns by row: the dialog key, its numbered settings key, the recent-path and recent-file
// lists under that, then favourites. AttachmentSettingsKey fills in %08d.
constexpr _tagRegPathInfo kSettingsRows[] = {
    {0, u"Software\\TAV\\TavTwitter\\8.0\\FileDialog"},
    {1, u"Software\\TAV\\TavTwitter\\8.0\\FileDialog\\Settings\\%08d"},
    {2, u"Software\\TAV\\TavTwitter\\8.0\\FileDialog\\Settings\\%08d\\Path MRU"},
    {3, u"Software\\TAV\\TavTwitter\\8.0\\FileDialog\\Settings\\%08d\\File MRU"},
    {4, u"Software\\TAV\\TavTwitter\\8.0\\FileDialog\\Favorites"},
};
// This must equal the number of rows in kSettingsRows, since both the framework and TavGetRegPath
// are given the two together.
constexpr int kSettingsRowCount = 5;

// A recent-folder candidate: flag 0 marks a row that is used, folder is its path pattern, and
// cached holds the absolute path once it has been resolved.
struct RecentFolderEntry {
    int flag;
    const char16_t* folder;
    char16_t cached[kMaxPathUnits];
};

// Static storage keeps the cached path for later dialogs in the same process.
RecentFolderEntry recentFolderEntries[] = {{0, u"${UserData}\\Office\\Recent\\", {}}};

// First row with flag 0 among the first `rows`: its cached path, else resolved now.
std::u16string ResolveRecentFolder(RecentFolderEntry* entries, int rows) {
    for (int row = 0; row < rows; ++row) {
        RecentFolderEntry& entry = entries[row];
        if (entry.flag != 0) {
            continue;
        }
        if (entry.cached[0] == u'\0' &&
            !TavPathToAbsolute(entry.folder, entry.cached, kMaxPathUnits)) {
            // Clearing the first unit after a failed conversion makes the result empty and lets a
            // later call try again.
            entry.cached[0] = u'\0';
        }
        return entry.cached;
    }
    return {};
}

// The folder part of a path, separator included ("/a/b/" of "/a/b/c.png").
std::u16string FolderOf(const std::u16string& path) {
    // Only '/' counts as a separator, so a path without one gives an empty folder.
    const size_t slash = path.find_last_of(u'/');
    return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1);
}

} // namespace

// Builds the view menu's state. Each of the four list styles is checked when it equals
// listViewType, and the tree pane and alternative view follow their flags. Large icons and the
// alternative view are enabled only on the network disk; the rest are always enabled.
std::vector<ViewMenuItemState> ViewMenuStates(int listViewType, bool treePaneShown,
                                              bool altViewShown, int folderType) {
    const bool networkDisk = folderType == FOLDER_TYPE_NETWORK_DISK;
    return {
        {kViewLargeIcons, listViewType == LV_VIEW_LARGEICON, networkDisk},
        {kViewIcons, listViewType == LV_VIEW_ICON, true},
        {kViewList, listViewType == LV_VIEW_LIST, true},
        {kViewDetails, listViewType == LV_VIEW_DETAILS, true},
        {kViewTreePane, treePaneShown, true},
        {kViewAlternative, altViewShown, networkDisk},
    };
}

TreeAndListPlaces SplitFileArea(const RECT& fileArea, int referencePosition, int treeWidth,
                                int gap) {
    // The split moves right by half the space between the reference position and the area's right
    // edge, and never left. For example, area 0..600, reference 400, tree 150 and gap 4 give extra
    // 100, so the tree spans 0..246 and the list 254..600.
    const int extra = std::max(0, (fileArea.right - referencePosition) * 50 / 100);
    TreeAndListPlaces places{};
    places.list = {fileArea.left + treeWidth + gap + extra, fileArea.top, fileArea.right,
                   fileArea.bottom};
    places.tree = {fileArea.left, fileArea.top, fileArea.left + treeWidth + extra - gap,
                   fileArea.bottom};
    return places;
}

std::u16string RecentFolderPath() {
    // Only the table's single row is looked at.
    return ResolveRecentFolder(recentFolderEntries, 1);
}

std::u16string AttachmentSettingsKey(int row, int settingsNumber) {
    const char16_t* pattern = TavGetRegPath(row, kSettingsRows, kSettingsRowCount);
    // A null pattern gives an empty key.
    std::u16string key = pattern ? pattern : u"";
    // The first %08d becomes the settings number padded to eight digits; for example, 7 gives
    // 00000007.
    const size_t placeholder = key.find(u"%08d");
    if (placeholder != std::u16string::npos) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%08d", settingsNumber);
        key.replace(placeholder, 4,
                    std::u16string(digits, digits + std::char_traits<char>::length(digits)));
    }
    return key;
}

AttachmentFileDialog::AttachmentFileDialog(UINT filterId, UINT titleId)
    : CTavFileDialog(ResourceInstance(), kTemplate, TRUE, nullptr, nullptr, kFlags,
                     TavLoadResourceString(ResourceInstance(), filterId).c_str(), 0),
      titleId_(titleId) {
    // The framework is given the same key table that SettingsKey reads through TavGetRegPath.
    SetRegPathTable(kSettingsRows, kSettingsRowCount);
}

// Keys depend on the settings number the framework reports, so each numbered setting has its own
// layout and recent lists.
std::u16string AttachmentFileDialog::SettingsKey(int row) const {
    return AttachmentSettingsKey(row, GetSettingsNumber());
}

GUID AttachmentFileDialog::GetDialogClassId() {
    return GUID{0xBFEBC1D6, 0xBB0A, 0x4A3B, {0x88, 0xA6, 0x1F, 0xCB, 0x32, 0x3C, 0xC9, 0xFF}};
}

const char16_t* AttachmentFileDialog::GetHelpBasePath() {
    return HelpFilePath().c_str();
}

const char16_t* AttachmentFileDialog::GetContextHelpPath() {
    return ContextHelpPath().c_str();
}

void AttachmentFileDialog::DoDataExchange(CDataExchange* pDX) {
    if (!pDX->m_bSaveAndValidate) {
        // The lists are created only on the first fill, so later fills neither reload nor replace
        // them. The folder list also serves as the dialog's folder history.
        if (!folderRecent_) {
            folderRecent_ = std::make_unique<CTavRecentList>(SettingsKey(2).c_str(), u"path%d",
                                                             kFolderRecentMax);
            folderRecent_->Load();
            SetFolderHistory(folderRecent_.get());
        }
        if (!fileRecent_) {
            fileRecent_ =
                std::make_unique<CTavRecentList>(SettingsKey(3).c_str(), u"file%d", kFileRecentMax);
            fileRecent_->Load();
        }
    }
    CTavFileDialog::DoDataExchange(pDX);
    // These three ids are the favourite buttons; the resize rules and the command handler below
    // use the same ids.
    DDX_Control(pDX, 20519, addFavorite_);
    DDX_Control(pDX, 20520, editFavorite_);
    DDX_Control(pDX, 20521, deleteFavorite_);
    DDX_Control(pDX, IDC_FD_PLACES, placesBar_);
}

BOOL AttachmentFileDialog::OnInitDialog() {
    CTavFileDialog::OnInitDialog();
    LoadFavoriteBitmaps();

    // The list's rectangle becomes the remembered file area. The tree is created over it without
    // WS_VISIBLE and is only placed and shown by ShowTreeAndList.
    GetDlgItemRect(IDC_FD_LIST, &fileArea_);
    tree_.Create(GetHWnd(), fileArea_, IDC_FD_TREE,
                 WS_CHILD | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                     TVS_SHOWSELALWAYS | TVS_DISABLEDRAGDROP);
    tree_.ModifyStyleEx(0, WS_EX_CLIENTEDGE);

    // This runs after the tree exists, because the tree-pane layout fills and places it.
    ApplySavedView();

    placesBar_.EnableWebDAV(FALSE);
    const std::u16string recent = RecentFolderPath();
    // The places bar gets a recent-folder entry only when the path resolved.
    if (!recent.empty()) {
        TavPathCreate(recent.c_str());
        placesBar_.SetRecentFolder(recent.c_str());
    }
    // Selects the places entry for the starting folder; the edit and delete favourite buttons then
    // follow that entry.
    placesBar_.SelectEntryOfFolder(GetFolderPath().c_str());
    EnableFavoriteButtons();

    if (IsOpenMode()) {
        // In open mode, OK starts enabled only when a file name is already present.
        CHDCWnd::FromHandle(GetHDlgItem(IDOK))
            ->EnableWindow(m_fileName.GetWindowTextLength() > 0 ? TRUE : FALSE);
    }
    if (titleId_ != 0) {
        CHDCWnd::FromHandle(GetHWnd())->SetWindowTextW(
            TavLoadResourceString(GetResourceModule(), titleId_).c_str());
        // Only the picture-insert title also relabels the OK button.
        if (titleId_ == kAttachInsertPictureTitle) {
            CHDCWnd::FromHandle(GetHDlgItem(IDOK))
                ->SetWindowTextW(
                    TavLoadResourceString(GetResourceModule(), kAttachInsertCaption).c_str());
        }
    }
    // As in every file dialog, the user can type a name at once.
    m_fileName.SetFocus();
    // FALSE because focus was set here; returning TRUE would let the system move it to the first
    // control.
    return FALSE;
}

void AttachmentFileDialog::LoadFavoriteBitmaps() {
    const HINSTANCE framework = TavGetAtlExtModuleResourceInstance();
    addFavorite_.LoadBitMap(framework, kAddFavoriteBitmap, kBitmapTransparentColor);
    editFavorite_.LoadBitMap(framework, kEditFavoriteBitmap, kBitmapTransparentColor);
    deleteFavorite_.LoadBitMap(framework, kDeleteFavoriteBitmap, kBitmapTransparentColor);
}

void AttachmentFileDialog::ApplySavedView() {
    CTavRegistry settings(SettingsKey(1).c_str(), HKEY_CURRENT_USER, 0);
    DWORD viewType = kViewTypePlain;
    // A missing value leaves the plain list layout.
    if (settings.GetDwordValue(nullptr, kViewTypeValue, viewType)) {
        if (viewType == kViewTypeTreePane) {
            treePaneShown_ = true;
            altViewShown_ = false;
            ShowTreeAndList();
        } else if (viewType == kViewTypeAlternative &&
                   GetFolderType(GetFolderPath().c_str()) != FOLDER_TYPE_NETWORK_DISK) {
            // Outside the network disk the alternative view would leave the area empty; the
            // choice stays saved for a dialog that opens there, unless the user changes views.
            keepSavedAlternativeView_ = true;
        } else if (viewType == kViewTypeAlternative) {
            altViewShown_ = true;
            treePaneShown_ = false;
            // The file area is remembered before list and tree are hidden, so turning the view off
            // can put the list back there.
            RememberFileArea();
            HideListAndTree();
        }
    }
    CTavRegistry dialogKey(SettingsKey(0).c_str(), HKEY_CURRENT_USER, 0);
    DWORD iconType = 0;
    if (dialogKey.GetDwordValue(nullptr, kIconTypeValue, iconType)) {
        // A stored 0 means large icons; OnDestroy writes the same encoding.
        placesBar_.SetLargeIcons(iconType == 0 ? TRUE : FALSE);
    }
}

void AttachmentFileDialog::OnDestroy() {
    CTavFileDialog::OnDestroy();
    // Write failures leave the previous settings; nothing to tell the user.
    CTavRegistry settings(SettingsKey(1).c_str(), HKEY_CURRENT_USER, 0);
    // The tree pane takes priority. Otherwise the alternative view is saved when it is shown, or
    // when a saved one was kept while the dialog was outside the network disk.
    settings.WriteDwordValue(nullptr, kViewTypeValue,
                             treePaneShown_                               ? kViewTypeTreePane
                             : altViewShown_ || keepSavedAlternativeView_ ? kViewTypeAlternative
                                                                          : kViewTypePlain);
    CTavRegistry dialogKey(SettingsKey(0).c_str(), HKEY_CURRENT_USER, 0);
    dialogKey.WriteDwordValue(nullptr, kIconTypeValue, placesBar_.IsLargeIcons() ? 0 : 1);
}

void AttachmentFileDialog::RegisterResizeItems() {
    // moveX and moveY give the share (0, 50 or 100) of the dialog's change in size by which a
    // control moves; growX and growY give the share by which it grows.
    struct Rule {
        int id, moveX, moveY, growX, growY;
    };
    // OK and Cancel sit beside the file name and type boxes, so they move down with them.
    static constexpr Rule kRules[] = {
        {IDC_FD_VIEWMENU, 100, 0, 0, 0},
        {IDC_FD_HOME, 100, 0, 0, 0},
        {IDC_FD_BACK, 100, 0, 0, 0},
        {IDC_FD_UP, 100, 0, 0, 0},
        {IDC_FD_NEWFOLDER, 100, 0, 0, 0},
        {IDOK, 100, 100, 0, 0},
        {IDCANCEL, 100, 100, 0, 0},
        {IDC_FD_PLACES, 0, 0, 0, 100},
        {20519, 0, 100, 0, 0},
        {20520, 0, 100, 0, 0},
        {20521, 0, 100, 0, 0},
        {IDC_FD_LOOKIN, 0, 0, 100, 0},
        {IDC_FD_LIST, 0, 0, 100, 100},
        {20516, 0, 100, 100, 0},
        {20517, 0, 100, 100, 0},
        {IDC_FD_FILENAME, 0, 100, 100, 0},
        {IDC_FD_FILETYPE, 0, 100, 100, 0},
    };
    for (const Rule& rule : kRules) {
        AddResizeItem(rule.id, rule.moveX, rule.moveY, rule.growX, rule.growY);
    }
}

void AttachmentFileDialog::RememberFileArea() {
    RECT area{};
    // The area becomes the union of whichever of list, tree and alternative view are visible and
    // have a rectangle. If none qualifies, fileArea_ keeps its previous value.
    for (int id : {IDC_FD_LIST, IDC_FD_TREE, IDC_FD_ALTVIEW}) {
        RECT rect{};
        if (!CHDCWnd::FromHandle(GetHDlgItem(id))->IsWindowVisible() ||
            !GetDlgItemRect(id, &rect)) {
            continue;
        }
        // An empty area means no rectangle has been taken yet.
        if (area.right <= area.left) {
            area = rect;
        } else {
            area = {std::min(area.left, rect.left), std::min(area.top, rect.top),
                    std::max(area.right, rect.right), std::max(area.bottom, rect.bottom)};
        }
    }
    if (area.right > area.left && area.bottom > area.top) {
        fileArea_ = area;
    }
}

void AttachmentFileDialog::HideListAndTree() {
    ShowWindow(GetHDlgItem(IDC_FD_TREE), SW_HIDE);
    ShowWindow(GetHDlgItem(IDC_FD_LIST), SW_HIDE);
    // Their resize rules are removed as well, so hidden controls are not moved on resize; the Show
    // functions add the rules for list and tree again.
    for (int id : {IDC_FD_TREE, IDC_FD_LIST, IDC_FD_ALTVIEW}) {
        RemoveResizeItem(id);
    }
}

void AttachmentFileDialog::ShowTreeAndList() {
    // The tree is filled from the folder that is open before it is placed.
    tree_.FillFromFolder(GetFolderPath().c_str());
    const TreeAndListPlaces places =
        SplitFileArea(fileArea_, GetReferencePosition(), treeWidth_, gap_);
    SetDlgItemRect(IDC_FD_LIST, places.list);
    SetDlgItemRect(IDC_FD_TREE, places.tree);
    ShowWindow(GetHDlgItem(IDC_FD_TREE), SW_SHOW);
    ShowWindow(GetHDlgItem(IDC_FD_LIST), SW_SHOW);
    // Tree and list each get half of the width change, and the list's left edge moves by the half
    // the tree grows.
    AddResizeItem(IDC_FD_TREE, 0, 0, 50, 100);
    AddResizeItem(IDC_FD_LIST, 50, 0, 50, 100);
    ResortList();
    EnsureSelectionVisible();
}

// The list takes the whole remembered area again and all of its growth.
void AttachmentFileDialog::ShowListOnly() {
    SetDlgItemRect(IDC_FD_LIST, fileArea_);
    ShowWindow(GetHDlgItem(IDC_FD_LIST), SW_SHOW);
    AddResizeItem(IDC_FD_LIST, 0, 0, 100, 100);
    ResortList();
}

void AttachmentFileDialog::ApplyViewFlags() {
    // Every layout change remembers, hides and then shows, so the remembered area covers whatever
    // was visible before.
    RememberFileArea();
    HideListAndTree();
    if (treePaneShown_) {
        ShowTreeAndList();
    } else {
        ShowListOnly();
    }
}

void AttachmentFileDialog::OnViewCommand(UINT id) {
    switch (id) {
    case kViewLargeIcons:
        OnViewLargeIcon();
        break;
    case kViewIcons:
        OnViewIcon();
        break;
    case kViewList:
        OnViewList();
        break;
    case kViewDetails:
        OnViewDetail();
        break;
    case kViewTreePane:
        // Any explicit choice of tree or alternative view drops the kept saved alternative view.
        keepSavedAlternativeView_ = false;
        // Turning the tree on turns the alternative view off. ApplyViewFlags then lays out either
        // tree and list or the list alone.
        treePaneShown_ = !treePaneShown_;
        if (treePaneShown_) {
            altViewShown_ = false;
        }
        ApplyViewFlags();
        break;
    case kViewAlternative:
        keepSavedAlternativeView_ = false;
        altViewShown_ = !altViewShown_;
        if (altViewShown_) {
            // With the alternative view on, the tree pane goes off and list and tree are hidden,
            // leaving the area to that view.
            treePaneShown_ = false;
            RememberFileArea();
            HideListAndTree();
        } else {
            // Switching it off brings the list back rather than leaving the area empty.
            ApplyViewFlags();
        }
        break;
    default:
        break;
    }
}

void AttachmentFileDialog::OnViewMenu() {
    const HMENU menu = TavLoadMenu(GetResourceModule(), kViewMenu);
    const HMENU popup = GetSubMenu(menu, 0);
    // Without a popup, the loaded menu is freed and nothing is shown.
    if (popup == 0) {
        DestroyMenu(menu);
        return;
    }
    for (const ViewMenuItemState& item :
         ViewMenuStates(GetListViewType(), treePaneShown_, altViewShown_,
                        GetFolderType(GetFolderPath().c_str()))) {
        // The four list styles form a radio group, so only the matching one gets the radio mark;
        // the tree and alternative items get plain check marks.
        if (item.id >= kViewLargeIcons && item.id <= kViewDetails) {
            if (item.checked) {
                CheckMenuRadioItem(popup, kViewLargeIcons, kViewDetails, item.id, MF_BYCOMMAND);
            }
        } else {
            CheckMenuItem(popup, item.id, item.checked ? MF_CHECKED : MF_UNCHECKED);
        }
        EnableMenuItem(popup, item.id, item.enabled ? MF_ENABLED : MF_GRAYED);
    }
    RECT button{};
    GetWindowRect(GetHDlgItem(IDC_FD_VIEWMENU), &button);
    // With TPM_RETURNCMD the chosen id is returned rather than posted; it is 0 when the menu is
    // dismissed, which OnViewCommand ignores.
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(
        popup, TPM_LEFTALIGN | TPM_RETURNCMD, button.left, button.bottom, 0, GetHWnd(), nullptr));
    // The menu is destroyed before the command runs, since only the id is needed.
    DestroyMenu(menu);
    OnViewCommand(chosen);
}

void AttachmentFileDialog::EnableFavoriteButtons() {
    // Edit and delete apply only while a favourite entry is selected.
    const BOOL favorite =
        placesBar_.GetEntryType(placesBar_.GetCurSel()) == PLACE_FAVORITE ? TRUE : FALSE;
    editFavorite_.EnableWindow(favorite);
    deleteFavorite_.EnableWindow(favorite);
}

BOOL AttachmentFileDialog::OnFolderChange(const NMFOLDERCHANGE* change) {
    // A null path becomes an empty target, which is refused below as a folder error.
    std::u16string target = change->path ? change->path : u"";
    // For a places entry, the entry's own path replaces the notified one.
    if (change->hdr.idFrom == IDC_FD_PLACES && change->placeEntry >= 0) {
        const int entry = change->placeEntry;
        target = placesBar_.GetEntryPath(entry);
        switch (placesBar_.GetEntryType(entry)) {
        case PLACE_NETWORK_DISK: {
            // For the network disk, the target becomes the reported drive plus "/", written back
            // to the entry. If either call fails, the target stays empty and the change is refused
            // below.
            char16_t drive[kMaxPathUnits] = {};
            target.clear();
            if (CVandoDisk::Execute() && GetVandoDiskDrive(drive, kMaxPathUnits - 1)) {
                target = std::u16string(drive) + u"/";
                placesBar_.SetEntryPath(entry, target.c_str());
            }
            break;
        }
        case PLACE_FOLDER:
        case PLACE_DESKTOP:
        case PLACE_DOCUMENTS:
            break;
        default: {
            // Other entry types, such as favourites, may carry a file filter, which is applied
            // when it is not empty.
            const std::u16string filter = placesBar_.GetEntryFilter(entry);
            if (!filter.empty()) {
                SetCurrentFilter(filter.c_str());
            }
            break;
        }
        }
    }
    // On failure the error is shown, and the places bar goes back to the entry of the folder that
    // is still open.
    if (target.empty() || !BrowseToFolder(target.c_str())) {
        ShowFolderError(target.c_str());
        placesBar_.SelectEntryOfFolder(GetFolderPath().c_str());
        EnableFavoriteButtons();
        return FALSE;
    }
    // Outside the network disk the alternative view is turned off and the list layout comes back,
    // matching the menu that disables that view there.
    if (altViewShown_ && GetFolderType(GetFolderPath().c_str()) != FOLDER_TYPE_NETWORK_DISK) {
        altViewShown_ = false;
        ApplyViewFlags();
    }
    EnableFavoriteButtons();
    return TRUE;
}

BOOL AttachmentFileDialog::OnFileNameOK() {
    // Only names the base dialog accepts are recorded.
    if (!CTavFileDialog::OnFileNameOK()) {
        return FALSE;
    }
    // Each selected path adds its folder (found by '/') and itself to the recent lists, which are
    // saved after every add.
    for (const std::u16string& path : GetSelectedPaths()) {
        folderRecent_->Add(FolderOf(path).c_str());
        folderRecent_->Save();
        fileRecent_->Add(path.c_str());
        fileRecent_->Save();
    }
    return TRUE;
}

void AttachmentFileDialog::OnFileListItemChanged(const NMLISTVIEW& record) {
    // Only an item that has just become both focused and selected counts; folders and items
    // without a path are skipped.
    const UINT wanted = LVIS_FOCUSED | LVIS_SELECTED;
    std::u16string path;
    BOOL isFolder = FALSE;
    if ((record.uNewState & wanted) != wanted || !GetListItemPath(record.iItem, path, isFolder) ||
        isFolder) {
        return;
    }
    SHFILEINFOW info{};
    TavSHGetFileInfo(path.c_str(), 0, &info, sizeof info, SHGFI_PIDL | SHGFI_DISPLAYNAME);
    // The file name box shows the shell's display name for the item.
    m_fileName.SetWindowTextW(info.szDisplayName);
}

void AttachmentFileDialog::OnDeleteFavorite() {
    placesBar_.DeleteFavorite(placesBar_.GetCurSel());
    const int selected = placesBar_.GetCurSel();
    // After a delete with no valid entry left selected, the edit and delete buttons are disabled;
    // OnSelChanged then updates the bar for whatever is selected.
    if (selected < 0 || selected >= placesBar_.GetCount()) {
        editFavorite_.EnableWindow(FALSE);
        deleteFavorite_.EnableWindow(FALSE);
    }
    placesBar_.OnSelChanged();
}

BOOL AttachmentFileDialog::ProcessWindowMessage(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam, LRESULT& result, DWORD msgMapId) {
    if (message == WM_COMMAND) {
        const int id = LOWORD(wParam);
        const WORD code = HIWORD(wParam);
        if (code == BN_CLICKED) {
            switch (id) {
            case IDC_FD_BACK:
                // Back and Up change the folder, so the favourite buttons are recomputed.
                OnHistoryFolder();
                EnableFavoriteButtons();
                return TRUE;
            case IDC_FD_UP:
                OnUpFolder();
                EnableFavoriteButtons();
                return TRUE;
            case IDC_FD_NEWFOLDER:
                OnNewFolder();
                return TRUE;
            case IDC_FD_VIEWMENU:
                OnViewMenu();
                return TRUE;
            case 20519:
                // Adds the open folder, together with the current filter, as a favourite.
                placesBar_.AddFavorite(GetFolderPath().c_str(), GetCurrentFilter().c_str());
                EnableFavoriteButtons();
                return TRUE;
            case 20520:
                placesBar_.EditFavorite(placesBar_.GetCurSel());
                return TRUE;
            case 20521:
                OnDeleteFavorite();
                return TRUE;
            default:
                break;
            }
        }
        // Edits and selections in the name box and type changes are handed to the file dialog's
        // own handling.
        if ((id == IDC_FD_FILENAME && (code == CBN_EDITCHANGE || code == CBN_SELCHANGE)) ||
            (id == IDC_FD_FILETYPE && code == CBN_SELCHANGE)) {
            return HandleFileDialogMessage(message, wParam, lParam, result);
        }
    } else if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // A change in the file list can put a file's name into the name box; the notification is
        // then treated as handled.
        if (header->code == LVN_ITEMCHANGED && header->idFrom == IDC_FD_LIST) {
            OnFileListItemChanged(*reinterpret_cast<const NMLISTVIEW*>(lParam));
            return TRUE;
        }
        if (header->code == CDN_TYPECHANGE || header->code == CDN_FOLDERCHANGE ||
            header->code == CDN_SELCHANGE || header->code == CDN_FILEOK) {
            return HandleFileDialogMessage(message, wParam, lParam, result);
        }
    }
    return DialogPreFilter(*this, window, message, wParam, lParam, result, msgMapId) ? TRUE : FALSE;
}

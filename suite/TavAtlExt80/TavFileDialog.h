#pragma once
// The framework's open-file dialog and its parts: recent lists, the places bar, the
// folder tree and the network disk service. README.md describes the behaviour and the
// stored values.
//
// CTavFileDialog is derived from by the program, so (as for CHDDialog) its virtual
// functions stay inline and its behaviour lives in exported non-virtual functions.
#include "TavAtlDialog.h"
#include "TavBL.h"

#include <string>
#include <vector>

// ---- Notifications the file dialog sends to its message map (WM_NOTIFY) --------------
// The list selection changed (the file name may follow it).
constexpr UINT CDN_SELCHANGE = static_cast<UINT>(-602);
// A folder was asked for: the record is an NMFOLDERCHANGE; OnFolderChange goes there.
constexpr UINT CDN_FOLDERCHANGE = static_cast<UINT>(-603);
// The typed or chosen file was checked and may be accepted (OnFileNameOK decides).
constexpr UINT CDN_FILEOK = static_cast<UINT>(-606);
// Another file type was chosen.
constexpr UINT CDN_TYPECHANGE = static_cast<UINT>(-607);
constexpr UINT LVIS_FOCUSED = 0x0001;

// Where a folder request came from: idFrom of the record is the control (0 for the
// dialog itself, e.g. the first folder); placeEntry is the places-bar entry for a click
// in the bar (idFrom 20518), else -1.
struct NMFOLDERCHANGE {
    NMHDR hdr;
    int placeEntry;
    const char16_t* path;
};

// ---- Control ids of a file dialog template -------------------------------------------
constexpr int IDC_FD_BACK = 20501;
constexpr int IDC_FD_UP = 20502;
constexpr int IDC_FD_NEWFOLDER = 20503;
constexpr int IDC_FD_VIEWMENU = 20504;
constexpr int IDC_FD_HOME = 20508;
constexpr int IDC_FD_LOOKIN = 20509;
constexpr int IDC_FD_FILENAME = 20510;
constexpr int IDC_FD_FILETYPE = 20511;
constexpr int IDC_FD_LIST = 20512;
constexpr int IDC_FD_TREE = 20513;
constexpr int IDC_FD_ALTVIEW = 20514;
constexpr int IDC_FD_PLACES = 20518;

// Folder types (GetFolderType): a folder of the network disk service, or any other.
constexpr int FOLDER_TYPE_PLAIN = 0;
constexpr int FOLDER_TYPE_NETWORK_DISK = 2;

// Places-bar entry types.
constexpr int PLACE_FOLDER = 1;       // the recent folder and the home folder
constexpr int PLACE_NETWORK_DISK = 2; // offered only when the service is set up
constexpr int PLACE_FAVORITE = 3;     // added by the user
constexpr int PLACE_DESKTOP = 4;
constexpr int PLACE_DOCUMENTS = 5;

// List view types (GetListViewType).
constexpr int LV_VIEW_ICON = 0;
constexpr int LV_VIEW_DETAILS = 1;
constexpr int LV_VIEW_LIST = 3;
constexpr int LV_VIEW_LARGEICON = 6;

// Window styles understood by CTavShellTreeCtrl::Create / ModifyStyleEx.
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_DISABLEDRAGDROP = 0x0010;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;

// Longest path the dialog gives, terminator included.
constexpr int kMaxPathUnits = 260;

// ---- Recent lists --------------------------------------------------------------------
// Values valueFormat % 1 .. % n under keyPath (HKEY_CURRENT_USER), most recent first.
class TAV_EXPORT CTavRecentList {
public:
    CTavRecentList(const char16_t* keyPath, const char16_t* valueFormat, int maxCount);
    ~CTavRecentList();
    CTavRecentList(const CTavRecentList&) = delete;
    CTavRecentList& operator=(const CTavRecentList&) = delete;

    // Replaces the entries with the stored ones (missing values: none).
    void Load();
    // Puts the entry first; an equal entry moves to the front, the oldest beyond the
    // maximum drops off. Empty entries are ignored.
    void Add(const char16_t* entry);
    // Writes every entry and deletes stored values past the last one; FALSE when a
    // write failed.
    BOOL Save();
    int GetCount() const;
    std::u16string GetAt(int index) const;

private:
    void* impl_;
};

// ---- Places bar ----------------------------------------------------------------------
// The column of folder shortcuts left of the file list: recent folder, desktop,
// documents, home, the network disk folder (when set up), then the user's favourites,
// which are kept in the registry (SetFavoritesKey). A click asks the dialog for the
// entry's folder (CDN_FOLDERCHANGE with idFrom 20518).
class TAV_EXPORT CTavShellCmdBarCtrl : public CHDCWnd {
public:
    using CHDCWnd::CHDCWnd;

    // WebDAV places do not exist here; kept for callers that switch them off.
    void EnableWebDAV(BOOL enable);
    void SetRecentFolder(const char16_t* folder);
    // Large (48 px, text below) or small (16 px, text beside) icons; the user can also
    // switch in the bar's context menu.
    void SetLargeIcons(BOOL large);
    BOOL IsLargeIcons() const;

    int GetCount() const;
    // -1 when nothing is selected.
    int GetCurSel() const;
    void SetCurSel(int entry);
    int GetEntryType(int entry) const;
    std::u16string GetEntryName(int entry) const;
    std::u16string GetEntryPath(int entry) const;
    // The file type pattern stored with a favourite ("" for none and for other types).
    std::u16string GetEntryFilter(int entry) const;
    void SetEntryPath(int entry, const char16_t* path);
    // Selects the entry whose folder is `folder` (favourites first), or clears the
    // selection; returns the entry or -1.
    int SelectEntryOfFolder(const char16_t* folder);

    // Favourites: stored at once; FALSE when there is nothing to do or it failed.
    BOOL AddFavorite(const char16_t* folder, const char16_t* filter);
    // Asks the user for a new name of a favourite.
    BOOL EditFavorite(int entry);
    // The selection stays at the same index (past the end when the last one went).
    BOOL DeleteFavorite(int entry);
    // Brings the shown selection in step after a change made by the dialog.
    void OnSelChanged();
};

// ---- Folder tree ---------------------------------------------------------------------
// The file system's folders; selecting one asks the dialog for it (CDN_FOLDERCHANGE
// with idFrom = the tree's id).
class TAV_EXPORT CTavShellTreeCtrl : public CHDCWnd {
public:
    using CHDCWnd::CHDCWnd;

    // Creates the tree in the dialog's window (rect in client coordinates) and makes it
    // one of the dialog's controls; TVS_* and WS_* styles.
    BOOL Create(HWND dialog, const RECT& rect, UINT id, DWORD style);
    void ModifyStyleEx(DWORD remove, DWORD add);
    // Expands the tree down to the folder and selects it.
    void FillFromFolder(const char16_t* folder);
    std::u16string GetSelectedFolder() const;
};

// ---- Network disk service ------------------------------------------------------------
// On this platform the service is a folder below the network disk's mount point, the
// registry setting Software\TAV\Common\8.0\NetworkDisk "Folder" (empty: not set up).
class TAV_EXPORT CVandoDisk {
public:
    // TRUE when the service's folder exists.
    static BOOL Execute();
};
// The service's folder (FALSE when not set up or it does not fit).
TAV_EXPORT BOOL GetVandoDiskDrive(char16_t* out, int units);

// ---- The file dialog -----------------------------------------------------------------
class CTavFileDialog : public CTavDialogEx {
public:
    // filter: "Description|*.a;*.b|Description|*.c||" (see README.md). flags: OFN_*.
    CTavFileDialog(HINSTANCE module, UINT templateId, BOOL openMode, const char16_t* defaultExt,
                   const char16_t* fileName, DWORD flags, const char16_t* filter, HWND parent)
        : CTavDialogEx(module, templateId, parent) {
        InitFileDialogState(templateId, openMode, defaultExt, fileName, flags, filter);
    }

    // ---- Slots of CHDDialog ----------------------------------------------------------
    BOOL ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD) override {
        return HandleFileDialogMessage(message, wParam, lParam, result);
    }
    void OnDestroy() override { EndFileDialog(); }
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_FD_LOOKIN, m_lookIn);
        DDX_Control(pDX, IDC_FD_FILENAME, m_fileName);
        DDX_Control(pDX, IDC_FD_FILETYPE, m_fileType);
    }
    BOOL OnInitDialog() override {
        CTavDialogEx::OnInitDialog();
        InitFileDialog();
        return TRUE;
    }
    void OnOK() override { CheckFileName(); }
    ~CTavFileDialog() override { ReleaseFileDialogState(); }

    // ---- Slots of the file dialog, in interface order --------------------------------
    // Called once at start: register what moves and grows with the dialog (AddResizeItem).
    virtual void RegisterResizeItems() {}
    // The folder changed: brings look-in box, places bar, tree and buttons in step.
    virtual void UpdateCtrlWhenFolderChange() { SyncControlsWithFolder(); }
    // A folder was asked for; FALSE when it could not be opened (nothing changed).
    virtual BOOL OnFolderChange(const NMFOLDERCHANGE* change) {
        if (!BrowseToFolder(change->path)) {
            ShowFolderError(change->path);
            return FALSE;
        }
        return TRUE;
    }
    virtual void OnFileNameChange() {}
    // The checked selection (GetSelectedPaths) is about to be accepted: FALSE refuses.
    virtual BOOL OnFileNameOK() { return TRUE; }
    // Button 20504.
    virtual void OnViewMenu() {}
    // Layout of the file area (the list, or tree and list).
    virtual void RememberFileArea() {}
    virtual void HideListAndTree() {}
    virtual void ShowTreeAndList() {}
    virtual void ShowListOnly() {}

    // ---- Behaviour -------------------------------------------------------------------
    // The accepted file (at most 259 units); empty before one was accepted.
    TAV_EXPORT CTavStringW GetPathName() const;
    TAV_EXPORT std::vector<std::u16string> GetSelectedPaths() const;
    // The folder shown, without a trailing separator ("/" for the root).
    TAV_EXPORT std::u16string GetFolderPath() const;
    TAV_EXPORT static int GetFolderType(const char16_t* folder);
    TAV_EXPORT BOOL IsOpenMode() const;
    // Number in the settings keys ("%08d"): the template id.
    TAV_EXPORT int GetSettingsNumber() const;
    // The caller's registry rows; row 4 holds the favourites key.
    TAV_EXPORT void SetRegPathTable(const _tagRegPathInfo* table, int rowCount);
    // Recent folders: offered in the look-in box, the first existing one opens first.
    TAV_EXPORT void SetFolderHistory(CTavRecentList* folders);

    // Navigation: TRUE when the folder was opened and shown.
    TAV_EXPORT BOOL BrowseToFolder(const char16_t* folder);
    // Asks the dialog for a folder through CDN_FOLDERCHANGE.
    TAV_EXPORT void RequestFolder(const char16_t* folder, int fromId, int placeEntry);
    // Framework string 20614 with the path, titled with the dialog's title.
    TAV_EXPORT void ShowFolderError(const char16_t* folder);
    TAV_EXPORT void SyncControlsWithFolder();

    // Commands of the toolbar and the boxes.
    TAV_EXPORT void OnHistoryFolder();
    TAV_EXPORT void OnUpFolder();
    TAV_EXPORT void OnNewFolder();
    TAV_EXPORT void OnFileNameEditChange();
    TAV_EXPORT void OnFileNameSelChange();
    TAV_EXPORT void OnFileTypeSelChange();
    TAV_EXPORT void OnViewLargeIcon();
    TAV_EXPORT void OnViewIcon();
    TAV_EXPORT void OnViewList();
    TAV_EXPORT void OnViewDetail();
    TAV_EXPORT int GetListViewType() const;
    TAV_EXPORT void ResortList();
    TAV_EXPORT void EnsureSelectionVisible();
    // The file type pattern shown ("*.png;*.jpg"); selecting one that the filter has.
    TAV_EXPORT std::u16string GetCurrentFilter() const;
    TAV_EXPORT BOOL SetCurrentFilter(const char16_t* patterns);

    // Row `item` of the list as the last LVN_ITEMCHANGED counted it: its path and
    // whether it is a folder; FALSE for no such row.
    TAV_EXPORT BOOL GetListItemPath(int item, std::u16string& path, BOOL& isFolder) const;

    // Geometry in the dialog's client coordinates.
    TAV_EXPORT BOOL GetDlgItemRect(int id, RECT* rect) const;
    TAV_EXPORT BOOL SetDlgItemRect(int id, const RECT& rect);
    // The right edge of the list as the template placed it: half of what the file area
    // grows beyond it goes to the tree.
    TAV_EXPORT int GetReferencePosition() const;
    // Percent of the dialog's size change by which the control moves and grows; the
    // control's present place is the start.
    TAV_EXPORT void AddResizeItem(int id, int moveX, int moveY, int growX, int growY);
    TAV_EXPORT void RemoveResizeItem(int id);

    // Base handlers of the dialog's messages (the default map); TRUE when handled.
    TAV_EXPORT BOOL HandleFileDialogMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                            LRESULT& result);
    TAV_EXPORT void InitFileDialog();
    // Checks the file name box and accepts through CDN_FILEOK.
    TAV_EXPORT void CheckFileName();
    TAV_EXPORT void EndFileDialog();

protected:
    CHDCComboBox m_lookIn;
    CHDCComboBox m_fileName;
    CHDCComboBox m_fileType;

private:
    TAV_EXPORT void InitFileDialogState(UINT templateId, BOOL openMode, const char16_t* defaultExt,
                                        const char16_t* fileName, DWORD flags,
                                        const char16_t* filter);
    TAV_EXPORT void ReleaseFileDialogState();

    void* fileImpl_ = nullptr;
};

// OFN_* flags the dialog takes; others are kept and ignored.
constexpr DWORD OFN_OVERWRITEPROMPT = 0x0002;
constexpr DWORD OFN_HIDEREADONLY = 0x0004;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x0200;

#pragma once
// The open-file dialog with which the compose dialogs pick a document to publish or a
// picture to attach: the framework's file dialog plus favourites and a recent-folder
// place, an optional folder tree, a view menu, remembered view settings and two recent
// lists (folders and files) that grow with every accepted choice.
#include "TavAtlExt.h"

#include <memory>
#include <string>
#include <vector>

// Titles, the caption of OK for pictures, and the caller's filters (string IDs).
constexpr UINT kAttachInsertPictureTitle = 10025;
constexpr UINT kAttachOpenDocumentTitle = 10026;
constexpr UINT kAttachInsertCaption = 10028;
constexpr UINT kAttachDocumentFilter = 10014;
constexpr UINT kAttachDocumentFilterWithoutSuite = 10033;

// View menu 111 (submenu 0) and its items.
constexpr UINT kViewMenu = 111;
constexpr UINT kViewLargeIcons = 112;
constexpr UINT kViewIcons = 113;
constexpr UINT kViewList = 114;
constexpr UINT kViewDetails = 115;
constexpr UINT kViewTreePane = 116;
constexpr UINT kViewAlternative = 117;

// "ViewTypeEx" values.
constexpr DWORD kViewTypePlain = 0;
constexpr DWORD kViewTypeTreePane = 4;
constexpr DWORD kViewTypeAlternative = 5;

struct ViewMenuItemState {
    UINT id;
    bool checked;
    bool enabled;
};

// How the view menu shows its items for the list's view type (LV_VIEW_*), the two view
// flags and the type of the current folder.
std::vector<ViewMenuItemState> ViewMenuStates(int listViewType, bool treePaneShown,
                                              bool altViewShown, int folderType);

struct TreeAndListPlaces {
    RECT tree;
    RECT list;
};

// Splits the file area between tree and list: the tree is treeWidth wide plus half of
// what the area reaches right of referencePosition, then the gap, then the list.
TreeAndListPlaces SplitFileArea(const RECT& fileArea, int referencePosition, int treeWidth,
                                int gap);

// The first usable recent-folder row resolved to an absolute path; empty when none.
std::u16string RecentFolderPath();

// Registry key of row 0-4 of the dialog's settings table, with the settings number.
std::u16string AttachmentSettingsKey(int row, int settingsNumber);

class AttachmentFileDialog : public CTavFileDialog {
public:
    // filterId: one of the filter strings; titleId 0 keeps the template's title.
    AttachmentFileDialog(UINT filterId, UINT titleId);

    void SetHelpTopic(std::u16string topic) { helpTopic_ = std::move(topic); }

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result, DWORD msgMapId) override;
    void OnDestroy() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    GUID GetDialogClassId() override;
    const char16_t* GetHelpTopic() override { return helpTopic_.c_str(); }
    const DWORD* GetContextHelpMap() override { return nullptr; }
    const char16_t* GetHelpBasePath() override;
    const char16_t* GetContextHelpPath() override;
    void RegisterResizeItems() override;
    BOOL OnFolderChange(const NMFOLDERCHANGE* change) override;
    BOOL OnFileNameOK() override;
    void RememberFileArea() override;
    void HideListAndTree() override;
    void ShowTreeAndList() override;
    void ShowListOnly() override;
    // Pops up the view menu below its button and applies the choice.
    void OnViewMenu() override;

    // A choice of the view menu (112-117).
    void OnViewCommand(UINT id);

private:
    void LoadFavoriteBitmaps();
    void ApplySavedView();
    void ApplyViewFlags();
    void EnableFavoriteButtons();
    void OnFileListItemChanged(const NMLISTVIEW& record);
    void OnDeleteFavorite();
    std::u16string SettingsKey(int row) const;

    CHDCBitmapButton addFavorite_;
    CHDCBitmapButton editFavorite_;
    CHDCBitmapButton deleteFavorite_;
    CTavShellCmdBarCtrl placesBar_;
    CTavShellTreeCtrl tree_;
    bool treePaneShown_ = false;
    bool altViewShown_ = false;
    // A saved alternative view that could not be applied here (not the network disk).
    bool keepSavedAlternativeView_ = false;
    RECT fileArea_{};
    int treeWidth_ = 200;
    int gap_ = 2;
    std::unique_ptr<CTavRecentList> folderRecent_;
    std::unique_ptr<CTavRecentList> fileRecent_;
    UINT titleId_;
    std::u16string helpTopic_;
};

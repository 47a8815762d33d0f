#pragma once
// What the library keeps for one CTavFileDialog: the filter, the folder shown and its
// history, the file list, the resize rules and the accepted paths.
#include "TavFileDialog.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

class QListView;
class QWidget;

namespace atlext {

class DialogState;
class FileListView;

struct FileFilter {
    QString description;
    QStringList patterns;
};

// "Text|*.a;*.b|Text|*.c||" into its pairs; a description without patterns is dropped.
std::vector<FileFilter> ParseFileFilter(const QString& filter);

struct ResizeRule {
    int moveX, moveY, growX, growY;
    QRect start;
    QSize dialogStart;
};

class FileDialogState : public QObject {
public:
    FileDialogState(CTavFileDialog* owner, UINT templateId, bool openMode, QString defaultExt,
                    QString fileName, DWORD flags, const QString& filter);
    ~FileDialogState() override;

    CTavFileDialog* owner;
    UINT templateId;
    bool openMode;
    QString defaultExt;
    QString initialName;
    DWORD flags;
    std::vector<FileFilter> filters;
    int filterIndex = 0;
    QStringList customPatterns; // typed wildcards override the type box
    QString folder;
    std::vector<QString> backHistory;
    CTavRecentList* folderHistory = nullptr;
    std::vector<_tagRegPathInfo> regPathRows;
    std::u16string favoritesKey;
    std::vector<std::u16string> accepted;
    std::vector<std::u16string> checked;
    bool acceptedByMap = false;
    QPointer<FileListView> list;
    std::map<int, ResizeRule> resizeRules;
    int referencePosition = 0;

    DialogState* Dialog() const;
    QWidget* Window() const;
    QWidget* Control(int id) const;
    HWND Handle() const;

    void Init();
    // The window is going away.
    void Close();
    bool Browse(const QString& target);
    void Request(const QString& target, int fromId, int placeEntry);
    void SyncControls();
    QStringList ActivePatterns() const;
    void ApplyPatterns();
    void Back();
    void NewFolder();
    void SetViewType(int viewType);
    bool SelectFilter(const QString& patterns);
    void ApplyTypeBox();
    void FillNameFromRow(const NMLISTVIEW& record);
    void Check();
    void AcceptChecked();
    void ApplyResizeRules();
    void StartRule(int id, ResizeRule rule);
    void ShowMessage(const QString& text);
    // Follows the file area's visibility: list and tree hidden in a folder of the
    // network disk show the alternative view there.
    void WatchFileArea(QWidget* control);
    void SyncAlternativeView();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillTypeBox();
    // The back, up, new folder, view and home buttons show the framework's own bitmaps.
    void ShowNavigationBitmaps();
    void FillLookIn();
    QString FirstFolder() const;
    void OnListActivated(const QString& path, bool isFolder);
    void OnListSelection();
    QSize startSize_;
    QRect fileArea_;
    QPointer<QListView> altView_;
    bool goingBack_ = false;
};

// The file dialog state of a running dialog, or null.
FileDialogState* FileStateOfDialog(const DialogState* dialog);

} // namespace atlext

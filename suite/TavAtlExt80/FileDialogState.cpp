/*
 * Keeps the Qt side of one running CTavFileDialog. Init builds a FileListView inside the list
 * control, wires the places bar, look-in box, home button and the list's callbacks to Request, and
 * last requests the first folder. Request only sends a CDN_FOLDERCHANGE notification through the
 * DialogState. Browse is what checks a folder, records history, points the list at it and
 * refreshes the controls. Check turns the typed name into a path, sends CDN_FILEOK and ends the
 * dialog only if acceptedByMap was set while that notification ran. A process-wide, mutex-guarded
 * map from DialogState to this object is filled by Init, emptied by Close and read by
 * FileStateOfDialog.
 */
#include "FileDialogState.h"
#include "ControlAccess.h"
#include "DialogState.h"
#include "FileListView.h"
#include "FrameworkTexts.h"
#include "HandleRegistry.h"
#include "PlacesBar.h"
#include "ShellTree.h"
#include "TavAtlServices.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QListView>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <dirent.h>

#include <mutex>
#include <unordered_map>
#include <utility>

namespace atlext {
namespace {

// One process-wide registry of running file dialogs; every read and write of the map below takes
// the mutex first.
struct OpenDialogs {
    std::mutex mutex;
    std::unordered_map<const DialogState*, FileDialogState*> states;
};

// A function-local static is built once on first use, which C++ makes thread-safe, so the registry
// exists before any Init or lookup.
OpenDialogs& TheOpenDialogs() {
    static OpenDialogs dialogs;
    return dialogs;
}

// Whether the folder can be listed: the only sure test is to open it.
bool CanOpenFolder(const QString& folder) {
    // encodeName turns the path into the local 8-bit file name bytes that opendir needs; the
    // handle is closed at once because only success matters.
    DIR* handle = ::opendir(QFile::encodeName(folder).constData());
    if (!handle) {
        return false;
    }
    ::closedir(handle);
    return true;
}

// Removes doubled separators, "." and ".." and any trailing slash, so "/usr//share/../lib/"
// becomes "/usr/lib"; folder and history hold this form, which lets Browse and Back compare them
// as plain strings.
QString Clean(const QString& folder) {
    return QDir::cleanPath(folder);
}

} // namespace

// Walks the parts two at a time as description then patterns, and the i + 1 bound ignores a final
// odd part. For "Text|*.a; *.b|Text|*.c||" there are six parts, giving the pairs (Text, [*.a,
// *.b]) and (Text, [*.c]), while ("", "") is skipped because its description is empty.
std::vector<FileFilter> ParseFileFilter(const QString& filter) {
    std::vector<FileFilter> filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            patterns << pattern.trimmed();
        }
        if (description.isEmpty() || patterns.isEmpty()) {
            continue;
        }
        filters.push_back({description, patterns});
    }
    return filters;
}

// Returns null for a dialog never registered by Init or already removed by Close.
FileDialogState* FileStateOfDialog(const DialogState* dialog) {
    OpenDialogs& open = TheOpenDialogs();
    std::lock_guard lock(open.mutex);
    const auto found = open.states.find(dialog);
    return found == open.states.end() ? nullptr : found->second;
}

// filterIndex starts at 0 from its declaration, so the first parsed filter is active until the
// type box or SelectFilter changes it.
FileDialogState::FileDialogState(CTavFileDialog* owner, UINT templateId, bool openMode,
                                 QString defaultExt, QString fileName, DWORD flags,
                                 const QString& filter)
    : owner(owner), templateId(templateId), openMode(openMode), defaultExt(std::move(defaultExt)),
      initialName(std::move(fileName)), flags(flags), filters(ParseFileFilter(filter)) {}

// Looks the owner's window handle up in the handle registry on every call; null once the window
// has no entry.
DialogState* FileDialogState::Dialog() const {
    const WindowEntry* entry = FindWindow(owner->GetHWnd());
    return entry ? entry->dialog : nullptr;
}

QWidget* FileDialogState::Window() const {
    return WidgetOf(owner->GetHWnd());
}

QWidget* FileDialogState::Control(int id) const {
    return WidgetOf(owner->GetHDlgItem(id));
}

HWND FileDialogState::Handle() const {
    return owner->GetHWnd();
}

void FileDialogState::Init() {
    {
        // Registered first so FileStateOfDialog finds this state during any notification the steps
        // below send, including the folder request at the end.
        OpenDialogs& open = TheOpenDialogs();
        std::lock_guard lock(open.mutex);
        open.states[Dialog()] = this;
    }
    QWidget* window = Window();
    // The dialog can grow but never shrink below the size it opened with; the event filter on the
    // window runs ApplyResizeRules on each resize.
    startSize_ = window->size();
    window->setMinimumSize(startSize_);
    window->installEventFilter(this);

    // The list control is only a placeholder: a FileListView fills it edge to edge through a
    // zero-margin layout, and every inner view gets the accessible name.
    if (QWidget* area = Control(IDC_FD_LIST)) {
        auto* layout = new QVBoxLayout(area);
        layout->setContentsMargins(0, 0, 0, 0);
        list = new FileListView(area);
        layout->addWidget(list);
        for (QAbstractItemView* view : list->findChildren<QAbstractItemView*>()) {
            view->setAccessibleName(FrameworkText(kFileListName));
        }
        list->onActivated = [this](const QString& path, bool isFolder) {
            OnListActivated(path, isFolder);
        };
        // Each selection change is sent first as LVN_ITEMCHANGED for the list, then as
        // CDN_SELCHANGE. A selected row carries both the selected and focused bits, which
        // FillNameFromRow requires; a deselection carries only the focused bit, and no current row
        // gives iItem -1.
        list->onSelection = [this](int row, bool selected) {
            NMLISTVIEW record{};
            record.hdr.code = LVN_ITEMCHANGED;
            record.iItem = row;
            record.uNewState = selected ? (LVIS_SELECTED | LVIS_FOCUSED) : LVIS_FOCUSED;
            record.uChanged = LVIF_STATE;
            Dialog()->Notify(IDC_FD_LIST, record);
            OnListSelection();
        };
        // Focus given to the placeholder goes on to the file list.
        area->setFocusProxy(list);
        // The pixel column just right of the list area: for an area at x 10 and 300 wide, right()
        // is 309 and the value is 310. fileArea_ keeps the area for the alternative view, and
        // watching it makes hide and show trigger SyncAlternativeView.
        referencePosition = area->geometry().right() + 1;
        fileArea_ = area->geometry();
        WatchFileArea(area);
    }
    if (QWidget* bar = Control(IDC_FD_PLACES)) {
        PlacesBar* places = PlacesBar::CreateIn(bar, favoritesKey);
        // A click on a place becomes a folder request from the places control that carries the
        // entry's index.
        places->onClicked = [this](int entry, const QString& path) {
            Request(path, IDC_FD_PLACES, entry);
        };
    }
    if (auto* look = qobject_cast<QComboBox*>(Control(IDC_FD_LOOKIN))) {
        // Each look-in item stores its full path as item data, so choosing one requests that path.
        QObject::connect(look, &QComboBox::activated, this, [this, look](int index) {
            Request(look->itemData(index).toString(), IDC_FD_LOOKIN, -1);
        });
    }
    ShowNavigationBitmaps();
    if (QWidget* home = Control(IDC_FD_HOME)) {
        if (auto* button = qobject_cast<QAbstractButton*>(home)) {
            QObject::connect(button, &QAbstractButton::clicked, this,
                             [this] { Request(QDir::homePath(), IDC_FD_HOME, -1); });
        }
    }
    if (auto* name = qobject_cast<QComboBox*>(Control(IDC_FD_FILENAME))) {
        name->setEditText(initialName);
    }
    // Runs after the list exists so ApplyPatterns reaches it. The folder request comes last, with
    // fromId 0 meaning the dialog itself, so every control above is wired before its notification
    // runs.
    FillTypeBox();
    owner->RegisterResizeItems();
    Request(FirstFolder(), 0, -1);
}

void FileDialogState::ShowNavigationBitmaps() {
    // A missing button or bitmap is skipped, leaving that button as it is.
    for (const auto& [id, bitmapId] : {std::pair{IDC_FD_BACK, kBackBitmap},
                                       {IDC_FD_UP, kUpBitmap},
                                       {IDC_FD_NEWFOLDER, kNewFolderBitmap},
                                       {IDC_FD_VIEWMENU, kViewMenuBitmap},
                                       {IDC_FD_HOME, kHomeBitmap}}) {
        auto* button = qobject_cast<QAbstractButton*>(Control(id));
        const ModuleImage bitmap = FrameworkBitmap(bitmapId);
        if (button && !bitmap.isNull()) {
            button->setIcon(bitmap.icon);
            button->setIconSize(bitmap.size);
        }
    }
}

// The first recent folder that still exists and opens wins, then the documents folder, then home.
QString FileDialogState::FirstFolder() const {
    if (folderHistory) {
        for (int i = 0; i < folderHistory->GetCount(); ++i) {
            const QString recent = FromU16(folderHistory->GetAt(i).c_str());
            if (QFileInfo(recent).isDir() && CanOpenFolder(recent)) {
                return Clean(recent);
            }
        }
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    for (const QString& folder : {documents, QDir::homePath()}) {
        if (QFileInfo(folder).isDir() && CanOpenFolder(folder)) {
            return folder;
        }
    }
    // No message at start about a folder the user never chose.
    return QDir::rootPath();
}

// Without a type box, the active patterns still come from filters[filterIndex].
void FileDialogState::FillTypeBox() {
    auto* types = qobject_cast<QComboBox*>(Control(IDC_FD_FILETYPE));
    if (!types) {
        ApplyPatterns();
        return;
    }
    // The blocker keeps the box from emitting change signals while it is cleared and refilled;
    // index -1 leaves it blank when there are no filters.
    const QSignalBlocker quiet(types);
    types->clear();
    for (const FileFilter& filter : filters) {
        types->addItem(filter.description);
    }
    types->setCurrentIndex(filters.empty() ? -1 : 0);
    ApplyPatterns();
}

// Typed wildcards win over the chosen type; an index out of range, such as -1 from an empty type
// box, yields no patterns.
QStringList FileDialogState::ActivePatterns() const {
    if (!customPatterns.isEmpty()) {
        return customPatterns;
    }
    if (filterIndex >= 0 && filterIndex < static_cast<int>(filters.size())) {
        return filters[filterIndex].patterns;
    }
    return {};
}

void FileDialogState::ApplyPatterns() {
    if (!list) {
        return;
    }
    QStringList patterns = ActivePatterns();
    // "*.*" means every file, also those without an extension.
    if (patterns.contains(QStringLiteral("*.*")) || patterns.contains(QStringLiteral("*"))) {
        patterns.clear();
    }
    list->SetPatterns(patterns);
}

// The record and the UTF-16 copy of the path live in this stack frame, so the path pointer is
// valid only while Dispatch runs. placeEntry is -1 except for clicks on the places bar.
void FileDialogState::Request(const QString& target, int fromId, int placeEntry) {
    const std::u16string path = ToU16(target);
    NMFOLDERCHANGE record{};
    record.hdr.hwndFrom = fromId ? owner->GetHDlgItem(fromId) : Handle();
    record.hdr.idFrom = static_cast<UINT_PTR>(fromId);
    record.hdr.code = CDN_FOLDERCHANGE;
    record.placeEntry = placeEntry;
    record.path = path.c_str();
    Dialog()->Dispatch(WM_NOTIFY, static_cast<WPARAM>(fromId), reinterpret_cast<LPARAM>(&record));
}

// A leading "~" becomes the home path, so "~/src" opens src under home, while relative or empty
// paths are refused. The folder being left goes onto the back history only when the folder changes
// and the move is not a Back.
bool FileDialogState::Browse(const QString& target) {
    QString wanted = target;
    if (wanted.startsWith(QLatin1Char('~'))) {
        wanted.replace(0, 1, QDir::homePath());
    }
    if (wanted.isEmpty() || !QDir::isAbsolutePath(wanted)) {
        return false;
    }
    wanted = Clean(wanted);
    if (!QFileInfo(wanted).isDir() || !CanOpenFolder(wanted)) {
        return false;
    }
    if (!folder.isEmpty() && folder != wanted && !goingBack_) {
        backHistory.push_back(folder);
    }
    folder = wanted;
    if (list) {
        list->SetFolder(folder);
    }
    // An alternative view that has already been built follows the folder too.
    if (altView_ && list) {
        altView_->setRootIndex(list->IndexOf(folder));
    }
    SyncControls();
    owner->UpdateCtrlWhenFolderChange();
    return true;
}

// Up is disabled only at "/", and Back is enabled while history remains; the tree is only updated
// while it is visible.
void FileDialogState::SyncControls() {
    FillLookIn();
    if (QWidget* up = Control(IDC_FD_UP)) {
        up->setEnabled(folder != QLatin1String("/"));
    }
    if (QWidget* back = Control(IDC_FD_BACK)) {
        back->setEnabled(!backHistory.empty());
    }
    if (QWidget* bar = Control(IDC_FD_PLACES)) {
        if (PlacesBar* places = PlacesBar::In(bar)) {
            places->SelectFolder(folder);
        }
    }
    if (QWidget* tree = Control(IDC_FD_TREE); tree && tree->isVisible()) {
        if (auto* shellTree = dynamic_cast<ShellTree*>(tree)) {
            shellTree->ShowFolder(folder);
        }
    }
}

// The folder and its parents, then the recent folders.
void FileDialogState::FillLookIn() {
    auto* look = qobject_cast<QComboBox*>(Control(IDC_FD_LOOKIN));
    if (!look) {
        return;
    }
    const QSignalBlocker quiet(look);
    look->clear();
    QStringList chain;
    // Collects the folder and each parent, prepending so the chain runs from the top down, until
    // cdUp fails. For /usr/share/doc the items read "/", "usr", "share", "doc", each holding its
    // full path, and the last one, the folder itself, is selected.
    for (QDir dir(folder);;) {
        chain.prepend(dir.absolutePath());
        if (!dir.cdUp()) {
            break;
        }
    }
    for (const QString& step : chain) {
        const QString name = step == QLatin1String("/") ? step : QFileInfo(step).fileName();
        look->addItem(name, step);
    }
    look->setCurrentIndex(look->count() - 1);
    // Recent folders already in the chain are not added twice.
    if (folderHistory) {
        for (int i = 0; i < folderHistory->GetCount(); ++i) {
            const QString recent = Clean(FromU16(folderHistory->GetAt(i).c_str()));
            if (!chain.contains(recent)) {
                look->addItem(recent, recent);
            }
        }
    }
}

// A folder opens through a request from the list; a file fills the name box and sends an OK click
// through the dialog.
void FileDialogState::OnListActivated(const QString& path, bool isFolder) {
    if (isFolder) {
        Request(path, IDC_FD_LIST, -1);
        return;
    }
    if (auto* name = qobject_cast<QComboBox*>(Control(IDC_FD_FILENAME))) {
        name->setEditText(QFileInfo(path).fileName());
    }
    Dialog()->Command(IDOK, BN_CLICKED);
}

// Sends CDN_SELCHANGE with the list control as sender.
void FileDialogState::OnListSelection() {
    NMHDR record{owner->GetHDlgItem(IDC_FD_LIST), IDC_FD_LIST, CDN_SELCHANGE};
    Dialog()->Dispatch(WM_NOTIFY, IDC_FD_LIST, reinterpret_cast<LPARAM>(&record));
}

// goingBack_ is set only for the length of the request, so a Browse it causes does not push the
// folder being left. If the folder afterwards is not the one popped, because the request was
// refused or went elsewhere, the entry goes back on the history.
void FileDialogState::Back() {
    if (backHistory.empty()) {
        return;
    }
    const QString previous = backHistory.back();
    backHistory.pop_back();
    goingBack_ = true;
    Request(previous, IDC_FD_BACK, -1);
    goingBack_ = false;
    if (folder != previous) {
        backHistory.push_back(previous);
    }
    // Refreshes the Back button for the changed history even when no Browse ran.
    SyncControls();
}

// Tries the framework's stem, then "stem (2)", "stem (3)" and so on until no entry of that name
// exists. A failed mkdir shows the error with the full path; a created folder is selected in the
// list.
void FileDialogState::NewFolder() {
    const QString stem = FrameworkText(kNewFolderText);
    QDir dir(folder);
    QString name = stem;
    for (int number = 2; dir.exists(name); ++number) {
        name = QStringLiteral("%1 (%2)").arg(stem).arg(number);
    }
    if (!dir.mkdir(name)) {
        ShowMessage(Substitute(FrameworkText(kNewFolderErrorText), dir.filePath(name)));
        return;
    }
    if (list) {
        list->SelectNewPath(dir.filePath(name));
    }
}

void FileDialogState::SetViewType(int viewType) {
    if (list) {
        list->SetViewType(viewType);
    }
}

// Matches only a filter whose pattern list equals the split text exactly and in the same order:
// "*.a;*.b" finds [*.a, *.b] but "*.b;*.a" does not. On a match the type box moves without
// signals, typed wildcards are dropped and the patterns applied; otherwise it returns false and
// changes nothing.
bool FileDialogState::SelectFilter(const QString& patterns) {
    const QStringList wanted = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (size_t index = 0; index < filters.size(); ++index) {
        if (filters[index].patterns != wanted) {
            continue;
        }
        if (auto* types = qobject_cast<QComboBox*>(Control(IDC_FD_FILETYPE))) {
            const QSignalBlocker quiet(types);
            types->setCurrentIndex(static_cast<int>(index));
        }
        filterIndex = static_cast<int>(index);
        customPatterns.clear();
        ApplyPatterns();
        return true;
    }
    return false;
}

// Takes the type box's current row as the filter and drops typed wildcards; an empty box gives -1,
// which ActivePatterns turns into no patterns.
void FileDialogState::ApplyTypeBox() {
    if (auto* types = qobject_cast<QComboBox*>(Control(IDC_FD_FILETYPE))) {
        filterIndex = types->currentIndex();
    }
    customPatterns.clear();
    ApplyPatterns();
}

// Only a row that is both selected and focused, exists in the current folder and is a file fills
// the name box, so deselections and folders leave the typed name alone.
void FileDialogState::FillNameFromRow(const NMLISTVIEW& record) {
    const UINT wanted = LVIS_SELECTED | LVIS_FOCUSED;
    QString path;
    bool isFolder = false;
    if ((record.uNewState & wanted) != wanted || !list ||
        !list->RowPath(record.iItem, path, isFolder) || isFolder) {
        return;
    }
    if (auto* name = qobject_cast<QComboBox*>(Control(IDC_FD_FILENAME))) {
        name->setEditText(QFileInfo(path).fileName());
    }
}

// Empty input does nothing. A relative name is resolved against the current folder, so typing
// "notes" in /tmp checks /tmp/notes.
void FileDialogState::Check() {
    auto* name = qobject_cast<QComboBox*>(Control(IDC_FD_FILENAME));
    const QString typed = name ? name->currentText().trimmed() : QString();
    if (typed.isEmpty()) {
        return;
    }
    QString path = typed;
    if (path.startsWith(QLatin1Char('~'))) {
        path.replace(0, 1, QDir::homePath());
    }
    if (!QDir::isAbsolutePath(path)) {
        path = QDir(folder).filePath(path);
    }
    path = Clean(path);
    // A folder is opened instead of accepted; name is non-null here because typed was not empty.
    if (QFileInfo(path).isDir()) {
        name->setEditText(QString());
        Request(path, IDC_FD_FILENAME, -1);
        return;
    }
    // Text with * or ? becomes the list's filter, such as "*.txt;*.md" giving two patterns, and
    // the dialog stays open.
    if (typed.contains(QLatin1Char('*')) || typed.contains(QLatin1Char('?'))) {
        customPatterns = typed.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        ApplyPatterns();
        return;
    }
    // The default extension is added only to a name that does not exist and has no suffix:
    // "report" with "txt" becomes report.txt, while "report.doc" is kept.
    if (!QFileInfo(path).exists() && !defaultExt.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
        path += QLatin1Char('.') + defaultExt;
    }
    if (openMode && !QFileInfo(path).isFile()) {
        ShowMessage(Substitute(FrameworkText(kFileNotFoundText), path));
        return;
    }
    // Counted in UTF-16 units; the longest path accepted has kMaxPathUnits - 1 units, the number
    // the message shows.
    if (ToU16(path).size() >= static_cast<size_t>(kMaxPathUnits)) {
        ShowMessage(
            Substitute(FrameworkText(kPathTooLongText), QString::number(kMaxPathUnits - 1)));
        return;
    }
    checked = {ToU16(path)};
    // Cleared before CDN_FILEOK so a true left from an earlier check cannot accept this path; only
    // then does checked become accepted and the dialog end with IDOK.
    acceptedByMap = false;
    NMHDR record{owner->GetHDlgItem(IDC_FD_FILENAME), IDC_FD_FILENAME, CDN_FILEOK};
    Dialog()->Dispatch(WM_NOTIFY, IDC_FD_FILENAME, reinterpret_cast<LPARAM>(&record));
    if (acceptedByMap) {
        accepted = checked;
        owner->EndDialog(IDOK);
    }
}

// Records the owner's answer to OnFileNameOK for Check to read after its CDN_FILEOK dispatch.
void FileDialogState::AcceptChecked() {
    acceptedByMap = owner->OnFileNameOK() != FALSE;
}

void FileDialogState::ShowMessage(const QString& text) {
    const std::u16string message = ToU16(text);
    const std::u16string title = ToU16(Window()->windowTitle());
    TavMessageBox(Handle(), message.c_str(), title.c_str(), MB_OK | MB_ICONEXCLAMATION, 0);
}

// Captures the control's geometry and the dialog's size now, replacing any earlier rule for the
// id; ApplyResizeRules measures later changes from these.
void FileDialogState::StartRule(int id, ResizeRule rule) {
    QWidget* control = Control(id);
    if (!control) {
        return;
    }
    rule.start = control->geometry();
    rule.dialogStart = Window()->size();
    resizeRules[id] = rule;
}

// moveX, moveY, growX and growY are percentages of the dialog's change in size since the rule
// started. Going from 500 x 400 to 700 x 450 with moveY 100 and growX 100 moves the control down
// 50 pixels and widens it by 200. Integer division truncates toward zero, so a change of -3 at 50
// percent moves by -1.
void FileDialogState::ApplyResizeRules() {
    const QSize now = Window()->size();
    for (const auto& [id, rule] : resizeRules) {
        QWidget* control = Control(id);
        if (!control) {
            continue;
        }
        const int dx = now.width() - rule.dialogStart.width();
        const int dy = now.height() - rule.dialogStart.height();
        control->setGeometry(rule.start.x() + dx * rule.moveX / 100,
                             rule.start.y() + dy * rule.moveY / 100,
                             rule.start.width() + dx * rule.growX / 100,
                             rule.start.height() + dy * rule.growY / 100);
    }
}

// Window resizes apply the rules, while Hide and Show on any other watched object, the file area
// from WatchFileArea, queue a SyncAlternativeView. Returning false lets every event reach its
// target as usual.
bool FileDialogState::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Window() && event->type() == QEvent::Resize) {
        ApplyResizeRules();
    } else if (watched != Window() &&
               (event->type() == QEvent::Hide || event->type() == QEvent::Show)) {
        // After the handler that hides or shows has finished its layout.
        QMetaObject::invokeMethod(
            this, [this] { SyncAlternativeView(); }, Qt::QueuedConnection);
    }
    return false;
}

void FileDialogState::WatchFileArea(QWidget* control) {
    control->installEventFilter(this);
}

// While the list or tree is not hidden, their united geometry is remembered as the file area and
// the alternative view hides. Otherwise the view appears only for a network-disk folder, built
// once as a large-icon view over the list's own filtered model.
void FileDialogState::SyncAlternativeView() {
    QWidget* alt = Control(IDC_FD_ALTVIEW);
    if (!alt) {
        return;
    }
    QRect shown;
    for (int id : {IDC_FD_LIST, IDC_FD_TREE}) {
        if (QWidget* control = Control(id); control && !control->isHidden()) {
            shown = shown.united(control->geometry());
        }
    }
    if (!shown.isEmpty()) {
        fileArea_ = shown;
        alt->hide();
        return;
    }
    const std::u16string path = ToU16(folder);
    if (!list || CTavFileDialog::GetFolderType(path.c_str()) != FOLDER_TYPE_NETWORK_DISK) {
        alt->hide();
        return;
    }
    if (!altView_) {
        auto* layout = new QVBoxLayout(alt);
        layout->setContentsMargins(0, 0, 0, 0);
        altView_ = new QListView(alt);
        altView_->setAccessibleName(FrameworkText(kFileListName));
        layout->addWidget(altView_);
        altView_->setModel(list->ViewModel());
        altView_->setViewMode(QListView::IconMode);
        altView_->setIconSize(QSize(96, 96));
        altView_->setGridSize(QSize(150, 140));
        altView_->setWordWrap(true);
        altView_->setResizeMode(QListView::Adjust);
        altView_->setMovement(QListView::Static);
        QObject::connect(altView_, &QAbstractItemView::doubleClicked, this,
                         [this](const QModelIndex& index) {
                             bool isFolder = false;
                             const QString path = list->PathOf(index, isFolder);
                             OnListActivated(path, isFolder);
                         });
    }
    // Placed over the remembered file area, with a rule that keeps its position and grows with the
    // dialog in both directions.
    altView_->setRootIndex(list->IndexOf(folder));
    alt->setGeometry(fileArea_);
    alt->show();
    StartRule(IDC_FD_ALTVIEW, ResizeRule{0, 0, 100, 100, {}, {}});
}

FileDialogState::~FileDialogState() {
    // A second Close finds no entry and only clears the already empty rules.
    Close();
}

void FileDialogState::Close() {
    resizeRules.clear();
    // Searches by value instead of calling Dialog(), so the entry is removed even when the window
    // can no longer be looked up.
    OpenDialogs& open = TheOpenDialogs();
    std::lock_guard lock(open.mutex);
    for (auto it = open.states.begin(); it != open.states.end(); ++it) {
        if (it->second == this) {
            open.states.erase(it);
            break;
        }
    }
}

} // namespace atlext

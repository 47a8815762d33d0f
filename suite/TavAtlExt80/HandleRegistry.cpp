/*
 * Hands out numeric handles for widgets and keeps one entry per live handle, with a reverse map
 * from widget to handle, both under one mutex. RegisterWindow is the only way in: it returns a
 * widget's existing handle, or takes the next free number and ties UnregisterWindow to the
 * widget's destroyed signal. The lookups read the same maps under the same lock.
 */
#include "HandleRegistry.h"

#include <QWidget>

#include <mutex>
#include <unordered_map>

namespace atlext {
namespace {

constexpr HWND kFirstHandle = 0x40000001;
constexpr HWND kLastHandle = 0x7FFFFFFF;

// A hasher of our own keeps the map's code private to the library.
struct WidgetHash {
    size_t operator()(const QWidget* widget) const { return std::hash<const QWidget*>{}(widget); }
};

struct Registry {
    std::mutex mutex;
    // Node-based, so entries keep their address while others come and go.
    std::unordered_map<HWND, WindowEntry> entries;
    std::unordered_map<const QWidget*, HWND, WidgetHash> handles;
    HWND next = kFirstHandle;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

HWND RegisterWindow(QWidget* widget, DialogState* dialog, int controlId) {
    Registry& registry = TheRegistry();
    HWND handle = 0;
    {
        std::lock_guard lock(registry.mutex);
        // A widget registered again keeps its first handle, dialog and control id; the new
        // arguments are ignored.
        if (const auto found = registry.handles.find(widget); found != registry.handles.end()) {
            return found->second;
        }
        // Numbers run from kFirstHandle to kLastHandle and then wrap, skipping any still held by a
        // live entry.
        do {
            handle = registry.next;
            registry.next = registry.next == kLastHandle ? kFirstHandle : registry.next + 1;
        } while (registry.entries.count(handle));
        WindowEntry& entry = registry.entries[handle];
        entry.widget = widget;
        entry.dialog = dialog;
        entry.controlId = controlId;
        // Every wrapper in the entry carries the same handle, so whichever one FromHandle returns
        // acts on this widget.
        for (CHDCWnd* wrapper : std::initializer_list<CHDCWnd*>{
                 &entry.wnd, &entry.button, &entry.bitmapButton, &entry.editBase, &entry.edit,
                 &entry.combo, &entry.list}) {
            wrapper->m_hWnd = handle;
        }
        registry.handles[widget] = handle;
    }
    QObject::connect(widget, &QObject::destroyed, [handle] { UnregisterWindow(handle); });
    return handle;
}

void UnregisterWindow(HWND window) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.entries.find(window);
    if (found == registry.entries.end()) {
        return;
    }
    registry.handles.erase(found->second.widget);
    registry.entries.erase(found);
}

WindowEntry* FindWindow(HWND window) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.entries.find(window);
    return found == registry.entries.end() ? nullptr : &found->second;
}

QWidget* WidgetOf(HWND window) {
    const WindowEntry* entry = FindWindow(window);
    return entry ? entry->widget : nullptr;
}

HWND HandleOf(const QWidget* widget) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.handles.find(widget);
    return found == registry.handles.end() ? 0 : found->second;
}

// A range test only: a freed or never-issued number in range also passes, unlike IsLiveOwnWindow.
bool IsOwnHandle(HWND window) {
    return window >= kFirstHandle && window <= kLastHandle;
}

bool IsLiveOwnWindow(HWND window) {
    return FindWindow(window) != nullptr;
}

} // namespace atlext

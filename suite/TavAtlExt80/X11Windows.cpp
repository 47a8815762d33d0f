/*
 * Answers questions about other programs' X11 windows over one xcb connection that the whole
 * process shares and opens on first use. Each public function first rejects handles that cannot be
 * X window ids, then sends requests and blocks on their replies. X11OtherInstanceCorners walks the
 * top-level windows and keeps the viewable ones whose _NET_WM_PID names another process running
 * the same executable. It reads their pid and framed corner through X11WindowProcessId and
 * X11WindowFrame. Without a display every function gives its empty answer.
 */
#include "X11Windows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <unistd.h>

namespace atlext {
namespace {

// X11 window ids keep their top three bits clear.
constexpr HWND kLargestXid = 0x1FFFFFFF;

// One connection for the whole run, opened on first use; null without a display.
xcb_connection_t* Connection() {
    // call_once makes the first caller open the connection while racing callers wait; a skipped or
    // failed attempt is never retried, so the connection stays null for the run.
    static std::once_flag once;
    static xcb_connection_t* connection = nullptr;
    std::call_once(once, [] {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            return;
        }
        xcb_connection_t* opened = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(opened)) {
            xcb_disconnect(opened);
            return;
        }
        connection = opened;
    });
    return connection;
}

bool IsXid(HWND window) {
    // Rejects 0 and any value with one of the top three bits set, e.g. 0x20000000, before a
    // request is built from it.
    return window != 0 && window <= kLargestXid;
}

// Frees an error reply; taken, errors never pile up in the connection's event queue, which
// nothing reads (a window may go away between two requests).
struct ErrorSink {
    xcb_generic_error_t* error = nullptr;
    ~ErrorSink() { std::free(error); }
};

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    // only_if_exists is 1, so an atom the server has never interned comes back as XCB_ATOM_NONE
    // rather than being created, and callers treat the property as unset.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Up to `count` 32-bit values of the property; fewer when it is shorter or unset.
std::vector<uint32_t> Cardinals(xcb_connection_t* connection, xcb_window_t window, const char* name,
                                xcb_atom_t type, uint32_t count) {
    std::vector<uint32_t> values;
    const xcb_atom_t atom = Atom(connection, name);
    if (atom == XCB_ATOM_NONE) {
        return values;
    }
    ErrorSink error;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom, type, 0, count), &error.error);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // The value length is in bytes, so 16 bytes of frame extents give 4 values; 8- and 16-bit
        // properties are skipped by the format check.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

xcb_window_t Root(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The window manager's list of top-level windows, or the root's children without one.
std::vector<uint32_t> TopLevelWindows(xcb_connection_t* connection) {
    const xcb_window_t root = Root(connection);
    std::vector<uint32_t> windows =
        Cardinals(connection, root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW, 4096);
    if (!windows.empty()) {
        return windows;
    }
    ErrorSink error;
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), &error.error);
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        windows.assign(children, children + xcb_query_tree_children_length(tree));
    }
    std::free(tree);
    return windows;
}

bool IsViewable(xcb_connection_t* connection, xcb_window_t window) {
    ErrorSink error;
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), &error.error);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

bool RunsOurExecutable(DWORD pid) {
    std::error_code error;
    // Resolved once per process; if that read fails, ours stays empty and the check below rejects
    // every pid even though error is overwritten.
    static const std::filesystem::path ours =
        std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path theirs =
        std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
    // A process whose /proc link cannot be read, such as one that has exited, sets error and is
    // not counted.
    return !error && !ours.empty() && theirs == ours;
}

} // namespace

bool X11WindowExists(HWND window) {
    xcb_connection_t* connection = IsXid(window) ? Connection() : nullptr;
    if (!connection) {
        return false;
    }
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window)),
        &error);
    const bool exists = reply != nullptr;
    std::free(reply);
    std::free(error);
    return exists;
}

DWORD X11WindowProcessId(HWND window) {
    xcb_connection_t* connection = IsXid(window) ? Connection() : nullptr;
    if (!connection) {
        return 0;
    }
    const std::vector<uint32_t> pid = Cardinals(connection, static_cast<xcb_window_t>(window),
                                                "_NET_WM_PID", XCB_ATOM_CARDINAL, 1);
    return pid.empty() ? 0 : pid.front();
}

bool X11WindowFrame(HWND window, RECT& frame) {
    xcb_connection_t* connection = IsXid(window) ? Connection() : nullptr;
    if (!connection) {
        return false;
    }
    const auto id = static_cast<xcb_window_t>(window);
    ErrorSink geometryError;
    ErrorSink originError;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), &geometryError.error);
    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, Root(connection), 0, 0),
        &originError.error);
    const bool known = geometry && origin;
    if (known) {
        // left, right, top, bottom
        std::vector<uint32_t> extents =
            Cardinals(connection, id, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, 4);
        // Missing extents count as 0, so an unframed window gets its bare rectangle; e.g. origin
        // (100,50), size 640x480 and extents 2,2,30,2 give {98,20,742,532}.
        extents.resize(4, 0);
        frame = RECT{origin->dst_x - static_cast<LONG>(extents[0]),
                     origin->dst_y - static_cast<LONG>(extents[2]),
                     origin->dst_x + geometry->width + static_cast<LONG>(extents[1]),
                     origin->dst_y + geometry->height + static_cast<LONG>(extents[3])};
    }
    std::free(geometry);
    std::free(origin);
    return known;
}

std::vector<POINT> X11OtherInstanceCorners() {
    std::vector<POINT> corners;
    xcb_connection_t* connection = Connection();
    if (!connection) {
        return corners;
    }
    for (const uint32_t window : TopLevelWindows(connection)) {
        const DWORD pid = X11WindowProcessId(window);
        RECT frame{};
        // && runs the cheap tests first: the own pid and unviewable windows drop out before /proc
        // is read, and the frame is fetched only for a match.
        if (pid != 0 && pid != static_cast<DWORD>(getpid()) && IsViewable(connection, window) &&
            RunsOurExecutable(pid) && X11WindowFrame(window, frame)) {
            corners.push_back(POINT{frame.left, frame.top});
        }
    }
    return corners;
}

} // namespace atlext

#include "X11Windows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace atlext {
namespace {

// X11 window ids keep their top three bits clear.
constexpr HWND kLargestXid = 0x1FFFFFFF;

// One connection for the whole run, opened on first use; null without a display.
xcb_connection_t* Connection() {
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
    return window != 0 && window <= kLargestXid;
}

xcb_atom_t NetWmPidAtom(xcb_connection_t* connection) {
    static const char name[] = "_NET_WM_PID";
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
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
    const xcb_atom_t atom = NetWmPidAtom(connection);
    if (atom == XCB_ATOM_NONE) {
        return 0;
    }
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, static_cast<xcb_window_t>(window),
                                                atom, XCB_ATOM_CARDINAL, 0, 1),
                               &error);
    DWORD pid = 0;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
        std::memcpy(&pid, xcb_get_property_value(reply), sizeof pid);
    }
    std::free(reply);
    std::free(error);
    return pid;
}

} // namespace atlext

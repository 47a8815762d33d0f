#pragma once
// The D-Bus session bus as the program's libraries will find it. With no address in the
// environment, libdbus (Qt's D-Bus module, the browser engine) runs `dbus-launch
// --autolaunch`, which starts a bus for the X display that outlives the program and keeps
// the program's process group alive (app/README.md).
#include <optional>
#include <string>

// What DBUS_SESSION_BUS_ADDRESS must be set to, given its value and XDG_RUNTIME_DIR's
// (null when unset): nothing when an address is set; the per-user bus
// `$XDG_RUNTIME_DIR/bus` when that is a socket of this user, as libdbus itself would pick;
// otherwise `disabled:`, an address no library can use, so none starts a bus.
std::optional<std::string> SessionBusAddressToSet(const char* address,
                                                  const char* runtimeDirectory);

// Applies SessionBusAddressToSet to this process's environment. Call before any thread
// starts and before any library looks for the bus.
void KeepSessionBusFromAutolaunching();

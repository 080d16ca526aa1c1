// The shared session-bus connection, for services that talk to desktop
// services. Losing it never ends the program.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <string>

namespace shell {

using SessionBusThen = std::function<void(GDBusConnection* bus, const std::string& error)>;

// Gets the shared session bus without blocking the main loop; `then` gets
// the connection, or none and why.
void with_session_bus(SessionBusThen then);

// GLib ends a program (SIGTERM) whose shared session-bus connection closes:
// a bus that drops us (a message too large, a restart) must not do that.
void survive_bus_loss(GDBusConnection* bus);

}  // namespace shell

/*
 * Fetches the session bus asynchronously and hands the outcome to a callback carried through
 * GLib's user-data pointer.
 */
#include "session_bus.h"

#include "gobject_ref.h"

namespace shell {

void survive_bus_loss(GDBusConnection* bus) {
  if (bus) g_dbus_connection_set_exit_on_close(bus, FALSE);
}

void with_session_bus(SessionBusThen then) {
  g_bus_get(
      G_BUS_TYPE_SESSION, nullptr,
      [](GObject*, GAsyncResult* result, gpointer data) {
        auto then = take_callback_data<SessionBusThen>(data);
        GError* error = nullptr;
        auto bus = adopt(g_bus_get_finish(result, &error));
        // Frees the error when the lambda ends, after its message has been read for the callback.
        GErrorPtr owned(error);
        survive_bus_loss(bus.get());
        (*then)(bus.get(), bus ? "" : (error ? error->message : "no session bus"));
      },
      give_callback_data<SessionBusThen>(std::move(then)));
}

}  // namespace shell

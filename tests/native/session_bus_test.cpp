#include <gtest/gtest.h>

#include <gio/gio.h>

#include "shell/gobject_ref.h"
#include "shell/session_bus.h"

TEST(SessionBus, LosingTheConnectionDoesNotEndTheProgram) {
  // A private session bus of this test's own, stopped under the connection.
  shell::GRef<GTestDBus> bus(g_test_dbus_new(G_TEST_DBUS_NONE));
  g_test_dbus_up(bus.get());

  shell::GRef<GDBusConnection> connection;
  bool got = false;
  shell::with_session_bus([&](GDBusConnection* given, const std::string& error) {
    EXPECT_EQ(error, "");
    connection = shell::retain(given);
    got = true;
  });
  while (!got) g_main_context_iteration(nullptr, TRUE);
  ASSERT_TRUE(connection);
  EXPECT_FALSE(g_dbus_connection_get_exit_on_close(connection.get()));

  bool closed = false;
  g_signal_connect(connection.get(), "closed", G_CALLBACK(+[](GDBusConnection*, gboolean, GError*, gpointer flag) {
                     *static_cast<bool*>(flag) = true;
                   }),
                   &closed);
  g_test_dbus_stop(bus.get());
  while (!closed) g_main_context_iteration(nullptr, TRUE);
  // GLib would have raised SIGTERM on the way here; the test is still running.
  EXPECT_TRUE(g_dbus_connection_is_closed(connection.get()));
  g_signal_handlers_disconnect_by_data(connection.get(), &closed);
  connection.reset();
  g_test_dbus_down(bus.get());
}

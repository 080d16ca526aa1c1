/*
 * Shows notifications through the server on the session bus, and answers the permission questions
 * by whether such a server can be reached. Each operation is a chain of asynchronous calls: a
 * callback starts the next step, carrying the responder in a shared pointer and its own reference
 * to the connection where another call follows. Sending asks for the server's capabilities first,
 * because they decide how the body is written.
 */
#include "notifications.h"

#include <gio/gio.h>

#include <algorithm>

#include "../gobject_ref.h"
#include "../notification_text.h"
#include "../session_bus.h"
#include "args.h"

namespace shell {
namespace {

// Serves as both the bus name and the interface name.
constexpr const char* kServer = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
// Applies to each call on its own: the two calls of a notification may take up to 10 seconds
// together.
constexpr int kTimeoutMs = 5000;

using Reply = std::function<void(GVariant* reply, const std::string& error)>;

// Whether a reply of one list of texts, "(as)", holds `wanted`.
bool has_text(GVariant* reply, const char* wanted) {
  GVariantIter* iter = nullptr;
  // "as" allocates a new iterator, which the owner on the next line frees.
  g_variant_get(reply, "(as)", &iter);
  GVariantIterPtr owned(iter);
  // With "&s" this points into the reply without a copy, so there is nothing to free.
  const char* text = nullptr;
  bool found = false;
  while (g_variant_iter_loop(iter, "&s", &text)) found = found || g_strcmp0(text, wanted) == 0;
  return found;
}

// Makes one asynchronous method call and hands `reply` either the answer or null with a message.
// Floating `parameters` are consumed by the call, so callers do not release them.
void call(GDBusConnection* bus, const char* name, const char* path, const char* interface, const char* method,
          GVariant* parameters, Reply reply) {
  g_dbus_connection_call(
      bus, name, path, interface, method, parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, kTimeoutMs, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto reply = take_callback_data<Reply>(data);
        GError* error = nullptr;
        // The value is released when this callback ends; a Reply that needs it longer must take
        // its own reference.
        GVariantPtr value(g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error));
        GErrorPtr owned(error);
        (*reply)(value.get(), value ? "" : (error ? error->message : "the call failed"));
      },
      give_callback_data<Reply>(std::move(reply)));
}

// Whether a notification server owns its name now or the bus can start one.
void server_reachable(std::function<void(bool)> answer) {
  // Asks first whether the name has an owner, and only if not, whether the bus can start one. A
  // failed call counts as a no to its question.
  with_session_bus([answer](GDBusConnection* bus, const std::string&) {
    if (!bus) return answer(false);
    // The second call is made from the first one's callback, after this function has returned, so
    // a reference to the connection travels along.
    auto keep = std::make_shared<GRef<GDBusConnection>>(retain(bus));
    call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
         g_variant_new("(s)", kServer), [answer, keep](GVariant* reply, const std::string&) {
           // Must be a gboolean, which is int-sized: "(b)" writes that many bytes. It stays FALSE
           // when the call failed.
           gboolean owned = FALSE;
           if (reply) g_variant_get(reply, "(b)", &owned);
           if (owned) return answer(true);
           call(keep->get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "ListActivatableNames", nullptr,
                [answer](GVariant* names, const std::string&) { answer(names && has_text(names, kServer)); });
         });
  });
}

}  // namespace

void NotificationService::install(IpcRouter& router, AppHandle app) {
  router.add_service("notification.is_permission_granted", {},
                     [](const CallContext&, const nlohmann::json&, Responder responder) {
                       // The copies of the callback share one responder through this pointer.
                       auto pending = std::make_shared<Responder>(std::move(responder));
                       server_reachable([pending](bool reachable) { pending->resolve(reachable); });
                     });
  router.add_service(
      "notification.request_permission", {}, [](const CallContext&, const nlohmann::json&, Responder responder) {
        auto pending = std::make_shared<Responder>(std::move(responder));
        // The user is not prompted: this is the same check as above, answered in words instead of
        // a boolean.
        server_reachable([pending](bool reachable) { pending->resolve(reachable ? "granted" : "denied"); });
      });
  router.add_service(
      "notification.notify", {{{"title", ArgKind::Text}, {"body", ArgKind::Text, false}}},
      [app](const CallContext&, const nlohmann::json& args, Responder responder) {
        auto title = text_arg(args, "title");
        if (!title) return responder.reject(title.error());
        std::string body = optional_text_arg(args, "body").value_or("");
        auto pending = std::make_shared<Responder>(std::move(responder));
        // Copied now, with the title and body, because the callbacks run after `args` may be gone.
        std::string app_name = app.context().name;
        std::string desktop_entry = app.context().identifier;
        with_session_bus([=](GDBusConnection* bus, const std::string& error) {
          if (!bus) return pending->reject("No notification server: " + error);
          auto keep = std::make_shared<GRef<GDBusConnection>>(retain(bus));
          // The texts are plain: a server that reads markup in bodies gets
          // them escaped, so a "<" in a title of the catalogue stays a "<".
          call(bus, kServer, kPath, kServer, "GetCapabilities", nullptr,
               [=](GVariant* capabilities, const std::string& failure) {
                 // Without the capabilities it is unknown how to write the body, so Notify is not
                 // tried.
                 if (!capabilities) return pending->reject("The notification was not shown: " + failure);
                 auto shown = notification_texts(title.value(), body, has_text(capabilities, "body-markup"));

                 GVariantBuilder hints;
                 g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
                 g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(desktop_entry.c_str()));
                 const char* no_actions[] = {nullptr};
                 // 0 replaces no earlier notification and -1 leaves the display time to the
                 // server. "^as" reads the actions up to their closing null, and "@a{sv}" takes
                 // over the finished hints.
                 GVariant* parameters =
                     g_variant_new("(susss^as@a{sv}i)", app_name.c_str(), 0u, "", shown.title.c_str(),
                                   shown.body.c_str(), no_actions, g_variant_builder_end(&hints), -1);
                 call(keep->get(), kServer, kPath, kServer, "Notify", parameters,
                      [pending](GVariant* reply, const std::string& failure) {
                        if (reply) {
                          // The id in the server's reply is not passed on, so a page cannot refer
                          // to the notification later.
                          pending->resolve(nullptr);
                        } else {
                          pending->reject("The notification was not shown: " + failure);
                        }
                      });
               });
        });
      });
}

}  // namespace shell

#include "notifications.h"

#include <gio/gio.h>

#include <algorithm>

#include "../gobject_ref.h"
#include "args.h"

namespace shell {
namespace {

constexpr const char* kServer = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr int kTimeoutMs = 5000;

// Gets the session bus without blocking the main loop.
void with_session_bus(std::function<void(GDBusConnection*, const std::string& error)> then) {
  auto* pending = new std::function<void(GDBusConnection*, const std::string&)>(std::move(then));
  g_bus_get(
      G_BUS_TYPE_SESSION, nullptr,
      [](GObject*, GAsyncResult* result, gpointer data) {
        std::unique_ptr<std::function<void(GDBusConnection*, const std::string&)>> then(
            static_cast<std::function<void(GDBusConnection*, const std::string&)>*>(data));
        GError* error = nullptr;
        auto bus = adopt(g_bus_get_finish(result, &error));
        GErrorPtr owned(error);
        (*then)(bus.get(), bus ? "" : (error ? error->message : "no session bus"));
      },
      pending);
}

using Reply = std::function<void(GVariant* reply, const std::string& error)>;

void call(GDBusConnection* bus, const char* name, const char* path, const char* interface, const char* method,
          GVariant* parameters, Reply reply) {
  auto* pending = new Reply(std::move(reply));
  g_dbus_connection_call(
      bus, name, path, interface, method, parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, kTimeoutMs, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Reply> reply(static_cast<Reply*>(data));
        GError* error = nullptr;
        GVariant* value = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
        GErrorPtr owned(error);
        (*reply)(value, value ? "" : (error ? error->message : "the call failed"));
        if (value) g_variant_unref(value);
      },
      pending);
}

// Whether a notification server owns its name now or the bus can start one.
void server_reachable(std::function<void(bool)> answer) {
  with_session_bus([answer](GDBusConnection* bus, const std::string&) {
    if (!bus) return answer(false);
    std::shared_ptr<GDBusConnection> keep(static_cast<GDBusConnection*>(g_object_ref(bus)), g_object_unref);
    call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
         g_variant_new("(s)", kServer), [answer, keep](GVariant* reply, const std::string&) {
           gboolean owned = FALSE;
           if (reply) g_variant_get(reply, "(b)", &owned);
           if (owned) return answer(true);
           call(keep.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "ListActivatableNames", nullptr, [answer](GVariant* names, const std::string&) {
                  bool activatable = false;
                  if (names) {
                    GVariantIter* iter = nullptr;
                    const char* name = nullptr;
                    g_variant_get(names, "(as)", &iter);
                    while (g_variant_iter_loop(iter, "&s", &name))
                      activatable = activatable || g_strcmp0(name, kServer) == 0;
                    g_variant_iter_free(iter);
                  }
                  answer(activatable);
                });
         });
  });
}

}  // namespace

void NotificationService::install(IpcRouter& router, AppHandle app) {
  router.add_service("notification.is_permission_granted",
                     [](const CallContext&, const nlohmann::json&, Responder responder) {
                       auto pending = std::make_shared<Responder>(std::move(responder));
                       server_reachable([pending](bool reachable) { pending->resolve(reachable); });
                     });
  router.add_service(
      "notification.request_permission", [](const CallContext&, const nlohmann::json&, Responder responder) {
        auto pending = std::make_shared<Responder>(std::move(responder));
        server_reachable([pending](bool reachable) { pending->resolve(reachable ? "granted" : "denied"); });
      });
  router.add_service("notification.notify", [app](const CallContext&, const nlohmann::json& args, Responder responder) {
    auto title = text_arg(args, "title");
    if (!title) return responder.reject(title.error());
    std::string body = optional_text_arg(args, "body").value_or("");
    auto pending = std::make_shared<Responder>(std::move(responder));
    std::string app_name = app.context().name;
    std::string desktop_entry = app.context().identifier;
    with_session_bus([=](GDBusConnection* bus, const std::string& error) {
      if (!bus) return pending->reject("No notification server: " + error);
      std::shared_ptr<GDBusConnection> keep(static_cast<GDBusConnection*>(g_object_ref(bus)), g_object_unref);
      // The texts are plain: a server that reads markup in bodies gets
      // them escaped, so a "<" in a title of the catalogue stays a "<".
      call(bus, kServer, kPath, kServer, "GetCapabilities", nullptr,
           [=](GVariant* capabilities, const std::string& failure) {
             if (!capabilities) return pending->reject("The notification was not shown: " + failure);
             bool markup = false;
             GVariantIter* iter = nullptr;
             const char* capability = nullptr;
             g_variant_get(capabilities, "(as)", &iter);
             while (g_variant_iter_loop(iter, "&s", &capability))
               markup = markup || g_strcmp0(capability, "body-markup") == 0;
             g_variant_iter_free(iter);
             GCharPtr escaped(g_markup_escape_text(body.c_str(), -1));
             const std::string shown = markup ? std::string(escaped.get()) : body;

             GVariantBuilder hints;
             g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
             g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(desktop_entry.c_str()));
             const char* no_actions[] = {nullptr};
             GVariant* parameters = g_variant_new("(susss^as@a{sv}i)", app_name.c_str(), 0u, "", title.value().c_str(),
                                                  shown.c_str(), no_actions, g_variant_builder_end(&hints), -1);
             call(keep.get(), kServer, kPath, kServer, "Notify", parameters,
                  [pending](GVariant* reply, const std::string& failure) {
                    if (reply) {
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

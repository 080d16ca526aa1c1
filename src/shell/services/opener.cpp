#include "opener.h"

#include <gio/gio.h>

#include "../gobject_ref.h"
#include "args.h"

namespace shell {

void open_url(const UrlScope& scope, const std::string& url, std::function<void(Status)> done) {
  auto normal = normalize_url(url);
  if (!normal) return done(Error{"\"" + url + "\" is not an address"});
  if (!scope.permits(*normal))
    return done(Error{"Opening \"" + *normal + "\" is not allowed: outside the opener's scope"});

  GdkDisplay* display = gdk_display_get_default();
  GAppLaunchContext* context = display ? G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(display)) : nullptr;
  auto* callback = new std::function<void(Status)>(std::move(done));
  g_app_info_launch_default_for_uri_async(
      normal->c_str(), context, nullptr,
      [](GObject*, GAsyncResult* result, gpointer data) {
        std::unique_ptr<std::function<void(Status)>> done(static_cast<std::function<void(Status)>*>(data));
        GError* error = nullptr;
        if (g_app_info_launch_default_for_uri_finish(result, &error)) {
          (*done)(success());
        } else {
          GErrorPtr owned(error);
          (*done)(Error{error ? error->message : "the address could not be opened"});
        }
      },
      callback);
  if (context) g_object_unref(context);
}

void OpenerService::install(IpcRouter& router, AppHandle app) {
  router.add_service("opener.open_url", [app](const CallContext&, const nlohmann::json& args, Responder responder) {
    auto url = text_arg(args, "url");
    if (!url) return responder.reject(url.error());
    auto pending = std::make_shared<Responder>(std::move(responder));
    open_url(app.context().opener_scope, url.value(), [pending](Status result) {
      if (result) {
        pending->resolve(nullptr);
      } else {
        pending->reject(result.error());
      }
    });
  });
}

}  // namespace shell

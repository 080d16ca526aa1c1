/*
 * Opens an address with the system's default handler. The address is first brought to its normal
 * form, then held against the scope, then launched asynchronously; each path ends in one call of
 * `done`, which the service turns into the page's answer.
 */
#include "opener.h"

#include <gio/gio.h>

#include "../gobject_ref.h"
#include "args.h"

namespace shell {

void open_url(const UrlScope& scope, const std::string& url, std::function<void(Status)> done) {
  // Only the address in its checked normal form reaches the launcher.
  auto normal = opener_address(url);
  if (!normal) return done(Error{"Opening the address is not allowed: " + normal.error()});
  // The scope judges the same normal form that is launched below, not the text the page sent. It
  // is not needed after this, so the reference may end with the call.
  if (!scope.permits(normal.value())) {
    return done(Error{"Opening \"" + normal.value() + "\" is not allowed: outside the opener's scope"});
  }

  using Done = std::function<void(Status)>;
  GdkDisplay* display = gdk_display_get_default();
  GRef<GAppLaunchContext> context;
  // The display returns a new reference, which adopt takes over. Without a display the launch goes
  // ahead with no context.
  if (display) context = adopt(G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(display)));
  g_app_info_launch_default_for_uri_async(
      normal.value().c_str(), context.get(), nullptr,
      [](GObject*, GAsyncResult* result, gpointer data) {
        auto done = take_callback_data<Done>(data);
        GError* error = nullptr;
        bool launched = g_app_info_launch_default_for_uri_finish(result, &error);
        GErrorPtr owned(error);
        if (launched) return (*done)(success());
        (*done)(Error{error ? error->message : "the address could not be opened"});
      },
      give_callback_data<Done>(std::move(done)));
}

void OpenerService::install(IpcRouter& router, AppHandle app) {
  router.add_service("opener.open_url", {{{"url", ArgKind::Text}}},
                     [app](const CallContext&, const nlohmann::json& args, Responder responder) {
                       auto url = text_arg(args, "url");
                       if (!url) return responder.reject(url.error());
                       // `done` may run before open_url returns, on a refusal, or later from the
                       // main loop, so the responder is shared with it.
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

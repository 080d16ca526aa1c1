/*
 * Registers the operations a page can call for application information, events and windows.
 * Operations on one window go through on_window, which finds the target at the time of the call,
 * and answer through status or value. Event operations first check the name, and the two that send
 * also refuse names kept for the native side. The handlers hold their own copies of the
 * application handle and outlive the functions that register them.
 */
#include "core_services.h"

#include "../event_registry.h"
#include "args.h"

namespace shell {
namespace {

using nlohmann::json;

// A braced list of pairs that each start with a string becomes a JSON object: 800 by 600 gives
// {"width": 800, "height": 600}.
json to_json(const PhysicalSize& size) { return {{"width", size.width}, {"height", size.height}}; }
json to_json(const PhysicalPosition& position) { return {{"x", position.x}, {"y", position.y}}; }

// Having no monitor is an answer, not a failure, and goes out as null.
json to_json(const std::optional<Monitor>& monitor) {
  if (!monitor) return nullptr;
  // A monitor without a name still has the "name" key, with null. Both branches there are wrapped
  // as json because a conditional needs one common type.
  return {
      {"name", monitor->name ? json(*monitor->name) : json(nullptr)},
      {"position", to_json(monitor->position)},
      {"size", to_json(monitor->size)},
      {"workArea", {{"position", to_json(monitor->work_area_position)}, {"size", to_json(monitor->work_area_size)}}},
      {"scaleFactor", monitor->scale_factor}};
}

const Arguments kNone{};
// Window operations act on the window named by "label", or on the calling
// window when none is named.
const ArgRule kLabel{"label", ArgKind::Text, false};
const Arguments kWindow{{kLabel}};
using WindowOperation = std::function<void(Window&, const json&, Responder&)>;

// Builds the handler for an operation on one window. The label is looked up on every call, so a
// window that has gone since registration gives a rejection, not a stale pointer.
ServiceHandler on_window(AppHandle app, WindowOperation operation) {
  return [app, operation](const CallContext& call, const json& args, Responder responder) {
    std::string label = optional_text_arg(args, "label").value_or(call.caller);
    Window* window = app.window(label);
    if (!window) return responder.reject("No window labelled \"" + label + "\"");
    // The operation gets references to the window and to this call's responder, which ends with
    // the handler, so it must answer before it returns and keep neither.
    operation(*window, args, responder);
  };
}

// A success has no value to carry, so the page gets null.
void status(Responder& responder, const Status& result) {
  if (!result) return responder.reject(result.error());
  responder.resolve(nullptr);
}

// Answers with the result's value, or rejects with its error.
template <typename T>
void value(Responder& responder, const Result<T>& result) {
  if (!result) return responder.reject(result.error());
  // The branch is picked by type at compile time: monitor, size and position go through to_json,
  // other values straight to resolve. A new structured result needs its to_json overload and a
  // place in this condition.
  if constexpr (std::is_same_v<T, std::optional<Monitor>> || std::is_same_v<T, PhysicalSize> ||
                std::is_same_v<T, PhysicalPosition>) {
    responder.resolve(to_json(result.value()));
  } else {
    responder.resolve(result.value());
  }
}

void install_windows(IpcRouter& router, AppHandle app) {
  // Concerns no single window, so it takes no label and does not go through on_window.
  router.add_service("window.list", kNone, [app](const CallContext&, const json&, Responder responder) {
    responder.resolve(app.window_labels());
  });
  // For methods without arguments that return a Status. The method pointer is captured by value,
  // since this parameter is gone when the handler runs.
  auto simple = [&](const char* name, Status (Window::*method)()) {
    router.add_service(name, kWindow,
                       on_window(app, [method](Window& w, const json&, Responder& r) { status(r, (w.*method)()); }));
  };
  simple("window.show", &Window::show);
  simple("window.unminimize", &Window::unminimize);
  simple("window.set_focus", &Window::set_focus);
  simple("window.start_dragging", &Window::start_dragging);
  simple("window.toggle_maximize", &Window::toggle_maximize);
  router.add_service("window.destroy", kWindow, on_window(app, [](Window& w, const json&, Responder& r) {
                       // The flag asked is the target's, not the caller's: a page that names
                       // another window by label is bound by that window's setting.
                       if (!w.destroyable_by_pages()) {
                         return r.reject("Window " + w.label() + " cannot be destroyed from a page");
                       }
                       status(r, w.destroy());
                     }));
  router.add_service("window.set_fullscreen", {{kLabel, {"fullscreen", ArgKind::Flag}}},
                     on_window(app, [](Window& w, const json& args, Responder& r) {
                       auto fullscreen = flag_arg(args, "fullscreen");
                       // A flag that cannot be read is rejected before the window is touched.
                       if (!fullscreen) return r.reject(fullscreen.error());
                       status(r, w.set_fullscreen(fullscreen.value()));
                     }));
  // The method is a template parameter because the getters return different Result types; each one
  // selects its own form of value.
  auto query = [&](const char* name, auto method) {
    router.add_service(name, kWindow,
                       on_window(app, [method](Window& w, const json&, Responder& r) { value(r, (w.*method)()); }));
  };
  query("window.is_fullscreen", &Window::is_fullscreen);
  query("window.is_focused", &Window::is_focused);
  query("window.is_visible", &Window::is_visible);
  query("window.is_minimized", &Window::is_minimized);
  query("window.is_maximized", &Window::is_maximized);
  query("window.scale_factor", &Window::scale_factor);
  query("window.current_monitor", &Window::current_monitor);
  query("window.outer_size", &Window::outer_size);
  query("window.inner_size", &Window::inner_size);
  query("window.outer_position", &Window::outer_position);
}

void install_events(IpcRouter& router, AppHandle app) {
  // Reads and checks the name in one step, so a missing text and an invalid name reach the
  // handlers as the same kind of error.
  auto event_name = [](const json& args) -> Result<std::string> {
    auto event = text_arg(args, "event");
    if (!event) return event;
    if (!EventRegistry::valid_name(event.value())) return Error{"invalid event name \"" + event.value() + "\""};
    return event;
  };
  const Arguments event_only{{{"event", ArgKind::Text}}};
  const ArgRule payload{"payload", ArgKind::Any, false};
  router.add_service("event.listen", event_only,
                     [app, event_name](const CallContext& call, const json& args, Responder r) {
                       auto event = event_name(args);
                       if (!event) return r.reject(event.error());
                       // Listening is recorded under the caller's label; a page cannot subscribe
                       // another window.
                       status(r, app.listen(call.caller, event.value()));
                     });
  router.add_service("event.unlisten", event_only,
                     [app, event_name](const CallContext& call, const json& args, Responder r) {
                       auto event = event_name(args);
                       if (!event) return r.reject(event.error());
                       app.unlisten(call.caller, event.value());
                       // No outcome of unlisten is read, so a page that was not listening gets
                       // null too.
                       r.resolve(nullptr);
                     });
  // What a page may send: never an event of the native side's.
  auto sent_event_name = [app, event_name](const json& args) -> Result<std::string> {
    auto event = event_name(args);
    // A name that already failed skips this test and is returned below with its own error.
    if (event && app.native_only(event.value())) {
      return Error{"event \"" + event.value() + "\" is sent only by the program"};
    }
    return event;
  };
  router.add_service("event.emit", {{{"event", ArgKind::Text}, payload}},
                     [app, sent_event_name](const CallContext&, const json& args, Responder r) {
                       auto event = sent_event_name(args);
                       if (!event) return r.reject(event.error());
                       // The payload is optional; listeners get null when the page gave none.
                       status(r, app.emit(event.value(), args.value("payload", json(nullptr))));
                     });
  router.add_service("event.emit_to", {{{"target", ArgKind::Text}, {"event", ArgKind::Text}, payload}},
                     [app, sent_event_name](const CallContext&, const json& args, Responder r) {
                       // The event is checked before the target, so when both are wrong the page
                       // hears about the event.
                       auto event = sent_event_name(args);
                       if (!event) return r.reject(event.error());
                       auto target = text_arg(args, "target");
                       if (!target) return r.reject(target.error());
                       status(r, app.emit_to(target.value(), event.value(), args.value("payload", json(nullptr))));
                     });
}

// The three values are read from the application's context at each call, not copied at
// registration.
void install_app_info(IpcRouter& router, AppHandle app) {
  router.add_service("app.name", kNone,
                     [app](const CallContext&, const json&, Responder r) { r.resolve(app.context().name); });
  router.add_service("app.version", kNone,
                     [app](const CallContext&, const json&, Responder r) { r.resolve(app.context().version); });
  router.add_service("app.identifier", kNone,
                     [app](const CallContext&, const json&, Responder r) { r.resolve(app.context().identifier); });
}

}  // namespace

// The three installers register under separate prefixes, "app.", "event." and "window.", so their
// order does not matter.
void install_core_services(IpcRouter& router, AppHandle app) {
  install_app_info(router, app);
  install_events(router, app);
  install_windows(router, app);
}

}  // namespace shell

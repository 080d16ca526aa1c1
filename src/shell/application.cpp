/*
 * Assembles the application from the builder's parts and runs it on the GTK main loop. build()
 * creates the shared AppState, starts loading the top frame's content rules, and sets up GTK, the
 * web context, the hooks and the services, in an order the later steps rely on. run() then enters
 * the loop: the first activation creates the windows and calls the setup hook, later ones become
 * Reopen events. AppHandle reaches the same state for hooks and services, and events travel from
 * there to the pages through the registry of listening views. Windows are owned by the state under
 * their labels.
 */
#include "application.h"

#include <glib-unix.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "app_state.h"
#include "hash_source.h"
#include "navigation_rules.h"
#include "render_node.h"
#include "scoped_environment.h"
#include "services/core_services.h"
#include "session_bus.h"
#include "webkit_scheme.h"

namespace shell {
namespace {

// Raises the page's shell event; the event name and the payload's JSON text
// arrive as arguments, so nothing is pasted into code.
constexpr const char* kDispatchEvent =
    "window.dispatchEvent(new CustomEvent(\"__shell_event\", "
    "{detail: {event: event, payload: JSON.parse(payload)}}));";

}  // namespace

// Compositing is on just where a render node is found in `device_dir`. When it is off, build()
// also keeps the GL driver out of this process.
EngineOptions EngineOptions::for_machine(const std::filesystem::path& device_dir) {
  EngineOptions options;
  options.accelerated_compositing = has_render_node(device_dir);
  return options;
}

AppState::AppState(ShellContext context, ShellOptions options) : context_(std::move(context)), options_(options) {}

// The constructor is private, so std::make_shared cannot reach it. `self_` lets handle() hand out
// shared ownership later; being weak, it does not keep the state alive by itself.
std::shared_ptr<AppState> AppState::create(ShellContext context, ShellOptions options) {
  std::shared_ptr<AppState> state(new AppState(std::move(context), options));
  state->self_ = state;
  return state;
}

AppState::~AppState() {
  // Windows first: they hold signal handlers that point back here.
  windows_.clear();
}

Window* AppState::window(const std::string& label) const {
  auto found = windows_.find(label);
  return found == windows_.end() ? nullptr : found->second.get();
}

GtkWindow* AppState::gtk_window(const std::string& label) const {
  Window* found = window(label);
  return found ? found->gtk_window() : nullptr;
}

Window* AppState::window_of(WebKitWebView* view) const {
  for (const auto& [label, window] : windows_) {
    if (window->web_view() == view) return window.get();
  }
  return nullptr;
}

// The map sorts windows by label, so age comes from `window_order_`. With "b" created before "a",
// this returns the view of "b".
WebKitWebView* AppState::oldest_web_view() const {
  for (const auto& label : window_order_) {
    if (Window* found = window(label)) return found->web_view();
  }
  return nullptr;
}

std::optional<std::string> AppState::caller_of(WebKitWebView* view) const {
  Window* window = window_of(view);
  if (!window) return std::nullopt;
  // Only the window's own page speaks for it: while its top document is not
  // under the app's origin, nothing in the view does.
  const char* uri = webkit_web_view_get_uri(view);
  if (!uri || !g_str_has_prefix(uri, (std::string(kAppOrigin) + "/").c_str())) return std::nullopt;
  return window->label();
}

// Expects a label not yet in use, which create_window checks: assigning to a taken label would
// destroy the window already there. The view's address serves as its id in the event registry, so
// the view must exist by now.
void AppState::register_window(std::unique_ptr<Window> window) {
  events_.add_view(id_of(window->web_view()), window->label());
  window_order_.push_back(window->label());
  windows_[window->label()] = std::move(window);
}

// While the rules are pending just the label is queued, not a pointer, since the window may be
// gone when they arrive. Once they are settled the page loads at once, with a null filter if there
// are no rules.
void AppState::load_when_ready(Window& window) {
  if (!top_frame_rules_pending_) return window.load_start_page(top_frame_filter_.get());
  waiting_for_rules_.push_back(window.label());
}

void AppState::document_changed(Window& window) {
  // A new document has none of the old one's listeners.
  events_.clear_listeners(id_of(window.web_view()));
}

// Handlers run first, in the order they were registered, and the pages are told afterwards. The
// state passes the same event object to them in turn, so a change made by one is seen by the next.
void AppState::window_event(Window& window, WindowEvent& event) {
  AppHandle app = handle();
  for (auto& handler : window_handlers_) {
    try {
      handler(app, window, event);
    } catch (...) {
      // A handler's failure must not unwind through GTK.
    }
  }
  std::string label = window.label();
  switch (event.kind) {
    case WindowEvent::Kind::Resized:
      (void)emit(std::nullopt, "shell:window-resized",
                 {{"label", label}, {"width", event.size.width}, {"height", event.size.height}});
      break;
    case WindowEvent::Kind::Focused:
      (void)emit(std::nullopt, "shell:window-focus", {{"label", label}, {"focused", event.focused}});
      break;
    case WindowEvent::Kind::Destroyed:
      (void)emit(std::nullopt, "shell:window-destroyed", {{"label", label}});
      break;
    // Pages get no event for this; the answer lies with the handlers, such as the host's, which
    // prevents the close and hides `main`.
    case WindowEvent::Kind::CloseRequested:
      break;
  }
}

void AppState::window_destroyed(Window& window) {
  // The view leaves the registry before the Destroyed event goes out, so the dying page is not
  // picked as a receiver while the other pages are.
  events_.remove_view(id_of(window.web_view()));
  WindowEvent event{WindowEvent::Kind::Destroyed, nullptr, {}, false};
  window_event(window, event);
  // The label is free at once (a new window may take it right away); the
  // object itself goes later, outside its own signal handler.
  std::erase(window_order_, window.label());
  auto found = windows_.find(window.label());
  // Releases the window only if the map holds this very object; a different window under the same
  // label stays untouched.
  if (found == windows_.end() || found->second.get() != &window) return;
  using Dying = std::unique_ptr<Window>;
  // Ownership moves from the map to the idle source. Its callback does nothing; when the source is
  // removed after one run, the destroy function frees the data and the window with it.
  gpointer dying = give_callback_data<Dying>(std::move(found->second));
  windows_.erase(found);
  g_idle_add_full(
      G_PRIORITY_DEFAULT, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, dying, free_callback_data<Dying>);
}

// Runs once, from the first activation. A window that cannot be created or a setup hook that fails
// ends the process with code 1, so Ready is reported only after both have succeeded.
void AppState::start() {
  ready_ = true;
  AppHandle app = handle();
  for (const auto& definition : context_.windows) {
    // Left for the setup hook to build. The host's hook creates `main` itself, so that definition
    // must have `create` off: a window already made under the label would make the hook fail.
    if (!definition.create) continue;
    if (auto built = app.create_window(definition, nullptr); !built) {
      std::cerr << "error while creating window \"" << definition.label << "\": " << built.error() << std::endl;
      std::exit(1);
    }
  }
  if (setup_) {
    Status result = Error{"setup failed"};
    try {
      result = setup_(app);
    } catch (const std::exception& error) {
      result = Error{error.what()};
    }
    if (!result) {
      std::cerr << "error while running setup hook: " << result.error() << std::endl;
      std::exit(1);
    }
  }
  run_event(RunEvent{RunEventKind::Ready});
}

namespace {

// The top frame's content rules on their way: loaded from the cache, or
// compiled when not there yet.
struct RulesOnTheirWay {
  // This object travels as callback data: each callback takes ownership, then either finishes
  // through `ready` or, on a cache miss, passes everything on to the compile step. `store` keeps
  // the filter store referenced until then.
  std::function<void(GRef<WebKitUserContentFilter>)> ready;
  GRef<WebKitUserContentFilterStore> store;
  std::string name;
  std::string rules;

  static void compiled(GObject* store, GAsyncResult* result, gpointer data) {
    auto self = take_callback_data<RulesOnTheirWay>(data);
    GError* error = nullptr;
    auto filter =
        adopt(webkit_user_content_filter_store_save_finish(WEBKIT_USER_CONTENT_FILTER_STORE(store), result, &error));
    GErrorPtr owned(error);
    if (!filter) {
      // Still safe, later: the window refuses such a page once its answer is in.
      std::cerr << "warning: the top frame's content rules could not be compiled: "
                << (error ? error->message : "unknown error") << std::endl;
    }
    // Called with a null filter too: windows are queued until `ready` runs, and skipping it would
    // leave them without a page.
    self->ready(std::move(filter));
  }

  static void loaded(GObject* store, GAsyncResult* result, gpointer data) {
    auto self = take_callback_data<RulesOnTheirWay>(data);
    GError* error = nullptr;
    auto filter =
        adopt(webkit_user_content_filter_store_load_finish(WEBKIT_USER_CONTENT_FILTER_STORE(store), result, &error));
    GErrorPtr owned(error);
    // A failed load, for whatever reason, is taken as "not cached" and leads to compiling; the
    // load error itself is not reported.
    if (filter) return self->ready(std::move(filter));
    GBytesPtr source(g_bytes_new(self->rules.data(), self->rules.size()));
    // The pointer and the name are taken out first because the call below also moves *self into
    // new callback data, and the order in which arguments are evaluated is not fixed.
    WebKitUserContentFilterStore* raw = self->store.get();
    std::string name = self->name;
    webkit_user_content_filter_store_save(raw, name.c_str(), source.get(), nullptr, compiled,
                                          give_callback_data(std::move(*self)));
  }
};

}  // namespace

void AppState::compile_top_frame_filter() {
  // Compiled once per text of the rules, then loaded from the cache. Both
  // are asynchronous: windows built meanwhile load their first page once
  // the rules are in place.
  std::string rules = top_frame_content_rules(kAppOrigin);
  // The name comes from the rules' hash, sixteen characters from offset 8, so changed rules look
  // up a new entry instead of finding the old one.
  std::string name = "top-frame-" + sha256_hash_source(rules).substr(8, 16);
  // Hash text can hold characters unfit for a file name: "aB+/9=" becomes "aB--9-".
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !g_ascii_isalnum(c) && c != '-'; }, '-');
  GCharPtr folder(g_build_filename(g_get_user_cache_dir(), context_.identifier.c_str(), "content-rules", nullptr));
  auto store = adopt(webkit_user_content_filter_store_new(folder.get()));
  // As in loaded(), pointer and name are set aside before the originals are moved in the same
  // call.
  WebKitUserContentFilterStore* raw = store.get();
  std::string lookup = name;
  // Set before the load starts and before a window can exist, so early windows queue up instead of
  // loading without the rules.
  top_frame_rules_pending_ = true;
  auto ready = [this](GRef<WebKitUserContentFilter> filter) { top_frame_rules_ready(std::move(filter)); };
  webkit_user_content_filter_store_load(
      raw, lookup.c_str(), nullptr, RulesOnTheirWay::loaded,
      give_callback_data(RulesOnTheirWay{std::move(ready), std::move(store), std::move(name), std::move(rules)}));
}

// Runs once the rules are loaded, compiled or given up. The filter is stored and the flag cleared
// before the queue is worked off, so a window created meanwhile loads directly.
void AppState::top_frame_rules_ready(GRef<WebKitUserContentFilter> filter) {
  top_frame_filter_ = std::move(filter);
  top_frame_rules_pending_ = false;
  // The queue is emptied before the first load, so the loop walks a list of its own that
  // load_when_ready cannot change. Labels whose window has gone are skipped.
  for (const auto& label : std::exchange(waiting_for_rules_, {})) {
    if (Window* waiting = window(label)) waiting->load_start_page(top_frame_filter_.get());
  }
}

// Without a callback the event is dropped. Exceptions stop here because the callers include GLib
// callbacks, and C++ exceptions must not unwind through C code.
void AppState::run_event(const RunEvent& event) {
  if (!on_run_event_) return;
  AppHandle app = handle();
  try {
    on_run_event_(app, event);
  } catch (...) {
  }
}

// Sends to the views the registry names for this event, narrowed to one label when `target` is
// set. Success means the name was valid and the scripts were handed to the engine, not that a page
// listened.
Status AppState::emit(const std::optional<std::string>& target, const std::string& event,
                      const nlohmann::json& payload) {
  if (!EventRegistry::valid_name(event)) return Error{"invalid event name \"" + event + "\""};
  std::string text = payload.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  for (WebViewId id : events_.targets(event, target)) {
    for (const auto& [label, window] : windows_) {
      // The id is a view's address and is only compared, not followed, so one without a living
      // window matches nothing.
      if (id_of(window->web_view()) != id) continue;
      GVariantBuilder builder;
      g_variant_builder_init(&builder, G_VARIANT_TYPE("a{sv}"));
      g_variant_builder_add(&builder, "{sv}", "event", g_variant_new_string(event.c_str()));
      g_variant_builder_add(&builder, "{sv}", "payload", g_variant_new_string(text.c_str()));
      // The engine only reads the arguments: the floating reference is ours
      // to sink and to drop.
      GVariantPtr arguments(g_variant_ref_sink(g_variant_builder_end(&builder)));
      webkit_web_view_call_async_javascript_function(window->web_view(), kDispatchEvent, -1, arguments.get(), nullptr,
                                                     nullptr, nullptr, nullptr, nullptr);
    }
  }
  return success();
}

// Needs `runtime_` to exist, since the IPC scheme is given a reference to it. Data and cache go
// into folders named after the application's identifier, which keeps them apart from other
// programs' and makes a changed identifier start with empty ones.
void AppState::setup_web_context() {
  GCharPtr data_dir(g_build_filename(g_get_user_data_dir(), context_.identifier.c_str(), nullptr));
  GCharPtr cache_dir(g_build_filename(g_get_user_cache_dir(), context_.identifier.c_str(), nullptr));
  auto manager = adopt(webkit_website_data_manager_new("base-data-directory", data_dir.get(), "base-cache-directory",
                                                       cache_dir.get(), nullptr));
  web_context_ = adopt(webkit_web_context_new_with_website_data_manager(manager.get()));

  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context_.get());
  for (const char* scheme : {kAppScheme, kIpcScheme}) {
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
  }
  asset_scheme_ = std::make_unique<AssetScheme>(context_.assets, context_.csp, kAppOrigin);
  // Holds on to `router_` itself, so commands installed later in build() are reached through the
  // same object.
  ipc_scheme_ = std::make_unique<IpcScheme>(router_, context_.permissions, *runtime_, kAppOrigin);
  auto caller = [this](WebKitWebView* view) { return caller_of(view); };
  serve_scheme(web_context_.get(), kAppScheme, *asset_scheme_, caller);
  serve_scheme(web_context_.get(), kIpcScheme, *ipc_scheme_, caller);
  // The program saves nothing a page asks it to save.
  g_signal_connect(web_context_.get(), "download-started",
                   G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* download, gpointer) {
                     g_signal_connect(download, "decide-destination",
                                      G_CALLBACK(+[](WebKitDownload* refused, gchar*, gpointer) -> gboolean {
                                        webkit_download_cancel(refused);
                                        // TRUE marks the signal as handled, so no default handler
                                        // picks a destination. This covers a download that still
                                        // asks for one after the cancel below.
                                        return TRUE;
                                      }),
                                      nullptr);
                     webkit_download_cancel(download);
                   }),
                   nullptr);
  if (options_.automation) setup_automation();
}

// Offers the web context to a WebDriver; read_options lets this be switched on in test builds
// alone.
void AppState::setup_automation() {
  webkit_web_context_set_automation_allowed(web_context_.get(), TRUE);
  g_signal_connect(web_context_.get(), "automation-started",
                   G_CALLBACK((+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer self_ptr) {
                     auto* self = static_cast<AppState*>(self_ptr);
                     GHandle<WebKitApplicationInfo, webkit_application_info_unref> info(webkit_application_info_new());
                     webkit_application_info_set_name(info.get(), self->context_.name.c_str());
                     unsigned major = 0, minor = 0, micro = 0;
                     // One number is enough: "2.5" gives 2, 5 and 0, while a text that starts with
                     // no number leaves the version unset.
                     if (std::sscanf(self->context_.version.c_str(), "%u.%u.%u", &major, &minor, &micro) >= 1) {
                       webkit_application_info_set_version(info.get(), major, minor, micro);
                     }
                     webkit_automation_session_set_application_info(session, info.get());
                     g_signal_connect(session, "create-web-view",
                                      G_CALLBACK(+[](WebKitAutomationSession*, gpointer app) -> WebKitWebView* {
                                        // The driver takes the first window of the application.
                                        return static_cast<AppState*>(app)->oldest_web_view();
                                      }),
                                      self);
                   })),
                   this);
}

// --- AppHandle ---

const ShellContext& AppHandle::context() const { return state_->context_; }
// Valid once build() has made the runtime, which happens before hooks and services receive a
// handle.
TaskRuntime& AppHandle::runtime() const { return *state_->runtime_; }

Window* AppHandle::window(const std::string& label) const { return state_->window(label); }

// Sorted by label, as the map is, not by age.
std::vector<std::string> AppHandle::window_labels() const {
  std::vector<std::string> labels;
  for (const auto& [label, window] : state_->windows_) labels.push_back(label);
  return labels;
}

// The state owns the new window; the returned pointer is borrowed and lasts until the window is
// destroyed. A label in use gives an Error and leaves the existing window alone.
Result<Window*> AppHandle::create_window(const WindowDefinition& definition, NewWindowHandler new_window) const {
  if (state_->windows_.contains(definition.label)) {
    return Error{"a window labelled \"" + definition.label + "\" already exists"};
  }
  auto window = std::make_unique<Window>(*state_, definition, std::move(new_window));
  Window* raw = window.get();
  state_->register_window(std::move(window));
  return raw;
}

Status AppHandle::emit(const std::string& event, const nlohmann::json& payload) const {
  return state_->emit(std::nullopt, event, payload);
}

Status AppHandle::emit_to(const std::string& target, const std::string& event, const nlohmann::json& payload) const {
  return state_->emit(target, event, payload);
}

// The listener belongs to the view's current document: document_changed clears it, so a reloaded
// page has to listen again.
Status AppHandle::listen(const std::string& label, const std::string& event) const {
  Window* listening = window(label);
  if (!listening) return Error{"No window labelled \"" + label + "\""};
  state_->events_.listen(AppState::id_of(listening->web_view()), event);
  return success();
}

void AppHandle::unlisten(const std::string& label, const std::string& event) const {
  if (Window* listening = window(label)) state_->events_.unlisten(AppState::id_of(listening->web_view()), event);
}

bool AppHandle::native_only(const std::string& event) const { return state_->events_.native_only(event); }

// Gives up the application's bus name while the process still runs, so that a program started next
// with the same identifier becomes the main instance instead of activating this one. Does nothing
// without a bus, an identifier, or when another process is the main instance.
void AppHandle::release_bus_name() const {
  GApplication* application = G_APPLICATION(state_->gtk_app_.get());
  GDBusConnection* bus = g_application_get_dbus_connection(application);
  const char* id = g_application_get_application_id(application);
  if (!bus || !id || g_application_get_is_remote(application)) return;
  // Blocks for at most 2000 ms. The reply is only freed: a failure is not reported to the caller.
  GVariantPtr reply(g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "ReleaseName", g_variant_new("(s)", id),
                                                G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr));
}

// The code is stored first because g_application_quit carries none; run() picks it up after the
// loop. The callback hears of the exit beforehand but cannot stop it.
void AppHandle::exit(int code) const {
  state_->exit_code_ = code;
  state_->run_event(RunEvent{RunEventKind::ExitRequested, code});
  g_application_quit(G_APPLICATION(state_->gtk_app_.get()));
}

// --- Application ---

Application::Application(std::shared_ptr<AppState> state) : state_(std::move(state)) {}
Application::Application(Application&&) noexcept = default;
Application::~Application() {
  // A moved-from Application has no state left to clear.
  if (!state_) return;
  // Services and hooks hold handles to the state: let go of them so the
  // state can go too.
  state_->router_ = IpcRouter{};
  state_->services_.clear();
  state_->setup_ = nullptr;
  state_->on_run_event_ = nullptr;
  state_->window_handlers_.clear();
}

AppHandle Application::handle() const { return state_->handle(); }

// Blocks until the loop ends. The callback is stored before the loop starts, so it hears the
// events from Ready through to Exit.
int Application::run(RunEventCallback on_run_event) {
  state_->on_run_event_ = std::move(on_run_event);
  GApplication* app = G_APPLICATION(state_->gtk_app_.get());
  g_signal_connect(app, "activate", G_CALLBACK(+[](GApplication* gapp, gpointer self_ptr) {
                     auto* self = static_cast<AppState*>(self_ptr);
                     if (self->starting_) {
                       // A second launch of the program reaches the running one here.
                       if (self->ready_) self->run_event(RunEvent{RunEventKind::Reopen});
                       return;
                     }
                     self->starting_ = true;
                     g_application_hold(gapp);  // hidden windows keep the application alive
                     // Asked for here and not earlier, because a GApplication has its bus
                     // connection only once it is registered, which comes before the first
                     // activation.
                     survive_bus_loss(g_application_get_dbus_connection(gapp));
                     self->start();
                   }),
                   state_.get());

  auto quit = [](gpointer self_ptr) -> gboolean {
    static_cast<AppState*>(self_ptr)->handle().exit(0);
    return G_SOURCE_CONTINUE;  // removed below, once the loop has ended
  };
  // GLib runs `quit` from the main loop and not inside the signal handler, so it may call ordinary
  // code such as exit().
  guint sigterm = g_unix_signal_add(SIGTERM, quit, state_.get());
  guint sigint = g_unix_signal_add(SIGINT, quit, state_.get());

  // Only the program name: the shell reads its own options, and a second
  // launch carries nothing but "come back" to the first.
  char program[] = "shell";
  char* argv[] = {program, nullptr};
  int code = g_application_run(app, 1, argv);
  g_source_remove(sigterm);
  g_source_remove(sigint);
  // A failure reported by GApplication itself wins. After exit(3) the loop returns 0, and the
  // stored 3 becomes the result.
  if (code == 0) code = state_->exit_code_;
  state_->run_event(RunEvent{RunEventKind::Exit, code});
  return code;
}

// --- ApplicationBuilder ---

ApplicationBuilder::ApplicationBuilder() = default;
ApplicationBuilder::~ApplicationBuilder() = default;

// Services are installed in the order they are added here. The builder's methods only store their
// argument until build() moves the parts out, so one builder is good for one application.
ApplicationBuilder& ApplicationBuilder::service(std::unique_ptr<Service> service) {
  services_.push_back(std::move(service));
  return *this;
}
ApplicationBuilder& ApplicationBuilder::setup(SetupHook hook) {
  setup_ = std::move(hook);
  return *this;
}
ApplicationBuilder& ApplicationBuilder::command_handler(AppCommandHandler handler) {
  commands_ = std::move(handler);
  return *this;
}
// Handlers add up, unlike the setup hook and the command handler, where a later call replaces the
// earlier one.
ApplicationBuilder& ApplicationBuilder::on_window_event(WindowEventHandler handler) {
  window_handlers_.push_back(std::move(handler));
  return *this;
}
ApplicationBuilder& ApplicationBuilder::native_event(std::string event) {
  native_events_.push_back(std::move(event));
  return *this;
}
ApplicationBuilder& ApplicationBuilder::options(ShellOptions options) {
  options_ = options;
  return *this;
}

// Checks what can be checked before GTK starts, then builds the state step by step. An early
// return drops the half-built state and restores the environment variable through its scoped
// object.
Result<Application> ApplicationBuilder::build(ShellContext context) {
  if (!context.assets) return Error{"the application has no assets"};
  if (!g_application_id_is_valid(context.identifier.c_str())) {
    return Error{"\"" + context.identifier + "\" is not a valid application identifier"};
  }
  auto state = AppState::create(std::move(context), options_);
  // Works around WebKitGTK 2.50 (seen with 2.50.6): without compositing the
  // UI process draws nothing with GL, yet the engine sets up its shared EGL
  // display while the program builds GTK and the web context, and that loads
  // the GL driver into this process (some 30 MiB with Mesa's software one:
  // libEGL_mesa in /proc/<pid>/maps). An empty EGL driver list keeps it out;
  // the list is put back before any page's process starts, so those still
  // find the driver. The window-life display test checks for the driver
  // ("a GL driver was loaded into the program's process" when it is there).
  // Remove this once an engine version leaves the driver out by itself: that
  // test passing without the list says so.
  std::optional<ScopedEnvironmentVariable> no_gl_driver;
  if (!options_.engine.accelerated_compositing) no_gl_driver.emplace("__EGL_VENDOR_LIBRARY_FILENAMES", "/dev/null");
  if (!gtk_init_check(nullptr, nullptr)) return Error{"cannot open the display"};
  // Only starts the work; the answer arrives through the main loop, once run() is under way.
  state->compile_top_frame_filter();

  state->gtk_app_ = adopt(gtk_application_new(state->context_.identifier.c_str(), G_APPLICATION_DEFAULT_FLAGS));
  auto quit = adopt(g_simple_action_new("quit", nullptr));
  g_signal_connect(quit.get(), "activate", G_CALLBACK(+[](GSimpleAction*, GVariant*, gpointer self_ptr) {
                     static_cast<AppState*>(self_ptr)->handle().exit(0);
                   }),
                   state.get());
  g_action_map_add_action(G_ACTION_MAP(state->gtk_app_.get()), G_ACTION(quit.get()));
  const char* quit_accels[] = {"<Primary>q", nullptr};
  // The "app." prefix addresses actions in the application's own map, where "quit" was just added;
  // it takes the same exit path as the signals.
  gtk_application_set_accels_for_action(state->gtk_app_.get(), "app.quit", quit_accels);

  if (!state->context_.default_window_icon_png.empty()) {
    const auto& png = state->context_.default_window_icon_png;
    auto loader = adopt(gdk_pixbuf_loader_new_with_type("png", nullptr));
    // An icon that cannot be decoded is no reason to stop: the default icon just stays unset.
    if (loader &&
        gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(png.data()), png.size(), nullptr) &&
        gdk_pixbuf_loader_close(loader.get(), nullptr)) {
      gtk_window_set_default_icon(gdk_pixbuf_loader_get_pixbuf(loader.get()));
    }
  }
  state->runtime_ = std::make_unique<TaskRuntime>(g_main_context_default());
  state->setup_web_context();
  no_gl_driver.reset();
  state->setup_ = std::move(setup_);
  state->window_handlers_ = std::move(window_handlers_);
  // Reserved names are what native_only() reports on; the host reserves the event that tells
  // `main` it is being hidden.
  for (auto& event : native_events_) state->events_.reserve(std::move(event));
  if (commands_) {
    // The router lives in the state: a weak reference keeps the two from
    // holding each other.
    state->router_.set_command_handler(
        [weak = std::weak_ptr<AppState>(state), commands = std::move(commands_)](CommandRequest& request) {
          auto alive = weak.lock();
          // With the state gone there is nothing to run the command on, so it is reported as not
          // handled.
          if (!alive) return false;
          AppHandle app(alive);
          return commands(app, request);
        });
  }

  AppHandle handle = state->handle();
  // Core services go into the router before the application's own, which are then kept in the
  // state so that they outlive this builder.
  install_core_services(state->router_, handle);
  for (auto& service : services_) service->install(state->router_, handle);
  state->services_ = std::move(services_);
  return Application(std::move(state));
}

}  // namespace shell

/*
 * Builds and drives one GTK window that holds one WebKit view. The constructor makes the view, the
 * window around it and the title bar, connects the signals, asks the host to load the page when
 * ready and schedules the first showing. From then on GTK and WebKit signals reach static
 * handlers, which keep the state flags up to date, apply the navigation rules and report to the
 * host. destroyed_ marks the point after which the widgets must not be used, and the commands
 * returning Status check it first. GTK requires all this on its main thread.
 */
#include "window.h"

#include <gdk/gdkx.h>
#include <cstdio>
#include <utility>
// Xlib names a type "Status" with a macro; ours is the shell's.
#undef Status

#include "file_chooser.h"
#include "injected_scripts.h"
#include "navigation_rules.h"
#include "origins.h"
#include "window_layout.h"

namespace shell {
namespace {

const char* kButtonCss = R"css(
.shell-window-buttons button {
  min-width: 12px; min-height: 12px; padding: 0; margin: 0;
  border-radius: 50%; border: 1px solid rgba(0, 0, 0, 0.18);
  box-shadow: none; background-image: none;
}
.shell-window-buttons button.close { background-color: #ff5f57; }
.shell-window-buttons button.minimize { background-color: #febc2e; }
.shell-window-buttons button.maximize { background-color: #28c840; }
.shell-window-buttons button:hover { opacity: 0.8; }
.shell-window-buttons:backdrop button { background-color: #c8c8c8; }
)css";

// The style goes to the whole screen and serves the buttons of all windows, so it is added once
// per process. The screen keeps its own reference to the provider, which is why ours may end with
// this function.
void install_button_css() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  auto provider = adopt(gtk_css_provider_new());
  gtk_css_provider_load_from_data(provider.get(), kButtonCss, -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider.get()),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

Error not_realized() { return Error{"the window is not on screen yet"}; }

std::uint32_t physical(double logical, int scale) { return physical_length(logical, scale); }

// Needs Control; other modifiers do not matter. The equal key counts as plus because on many
// keyboards plus is Shift and equal, and the keypad has key values of its own.
std::optional<ZoomKey> zoom_key(const GdkEventKey& key) {
  if (!(key.state & GDK_CONTROL_MASK)) return std::nullopt;
  switch (key.keyval) {
    case GDK_KEY_plus:
    case GDK_KEY_equal:
    case GDK_KEY_KP_Add:
      return ZoomKey::In;
    case GDK_KEY_minus:
    case GDK_KEY_KP_Subtract:
      return ZoomKey::Out;
    case GDK_KEY_0:
    case GDK_KEY_KP_0:
      return ZoomKey::Reset;
    default:
      return std::nullopt;
  }
}

using UserScriptPtr = GHandle<WebKitUserScript, webkit_user_script_unref>;

constexpr const char* kCrashPageStart = R"html(<!doctype html>
<html><head><meta charset="utf-8"><title>This page stopped working</title>
<style>body{font:15px/1.5 sans-serif;max-width:32em;margin:20vh auto;padding:0 1em}</style></head>
<body><h1>This page stopped working</h1>
<p>It closed unexpectedly several times in a row.</p>
<p><a href=")html";
constexpr const char* kCrashPageEnd = R"html(">Try again</a></p></body></html>)html";

}  // namespace

// Takes the monitor at the given position or, without one, the primary monitor. Where that finds
// none the first monitor serves; with no display or no monitor there is no answer. GDK measures in
// logical pixels, so the area needs no scaling.
std::optional<LogicalSize> work_area_at(std::optional<LogicalPosition> at) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return std::nullopt;
  GdkMonitor* monitor = at ? gdk_display_get_monitor_at_point(display, whole_pixels(at->x), whole_pixels(at->y))
                           : gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return std::nullopt;
  GdkRectangle area;
  gdk_monitor_get_workarea(monitor, &area);
  return LogicalSize{static_cast<double>(area.width), static_cast<double>(area.height)};
}

// label_script_ is made from the member label_, so label_ must stay declared before it in the
// class: members are initialised in order of declaration. build runs last, when the members it
// uses exist.
Window::Window(WindowHost& host, const WindowDefinition& definition, NewWindowHandler new_window)
    : host_(host),
      label_(definition.label),
      label_script_(shell::label_script(label_)),
      new_window_(std::move(new_window)),
      start_address_(start_address(definition.url, kAppOrigin)),
      crashes_(host.options().crash_back_off) {
  build(definition);
}

// Pending callbacks hold this as a raw pointer, so they go first. The handlers come off before the
// widget is destroyed, so on_destroy does not run here and the host gets no window_destroyed for
// an object that is ending.
Window::~Window() {
  if (initial_show_) g_source_remove(initial_show_);
  if (reload_) g_source_remove(reload_);
  // Both objects are still alive here (we hold a reference to each), so the
  // handlers come off objects that exist.
  g_signal_handlers_disconnect_by_data(window_.get(), this);
  g_signal_handlers_disconnect_by_data(web_view_.get(), this);
  g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(web_view_.get()), this);
  if (!destroyed_) gtk_widget_destroy(GTK_WIDGET(window_.get()));
}

// The order matters. The title bar step puts the view into the window, so both must exist. Signals
// are connected before the page can load, so the navigation rules see its first request. Size and
// state are set before show_when_asked realizes the window.
void Window::build(const WindowDefinition& d) {
  build_web_view(d);
  build_gtk_window(d);
  build_title_bar(d);
  if (d.maximized) gtk_window_maximize(window_.get());
  if (d.fullscreen) gtk_window_fullscreen(window_.get());
  connect_signals(d);
  host_.load_when_ready(*this);
  if (auto margin = overflow_margin(d.preventOverflow)) fit_to_monitor(d, *margin);
  show_when_asked(d);
}

// The user content manager is filled with its scripts before the view is made, so they are there
// for the first document. Those added through add_script go into the top frame alone and run
// before the page's own scripts.
void Window::build_web_view(const WindowDefinition& d) {
  auto content = adopt(webkit_user_content_manager_new());
  auto add_script = [&](std::string_view text) {
    // Copied because webkit_user_script_new needs a text ending in a null byte, which a
    // string_view does not promise.
    std::string source(text);
    UserScriptPtr script(webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
    webkit_user_content_manager_add_script(content.get(), script.get());
  };
  add_script(label_script_);
  for (auto script : injected_scripts()) add_script(script);
  HistoryGuard::add_scripts(content.get());
  follow_theme_colour(content.get());
  if (host_.options().first_paint_mark_from) watch_first_paint(content.get());

  auto settings = adopt(webkit_settings_new());
  webkit_settings_set_enable_javascript(settings.get(), !d.javascriptDisabled);
  webkit_settings_set_enable_developer_extras(settings.get(), d.devtools.value_or(false));
  webkit_settings_set_javascript_can_open_windows_automatically(settings.get(), FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings.get(), FALSE);
  if (d.userAgent) webkit_settings_set_user_agent(settings.get(), d.userAgent->c_str());
  if (!host_.options().engine.accelerated_compositing) {
    webkit_settings_set_hardware_acceleration_policy(settings.get(), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }

  // Media with sound may start on its own (an autoplay element, a play() call
  // without a click); WebKitGTK's default is muted media only.
  auto policies = adopt(webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr));
  // A window's page shares the oldest window's web process: a process of
  // its own would take twice the memory and seconds to start. Calls from
  // the pages are still told apart by the web view that makes them. The
  // shared view brings the web context and the automation flag along.
  WebKitWebView* related = d.incognito ? nullptr : host_.oldest_web_view();
  // When there is no older view to relate to, the window takes the host's web context. So does an
  // incognito one, because a related view would share the other view's session and could not be
  // ephemeral by itself. Content manager, settings and policies are the window's own in both
  // cases.
  web_view_ = adopt_floating(WEBKIT_WEB_VIEW(
      related ? g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related, "user-content-manager", content.get(),
                             "settings", settings.get(), "website-policies", policies.get(), nullptr)
              : g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", host_.web_context(), "user-content-manager",
                             content.get(), "settings", settings.get(), "website-policies", policies.get(),
                             "is-controlled-by-automation", host_.options().automation ? TRUE : FALSE, "is-ephemeral",
                             d.incognito ? TRUE : FALSE, nullptr)));

  history_ = std::make_unique<HistoryGuard>(web_view_.get());

  if (auto colour = background_colour(d)) {
    GdkRGBA rgba{colour->red, colour->green, colour->blue, colour->alpha};
    webkit_web_view_set_background_color(web_view_.get(), &rgba);
  }
  if (!d.dragDropEnabled) gtk_drag_dest_unset(GTK_WIDGET(web_view_.get()));
}

// Listens for the theme colour in a script world of its own: the page's scripts cannot see this
// message handler, nor change the names the colour script uses. Handler and script must name the
// same world, and the signal's detail must equal the handler's name. The signal is connected
// before the handler is registered so that no message is missed.
void Window::follow_theme_colour(WebKitUserContentManager* content) {
  static constexpr const char* kWorld = "shell";
  g_signal_connect(content, "script-message-received::shellThemeColour", G_CALLBACK(on_theme_colour), this);
  webkit_user_content_manager_register_script_message_handler_in_world(content, "shellThemeColour", kWorld);
  std::string source(theme_colour_script());
  UserScriptPtr script(webkit_user_script_new_for_world(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kWorld, nullptr,
                                                        nullptr));
  webkit_user_content_manager_add_script(content, script.get());
}

// Prints once how long the first contentful paint took, counted from the host's mark.
// build_web_view calls this only when first_paint_mark_from is set, which the callback relies on
// when it dereferences it. The observer asks for buffered entries, so a paint recorded before it
// started still counts.
void Window::watch_first_paint(WebKitUserContentManager* content) {
  static constexpr const char* kHandler = "shellFirstPaint";
  g_signal_connect(content, "script-message-received::shellFirstPaint",
                   G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult*, gpointer self_ptr) {
                     auto* self = static_cast<Window*>(self_ptr);
                     if (self->first_paint_printed_) return;
                     self->first_paint_printed_ = true;
                     // Monotonic time is in microseconds: a mark of 5000000 and a message at
                     // 5412700 print 412 milliseconds. The time includes the message's way from
                     // the web process.
                     gint64 since = g_get_monotonic_time() - *self->host_.options().first_paint_mark_from;
                     std::printf("first-contentful-paint %" G_GINT64_FORMAT "\n", since / 1000);
                     std::fflush(stdout);
                   }),
                   this);
  webkit_user_content_manager_register_script_message_handler(content, kHandler);
  UserScriptPtr script(webkit_user_script_new(
      "new PerformanceObserver((list, observer) => {"
      "  if (!list.getEntriesByName('first-contentful-paint').length) return;"
      "  observer.disconnect();"
      "  window.webkit.messageHandlers.shellFirstPaint.postMessage(0);"
      "}).observe({ type: 'paint', buffered: true });",
      WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
  webkit_user_content_manager_add_script(content, script.get());
}

void Window::build_gtk_window(const WindowDefinition& d) {
  window_ = adopt_floating(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL)));
  GtkWindow* window = window_.get();
  gtk_window_set_application(window, host_.gtk_application());
  gtk_window_set_title(window, d.title.c_str());
  gtk_window_set_role(window, label_.c_str());
  gtk_window_set_default_size(window, static_cast<int>(d.width), static_cast<int>(d.height));

  if (auto max = max_size_hint(d)) {
    GdkGeometry hints{};
    hints.max_width = max->width;
    hints.max_height = max->height;
    gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MAX_SIZE);
  }
  // A position needs both coordinates; with just one of them the window is placed as if none were
  // given.
  if (d.x && d.y) {
    gtk_window_move(window, static_cast<int>(*d.x), static_cast<int>(*d.y));
  } else if (d.center) {
    gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  }
  gtk_window_set_resizable(window, d.resizable);
  gtk_window_set_deletable(window, d.closable);
  gtk_window_set_decorated(window, d.decorations);
  gtk_window_set_accept_focus(window, d.focusable);
  gtk_window_set_focus_on_map(window, d.focus);
  gtk_window_set_skip_taskbar_hint(window, d.skipTaskbar);
  gtk_window_set_skip_pager_hint(window, d.skipTaskbar);
  keep_above_ = d.alwaysOnTop;
  gtk_window_set_keep_above(window, d.alwaysOnTop);
  gtk_window_set_keep_below(window, d.alwaysOnBottom);
  if (d.visibleOnAllWorkspaces) gtk_window_stick(window);
  // Kept for later: apply_after_realize passes both to GDK once there is a native window, and
  // toggle_maximize checks the first.
  maximizable_ = d.maximizable;
  minimizable_ = d.minimizable;

  if (d.parent) {
    if (GtkWindow* parent = host_.gtk_window(*d.parent)) gtk_window_set_transient_for(window, parent);
  }
  // Empty for now; on_theme_colour fills it. It is added to this window's own style context, so
  // other windows keep their frames.
  frame_style_ = adopt(gtk_css_provider_new());
  gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(window)),
                                 GTK_STYLE_PROVIDER(frame_style_.get()), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The visual has to be chosen before the window is realized. Without an RGBA visual on the
  // screen the default one stays.
  if (d.transparent) {
    GdkScreen* screen = gtk_widget_get_screen(GTK_WIDGET(window));
    if (GdkVisual* visual = gdk_screen_get_rgba_visual(screen)) gtk_widget_set_visual(GTK_WIDGET(window), visual);
    gtk_widget_set_app_paintable(GTK_WIDGET(window), TRUE);
  }
}

void Window::build_title_bar(const WindowDefinition& d) {
  // Title bar styles. Visible: the window manager's own frame and title.
  // Transparent: a client-side header bar drawn in the window's colours.
  // Overlay: client-side decorations with no title bar at all, so the page
  // reaches the top edge; the window buttons float over the page at the
  // configured position and the page marks its own drag regions.
  GtkWidget* child = GTK_WIDGET(web_view_.get());
  if (d.decorations && d.titleBarStyle == TitleBarStyle::Transparent) {
    GtkWidget* bar = gtk_header_bar_new();
    gtk_header_bar_set_show_close_button(GTK_HEADER_BAR(bar), TRUE);
    gtk_header_bar_set_title(GTK_HEADER_BAR(bar), d.hiddenTitle ? "" : d.title.c_str());
    gtk_window_set_titlebar(window_.get(), bar);
  } else if (d.decorations && d.titleBarStyle == TitleBarStyle::Overlay) {
    // GTK draws its own decorations as soon as a title bar widget is set, so an empty one of no
    // height removes the window manager's bar without adding another.
    GtkWidget* no_title_bar = gtk_event_box_new();
    gtk_widget_set_size_request(no_title_bar, -1, 0);
    gtk_window_set_titlebar(window_.get(), no_title_bar);
    GtkWidget* overlay = gtk_overlay_new();
    gtk_container_add(GTK_CONTAINER(overlay), child);
    build_window_buttons(overlay, d);
    child = overlay;
  }
  // The minimum belongs to the content: client-side decorations would
  // otherwise take their border out of it.
  if (d.minWidth || d.minHeight) {
    // A side that is not configured passes -1, which GTK reads as no minimum: minWidth 400 alone
    // gives 400 by -1.
    gtk_widget_set_size_request(child, static_cast<int>(d.minWidth.value_or(-1)),
                                static_cast<int>(d.minHeight.value_or(-1)));
  }
  gtk_container_add(GTK_CONTAINER(window_.get()), child);
  gtk_widget_show_all(child);
}

// Replaces the default size that build_gtk_window set with the one fit_to_work_area finds for the
// primary monitor, or the first when none is primary. Without a monitor the configured size stays.
void Window::fit_to_monitor(const WindowDefinition& d, LogicalSize margin) {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return;
  GdkRectangle area;
  gdk_monitor_get_workarea(monitor, &area);
  WindowSize size = fit_to_work_area(d.width, d.height, {area.width, area.height}, margin);
  gtk_window_set_default_size(window_.get(), size.width, size.height);
}

// The rules are added before the load starts, or the first request would go out without them. A
// null pointer loads the page without such rules.
void Window::load_start_page(WebKitUserContentFilter* top_frame_rules) {
  // The top frame never leaves the app's origin: such a load is stopped
  // before its request goes out.
  if (top_frame_rules) {
    webkit_user_content_manager_add_filter(webkit_web_view_get_user_content_manager(web_view_.get()), top_frame_rules);
  }
  webkit_web_view_load_uri(web_view_.get(), start_address_.c_str());
}

void Window::show_when_asked(const WindowDefinition& d) {
  // Realized now, shown once the code that asked for the window has had its
  // say: a state set before the window reaches the screen (maximized, for
  // one) is applied by the window manager as it maps it, instead of racing
  // with it.
  gtk_widget_realize(GTK_WIDGET(window_.get()));
  apply_after_realize();
  if (!d.visible) return;
  // The id is kept so that show, hide and the destructor can cancel the showing, and so that
  // is_visible can count a waiting window as visible.
  initial_show_ = g_idle_add_full(
      G_PRIORITY_HIGH_IDLE,
      [](gpointer self_ptr) -> gboolean {
        auto* self = static_cast<Window*>(self_ptr);
        // The source ends with this call; a kept id would make a later g_source_remove act on a
        // source that is gone.
        self->initial_show_ = 0;
        gtk_widget_show(GTK_WIDGET(self->window_.get()));
        // The page holds the keyboard within its window even when the window
        // is not activated on showing: activated later, keys still reach it.
        gtk_widget_grab_focus(GTK_WIDGET(self->web_view_.get()));
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
}

// Lays the row of buttons over the page in the overlay. It is kept in window_buttons_, which stays
// null for the other title bar styles; on_window_state hides the row in full screen.
void Window::build_window_buttons(GtkWidget* overlay, const WindowDefinition& d) {
  install_button_css();
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, kWindowButtonGap);
  gtk_style_context_add_class(gtk_widget_get_style_context(box), "shell-window-buttons");
  auto add = [&](const char* css_class, const char* tooltip, bool enabled, GCallback on_click) {
    GtkWidget* button = gtk_button_new();
    gtk_widget_set_size_request(button, kWindowButtonSize, kWindowButtonSize);
    // A click on a button must not take the keyboard focus from the page.
    gtk_widget_set_can_focus(button, FALSE);
    gtk_widget_set_tooltip_text(button, tooltip);
    gtk_style_context_add_class(gtk_widget_get_style_context(button), css_class);
    gtk_widget_set_sensitive(button, enabled);
    g_signal_connect_swapped(button, "clicked", on_click, this);
    gtk_box_pack_start(GTK_BOX(box), button, FALSE, FALSE, 0);
  };
  // Behaves as the window manager's close button: a close request.
  add("close", "Close", d.closable, G_CALLBACK(+[](Window* self) { gtk_window_close(self->window_.get()); }));
  add("minimize", "Minimize", d.minimizable,
      G_CALLBACK(+[](Window* self) { gtk_window_iconify(self->window_.get()); }));
  add("maximize", "Maximize", d.maximizable && d.resizable,
      G_CALLBACK(+[](Window* self) { (void)self->toggle_maximize(); }));

  ButtonMargins margins = window_button_margins(d.trafficLightPosition);
  gtk_widget_set_halign(box, GTK_ALIGN_START);
  gtk_widget_set_valign(box, GTK_ALIGN_START);
  gtk_widget_set_margin_start(box, margins.start);
  gtk_widget_set_margin_top(box, margins.top);
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay), box);
  window_buttons_ = box;
}

// Allowed functions belong to the native window, which exists from realization on. show_when_asked
// realizes the window first, so they are normally set at once; otherwise the same lambda runs from
// the realize signal.
void Window::apply_after_realize() {
  auto apply = [](GtkWidget* widget, gpointer self_ptr) {
    auto* self = static_cast<Window*>(self_ptr);
    GdkWindow* gdk_window = gtk_widget_get_window(widget);
    if (!gdk_window) return;
    int functions = GDK_FUNC_ALL;
    if (!self->maximizable_) functions |= GDK_FUNC_MAXIMIZE;  // with ALL set, listed ones are removed
    if (!self->minimizable_) functions |= GDK_FUNC_MINIMIZE;
    if (functions != GDK_FUNC_ALL) gdk_window_set_functions(gdk_window, static_cast<GdkWMFunction>(functions));
  };
  if (gtk_widget_get_realized(GTK_WIDGET(window_.get()))) {
    apply(GTK_WIDGET(window_.get()), this);
  } else {
    g_signal_connect(window_.get(), "realize", G_CALLBACK(+apply), this);
  }
}

// Handlers on the same signal run in the order they are connected, so on_user_input notes a key
// press before the zoom handler can swallow it. Those connected with this as data are taken off in
// the destructor; the two with a null pointer use no Window.
void Window::connect_signals(const WindowDefinition& d) {
  GtkWindow* window = window_.get();
  WebKitWebView* view = web_view_.get();
  g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), this);
  g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), this);
  g_signal_connect(view, "size-allocate", G_CALLBACK(on_size_allocate), this);
  g_signal_connect(window, "notify::is-active", G_CALLBACK(on_active_changed), this);
  g_signal_connect(window, "window-state-event", G_CALLBACK(on_window_state), this);
  g_signal_connect(view, "create", G_CALLBACK(on_create), this);
  // Before the page sees them: the toplevel gets keys first, the view the
  // pointer's and fingers' presses.
  g_signal_connect(window, "key-press-event", G_CALLBACK(on_user_input), this);
  g_signal_connect(view, "button-press-event", G_CALLBACK(on_user_input), this);
  g_signal_connect(view, "touch-event", G_CALLBACK(on_user_input), this);
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), this);
  g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), this);
  g_signal_connect(view, "script-dialog", G_CALLBACK(on_script_dialog), this);
  // A page's file input: the engine's own chooser opens in the working folder.
  g_signal_connect(view, "run-file-chooser", G_CALLBACK(run_page_file_chooser), nullptr);
  // No page prints: the engine's own handler would show the print dialog.
  g_signal_connect(view, "print", G_CALLBACK(+[](WebKitWebView*, WebKitPrintOperation*) -> gboolean { return TRUE; }),
                   nullptr);
  g_signal_connect(view, "load-failed", G_CALLBACK(on_load_failed), this);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_page_process_ended), this);
  if (d.zoomHotkeysEnabled) {
    g_signal_connect(window, "key-press-event",
                     G_CALLBACK(+[](GtkWidget*, GdkEventKey* key, gpointer self) -> gboolean {
                       auto zoom = zoom_key(*key);
                       if (!zoom) return FALSE;
                       WebKitWebView* view = static_cast<Window*>(self)->web_view_.get();
                       webkit_web_view_set_zoom_level(view, zoom_step(webkit_web_view_get_zoom_level(view), *zoom));
                       return TRUE;
                     }),
                     this);
  }
}

void Window::on_theme_colour(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer self_ptr) {
  // Without a compositor the frame around the page is a solid border in the
  // toolkit theme's colours: white around a dark page. It takes the colour the
  // page names for its theme instead, and the toolkit's own back when the page
  // names none (or nothing that reads as a colour).
  auto* self = static_cast<Window*>(self_ptr);
  JSCValue* value = webkit_javascript_result_get_js_value(message);
  std::string css;
  if (jsc_value_is_string(value)) {
    GHandle<char, g_free> text(jsc_value_to_string(value));
    GdkRGBA rgba;
    if (text && gdk_rgba_parse(&rgba, text.get())) css = frame_css({rgba.red, rgba.green, rgba.blue, rgba.alpha});
  }
  // Loading replaces what the provider held. An empty text therefore removes an earlier colour and
  // gives the frame back to the toolkit's theme.
  gtk_css_provider_load_from_data(self->frame_style_.get(), css.c_str(), -1, nullptr);
}

// close lives on this stack frame, so the host has to decide within window_event. TRUE stops the
// closing; FALSE lets GTK destroy the window, which leads to on_destroy.
gboolean Window::on_delete(GtkWidget*, GdkEvent*, gpointer self_ptr) {
  auto* self = static_cast<Window*>(self_ptr);
  CloseRequest close;
  WindowEvent event{WindowEvent::Kind::CloseRequested, &close, {}, false};
  self->host_.window_event(*self, event);
  return close.prevented() ? TRUE : FALSE;
}

void Window::on_destroy(GtkWidget*, gpointer self_ptr) {
  auto* self = static_cast<Window*>(self_ptr);
  // GTK may emit destroy more than once; the host is told once. The flag is set before the host
  // hears of it, so calls it makes back into this window already find it gone.
  if (self->destroyed_) return;
  self->destroyed_ = true;
  self->host_.window_destroyed(*self);
}

void Window::on_size_allocate(GtkWidget* widget, GdkRectangle* allocation, gpointer self_ptr) {
  // The web view's allocation is the window's inner size: no title bar, no
  // client-side border.
  auto* self = static_cast<Window*>(self_ptr);
  int scale = gtk_widget_get_scale_factor(widget);
  PhysicalSize size{physical(allocation->width, scale), physical(allocation->height, scale)};
  // Layout can allocate the view again at the same size; the host hears only of real changes.
  if (size.width != self->last_inner_size_.width || size.height != self->last_inner_size_.height) {
    self->last_inner_size_ = size;
    WindowEvent resized{WindowEvent::Kind::Resized, nullptr, size, false};
    self->host_.window_event(*self, resized);
  }
}

void Window::on_active_changed(GObject*, GParamSpec*, gpointer self_ptr) {
  auto* self = static_cast<Window*>(self_ptr);
  WindowEvent focused{WindowEvent::Kind::Focused, nullptr, {}, gtk_window_is_active(self->window_.get()) != FALSE};
  self->host_.window_event(*self, focused);
}

// new_window_state is the whole state, not just the changed bits, so the three flags are set
// afresh on every event. They follow what the window manager reports, hence a request such as
// maximize shows in them only later. FALSE lets GTK's own handling run.
gboolean Window::on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self_ptr) {
  auto* self = static_cast<Window*>(self_ptr);
  self->fullscreen_ = event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN;
  self->minimized_ = event->new_window_state & GDK_WINDOW_STATE_ICONIFIED;
  self->maximized_ = event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED;
  // A window that fills the screen has no window buttons over its page.
  if (self->window_buttons_) gtk_widget_set_visible(self->window_buttons_, !self->fullscreen_);
  return FALSE;
}

// Notes a press that may pay for one new window. It is a flag and not a count: three key presses
// still allow one request. Releases, movement and the extra double-click event do not set it, and
// FALSE passes the input on.
gboolean Window::on_user_input(GtkWidget*, GdkEvent* event, gpointer self_ptr) {
  auto* self = static_cast<Window*>(self_ptr);
  GdkEventType type = gdk_event_get_event_type(event);
  if (type == GDK_KEY_PRESS || type == GDK_BUTTON_PRESS || type == GDK_TOUCH_BEGIN) self->unspent_gesture_ = true;
  return FALSE;
}

// Passes a page's wish for a window to new_window_. A script that calls window.open three times in
// one click gets its first request marked as a gesture; the exchange clears the flag, so the other
// two go out as not the user's. A request the engine does not count as a gesture leaves the flag
// for a later one.
void Window::ask_for_new_window(WebKitNavigationAction* action) {
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  if (!new_window_ || !uri) return;
  // The engine counts every request made while a gesture's handlers run as
  // the user's; one click could open any number of them.
  bool gesture = webkit_navigation_action_is_user_gesture(action) && std::exchange(unspent_gesture_, false);
  (void)new_window_(NewWindowRequest{uri, gesture});
}

GtkWidget* Window::on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer self_ptr) {
  static_cast<Window*>(self_ptr)->ask_for_new_window(action);
  return nullptr;  // the page never gets a window
}

// TRUE means the decision was made here, FALSE leaves it to the engine's default. Refusals
// therefore ignore the decision and return TRUE.
gboolean Window::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                  gpointer self_ptr) {
  auto* self = static_cast<Window*>(self_ptr);
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION: {
      // A target=_blank link or form: the same road as window.open.
      auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
      self->ask_for_new_window(webkit_navigation_policy_decision_get_navigation_action(navigation));
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
      // Decided before any request leaves. The engine does not say which
      // frame a navigation is for, nor whose script asked for it; the top
      // frame's content rules keep it on the app's origin, and this refuses
      // what they cannot see.
      auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
      WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
      WebKitURIRequest* request = webkit_navigation_action_get_request(action);
      const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
      std::string_view target = uri ? uri : "";
      // The address of the document the page shows: none before its first
      // load (the view's own address is already the one being loaded then).
      WebKitBackForwardListItem* entry =
          webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(self->web_view_.get()));
      const char* shown = entry ? webkit_back_forward_list_item_get_uri(entry) : nullptr;
      auto type = webkit_navigation_action_get_navigation_type(action);
      bool allowed = navigation_allowed(target);
      if (type == WEBKIT_NAVIGATION_TYPE_BACK_FORWARD) allowed = allowed && self->history_->may_load(uri);
      // A reload names the address already shown and must not be taken for a move within the
      // document. A real one is refused even if the address itself is allowed, and the guard is
      // told of it.
      if (type != WEBKIT_NAVIGATION_TYPE_RELOAD && moves_within_document(target, shown ? shown : "")) {
        self->history_->refuse_move_within_document(uri);
        allowed = false;
      }
      if (allowed) return FALSE;
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
      auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
      WebKitURIRequest* request = webkit_response_policy_decision_get_request(response);
      const char* uri = request ? webkit_uri_request_get_uri(request) : "";
      WebKitURIResponse* answer = webkit_response_policy_decision_get_response(response);
      SoupMessageHeaders* headers = answer ? webkit_uri_response_get_http_headers(answer) : nullptr;
      const char* disposition = headers ? soup_message_headers_get_one(headers, "Content-Disposition") : nullptr;
      // Either reason counts as a download: a type the engine cannot display, or a
      // Content-Disposition header that says attachment.
      bool would_download = !webkit_response_policy_decision_is_mime_type_supported(response) ||
                            (disposition && is_attachment(disposition));
      bool top_frame = webkit_response_policy_decision_is_main_frame_main_resource(response);
      unsigned status = answer ? webkit_uri_response_get_status_code(answer) : 0;
      if (response_verdict(uri ? uri : "", top_frame, would_download, status, kAppOrigin) == ResponseVerdict::Show) {
        return FALSE;
      }
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

void Window::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self_ptr) {
  auto* self = static_cast<Window*>(self_ptr);
  if (event == WEBKIT_LOAD_COMMITTED) self->host_.document_changed(*self);
}

// TRUE keeps the engine from showing its error page. Addresses under the app's own origin return
// FALSE and get that page. The added slash closes the origin; without it an origin whose name
// merely begins the same way would match.
gboolean Window::on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError*, gpointer) {
  // A refused top-frame load leaves the app's page as it was: no error page
  // of the engine's in its place.
  return uri && !g_str_has_prefix(uri, (std::string(kAppOrigin) + "/").c_str());
}

void Window::on_page_process_ended(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self_ptr) {
  auto* self = static_cast<Window*>(self_ptr);
  // A reload already waiting brings the page back; this end is not counted as another crash.
  if (self->reload_) return;
  // Gives the pause before the next try, or nothing when no further try is to be made, and then
  // the crash page takes over. The pause goes to GLib as a count of milliseconds.
  auto wait = self->crashes_.crashed(CrashRecovery::Clock::now());
  if (!wait) return self->show_crash_page();
  self->reload_ = g_timeout_add_full(
      G_PRIORITY_DEFAULT, static_cast<guint>(wait->count()),
      [](gpointer self_ptr) -> gboolean {
        auto* self = static_cast<Window*>(self_ptr);
        self->reload_ = 0;
        webkit_web_view_reload(self->web_view_.get());
        return G_SOURCE_REMOVE;
      },
      self, nullptr);
}

// The address is escaped because it goes into an HTML attribute, where a quote would end it early
// and an ampersand could be misread. The page is loaded under the start address, so the view still
// reports that address.
void Window::show_crash_page() {
  // Plain HTML of our own, no script; its link loads the window's page anew.
  GCharPtr again(g_markup_escape_text(start_address_.c_str(), -1));
  std::string html = std::string(kCrashPageStart) + again.get() + kCrashPageEnd;
  webkit_web_view_load_alternate_html(web_view_.get(), html.c_str(), start_address_.c_str(), nullptr);
}

gboolean Window::on_permission_request(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
  // Pages reach the desktop only through the bridge; the engine's own
  // permission prompts (web notifications, media, location ...) are denied.
  webkit_permission_request_deny(request);
  return TRUE;
}

gboolean Window::on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer) {
  // No page shows a message box, not even through alert, confirm or prompt
  // (a frame's included): each is answered at once as dismissed, and leaving
  // a page is never held up by one.
  if (webkit_script_dialog_get_dialog_type(dialog) == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
    webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
  }
  return TRUE;
}

// After destruction the action is silently not run: our reference keeps the object alive, but the
// widget is no longer usable.
void Window::with_web_view(const std::function<void(WebKitWebView*)>& action) const {
  if (!destroyed_) action(web_view_.get());
}

Status Window::show() {
  if (destroyed_) return Error{"the window is gone"};
  // A showing still waiting from show_when_asked is cancelled, because this call does its work
  // now; left alone, it would undo a hide that follows.
  if (initial_show_) {
    g_source_remove(initial_show_);
    initial_show_ = 0;
  }
  gtk_widget_show(GTK_WIDGET(window_.get()));
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_.get()));
  // A fresh server time makes the request look newer than the user's last action, so a window
  // manager that guards against focus stealing is more likely to let it through. The function
  // works on X11 windows only; elsewhere GDK_CURRENT_TIME is used.
  guint32 time = gdk_window && GDK_IS_X11_WINDOW(gdk_window) ? gdk_x11_get_server_time(gdk_window) : GDK_CURRENT_TIME;
  gtk_window_present_with_time(window_.get(), time);
  // Window managers drop "above" when a window is unmapped.
  if (keep_above_) gtk_window_set_keep_above(window_.get(), TRUE);
  return success();
}

Status Window::hide() {
  if (destroyed_) return Error{"the window is gone"};
  // Otherwise the waiting first showing would bring the window up after it was hidden.
  if (initial_show_) {
    g_source_remove(initial_show_);
    initial_show_ = 0;
  }
  gtk_widget_hide(GTK_WIDGET(window_.get()));
  return success();
}

Status Window::unminimize() {
  if (destroyed_) return Error{"the window is gone"};
  gtk_window_deiconify(window_.get());
  return success();
}

Status Window::set_focus() {
  if (destroyed_) return Error{"the window is gone"};
  // Presenting would show a hidden window, so this succeeds without doing anything. A window still
  // waiting for its first showing gets the focus then.
  if (!gtk_widget_get_visible(GTK_WIDGET(window_.get()))) return success();
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_.get()));
  guint32 time = gdk_window && GDK_IS_X11_WINDOW(gdk_window) ? gdk_x11_get_server_time(gdk_window) : GDK_CURRENT_TIME;
  gtk_window_present_with_time(window_.get(), time);
  gtk_widget_grab_focus(GTK_WIDGET(web_view_.get()));
  return success();
}

Status Window::maximize() {
  if (destroyed_) return Error{"the window is gone"};
  gtk_window_maximize(window_.get());
  return success();
}

Status Window::toggle_maximize() {
  if (destroyed_) return Error{"the window is gone"};
  if (!maximizable_ || !gtk_window_get_resizable(window_.get())) {
    return Error{"Window " + label_ + " cannot be maximized"};
  }
  if (maximized_) {
    gtk_window_unmaximize(window_.get());
  } else {
    gtk_window_maximize(window_.get());
  }
  return success();
}

Status Window::set_fullscreen(bool fullscreen) {
  if (destroyed_) return Error{"the window is gone"};
  if (fullscreen) {
    gtk_window_fullscreen(window_.get());
  } else {
    gtk_window_unfullscreen(window_.get());
  }
  return success();
}

// Hands the move over to the window manager as a drag with button 1 from the pointer's present
// position, in screen coordinates. The event time is that of the event being handled, or
// GDK_CURRENT_TIME when the call comes from outside one.
Status Window::start_dragging() {
  if (destroyed_) return Error{"the window is gone"};
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_.get()));
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
  if (!pointer) return Error{"there is no pointer"};
  int x = 0, y = 0;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  gtk_window_begin_move_drag(window_.get(), 1, x, y, gtk_get_current_event_time());
  return success();
}

Status Window::set_inner_size(LogicalSize size) {
  if (destroyed_) return Error{"the window is gone"};
  gtk_window_resize(window_.get(), whole_pixels(size.width, 1), whole_pixels(size.height, 1));
  return success();
}

Status Window::set_position(LogicalPosition position) {
  if (destroyed_) return Error{"the window is gone"};
  // Logical pixels, and a request: the window manager may place the window elsewhere.
  gtk_window_move(window_.get(), whole_pixels(position.x), whole_pixels(position.y));
  return success();
}

// Closes without asking: no delete-event, so no CloseRequested. GTK emits destroy during the call
// and on_destroy tells the host before this returns, so no member is touched afterwards. A window
// already gone counts as done.
Status Window::destroy() {
  if (destroyed_) return success();
  gtk_widget_destroy(GTK_WIDGET(window_.get()));
  return success();
}

// The five answers from here on give no error for a destroyed window: the state flags keep their
// last value, while focus and visibility are false.
Result<bool> Window::is_fullscreen() const { return fullscreen_; }
Result<bool> Window::is_focused() const { return destroyed_ ? false : gtk_window_is_active(window_.get()) != FALSE; }
Result<bool> Window::is_visible() const {
  if (destroyed_) return false;
  // Counts a window waiting for its first showing as visible, so asking right after creation gives
  // the answer that is about to be true.
  return initial_show_ != 0 || gtk_widget_get_visible(GTK_WIDGET(window_.get())) != FALSE;
}
Result<bool> Window::is_minimized() const { return minimized_; }
Result<bool> Window::is_maximized() const { return maximized_; }

Result<double> Window::scale_factor() const {
  if (destroyed_) return Error{"the window is gone"};
  return static_cast<double>(gtk_widget_get_scale_factor(GTK_WIDGET(window_.get())));
}

// GDK gives logical pixels and Monitor holds physical ones: at scale 2 a monitor at x 1920 is
// reported at 3840. A window not yet realized is on no monitor, which gives an empty answer and
// not an error.
Result<std::optional<Monitor>> Window::current_monitor() const {
  if (destroyed_) return Error{"the window is gone"};
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_.get()));
  if (!gdk_window) return std::optional<Monitor>{};
  GdkMonitor* monitor = gdk_display_get_monitor_at_window(gdk_window_get_display(gdk_window), gdk_window);
  if (!monitor) return std::optional<Monitor>{};
  int scale = gdk_monitor_get_scale_factor(monitor);
  GdkRectangle geometry, work;
  gdk_monitor_get_geometry(monitor, &geometry);
  gdk_monitor_get_workarea(monitor, &work);
  Monitor m;
  if (const char* model = gdk_monitor_get_model(monitor)) m.name = model;
  m.position = {geometry.x * scale, geometry.y * scale};
  m.size = {physical(geometry.width, scale), physical(geometry.height, scale)};
  m.work_area_position = {work.x * scale, work.y * scale};
  m.work_area_size = {physical(work.width, scale), physical(work.height, scale)};
  m.scale_factor = scale;
  return std::optional<Monitor>(m);
}

Result<PhysicalSize> Window::outer_size() const {
  if (destroyed_) return Error{"the window is gone"};
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_.get()));
  if (!gdk_window) return not_realized();
  if (!gtk_widget_get_mapped(GTK_WIDGET(window_.get()))) {
    // Not on screen yet: the X window has no real size (often 1 x 1), so
    // answer the size the window asks for.
    int width = 0, height = 0;
    gtk_window_get_size(window_.get(), &width, &height);
    int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_.get()));
    return PhysicalSize{physical(width, scale), physical(height, scale)};
  }
  // The frame extents include the window manager's borders and title, unlike the size used above.
  GdkRectangle frame;
  gdk_window_get_frame_extents(gdk_window, &frame);
  int scale = gdk_window_get_scale_factor(gdk_window);
  return PhysicalSize{physical(frame.width, scale), physical(frame.height, scale)};
}

// GTK's own size of the window, without the window manager's frame. It also answers before the
// window is on screen, so there is no not_realized case.
Result<PhysicalSize> Window::inner_size() const {
  if (destroyed_) return Error{"the window is gone"};
  int width = 0, height = 0;
  gtk_window_get_size(window_.get(), &width, &height);
  int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_.get()));
  return PhysicalSize{physical(width, scale), physical(height, scale)};
}

Result<PhysicalPosition> Window::outer_position() const {
  if (destroyed_) return Error{"the window is gone"};
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_.get()));
  if (!gdk_window) return not_realized();
  GdkRectangle frame;
  gdk_window_get_frame_extents(gdk_window, &frame);
  int scale = gdk_window_get_scale_factor(gdk_window);
  // Plain multiplication keeps the sign: a frame reaching past the left edge at x -10 with scale 2
  // is at -20.
  return PhysicalPosition{frame.x * scale, frame.y * scale};
}

}  // namespace shell

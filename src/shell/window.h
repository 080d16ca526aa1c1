// A web-view window: one GTK window holding one WebKit web view, both under
// the same label. Every method runs on the main thread.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "crash_recovery.h"
#include "geometry.h"
#include "gobject_ref.h"
#include "history_guard.h"
#include "result.h"
#include "shell_options.h"
#include "window_definition.h"

namespace shell {

class Window;

// A close request can be prevented while its handlers run.
class CloseRequest {
 public:
  void prevent_close() { prevented_ = true; }
  bool prevented() const { return prevented_; }

 private:
  bool prevented_ = false;
};

struct WindowEvent {
  enum class Kind { CloseRequested, Destroyed, Resized, Focused } kind;
  CloseRequest* close = nullptr;  // CloseRequested only
  PhysicalSize size;              // Resized: inner size
  bool focused = false;           // Focused
};

// What a window needs of the application that owns it.
class WindowHost {
 public:
  virtual const ShellOptions& options() const = 0;
  virtual GtkApplication* gtk_application() const = 0;
  virtual WebKitWebContext* web_context() const = 0;
  // The view whose web process a new window's view shares, if any.
  virtual WebKitWebView* oldest_web_view() const = 0;
  // The toplevel of the window labelled `label`, if there is one.
  virtual GtkWindow* gtk_window(const std::string& label) const = 0;
  // Has `window` load its first page (Window::load_start_page) once the
  // top frame's content rules are in place: now, or when they are.
  virtual void load_when_ready(Window& window) = 0;
  virtual void window_event(Window& window, WindowEvent& event) = 0;
  virtual void window_destroyed(Window& window) = 0;
  // The window's view holds a new document.
  virtual void document_changed(Window& window) = 0;

 protected:
  ~WindowHost() = default;
};

// The work area (logical pixels) of the monitor at `at`, or of the primary
// monitor when no place is given; nothing when the display knows none.
std::optional<LogicalSize> work_area_at(std::optional<LogicalPosition> at);

class Window {
 public:
  Window(WindowHost& host, const WindowDefinition& definition, NewWindowHandler new_window);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const std::string& label() const { return label_; }
  GtkWindow* gtk_window() const { return window_.get(); }
  WebKitWebView* web_view() const { return web_view_.get(); }
  // The text of the page-start script that names this window to its page.
  const std::string& label_script() const { return label_script_; }

  // Loads the window's first page, under the top frame's content rules
  // (none when they could not be compiled).
  void load_start_page(WebKitUserContentFilter* top_frame_rules);

  // Runs `action` with the native web view, when it is still there.
  void with_web_view(const std::function<void(WebKitWebView*)>& action) const;

  Status show();
  Status hide();
  Status unminimize();
  Status set_focus();
  Status maximize();
  // As the window's own maximize button: only a window that may be resized
  // and maximized.
  Status toggle_maximize();
  Status set_fullscreen(bool fullscreen);
  Status start_dragging();
  // Inner size and outer position in logical pixels. For the application's
  // own use: no page may resize or move a window.
  Status set_inner_size(LogicalSize size);
  Status set_position(LogicalPosition position);
  Status destroy();
  // Whether a page may destroy this window through the bridge (true unless
  // the application says otherwise).
  bool destroyable_by_pages() const { return destroyable_by_pages_; }
  void set_destroyable_by_pages(bool destroyable) { destroyable_by_pages_ = destroyable; }

  Result<bool> is_fullscreen() const;
  Result<bool> is_focused() const;
  Result<bool> is_visible() const;
  Result<bool> is_minimized() const;
  Result<bool> is_maximized() const;
  Result<std::optional<Monitor>> current_monitor() const;
  Result<PhysicalSize> outer_size() const;
  Result<PhysicalSize> inner_size() const;
  Result<PhysicalPosition> outer_position() const;
  Result<double> scale_factor() const;

 private:
  // Construction, one concern each, in this order.
  void build(const WindowDefinition& definition);
  void build_web_view(const WindowDefinition& definition);
  void follow_theme_colour(WebKitUserContentManager* content);
  void watch_first_paint(WebKitUserContentManager* content);
  void build_gtk_window(const WindowDefinition& definition);
  void build_title_bar(const WindowDefinition& definition);
  void build_window_buttons(GtkWidget* overlay, const WindowDefinition& definition);
  void connect_signals(const WindowDefinition& definition);
  void fit_to_monitor(const WindowDefinition& definition, LogicalSize margin);
  void show_when_asked(const WindowDefinition& definition);
  void apply_after_realize();

  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);
  static void on_size_allocate(GtkWidget*, GdkRectangle*, gpointer self);
  static void on_active_changed(GObject*, GParamSpec*, gpointer self);
  static gboolean on_window_state(GtkWidget*, GdkEventWindowState*, gpointer self);
  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer self);
  static gboolean on_user_input(GtkWidget*, GdkEvent*, gpointer self);
  // Hands a page's request for a window to the application's handler.
  void ask_for_new_window(WebKitNavigationAction* action);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType, gpointer self);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent, gpointer self);
  static gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError*, gpointer self);
  static void on_page_process_ended(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);
  void show_crash_page();
  static gboolean on_permission_request(WebKitWebView*, WebKitPermissionRequest*, gpointer self);
  static gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog*, gpointer self);
  static void on_theme_colour(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer self);

  WindowHost& host_;
  std::string label_;
  std::string label_script_;
  NewWindowHandler new_window_;
  // References of our own for the window's whole life: the web view stays a
  // valid object even after GTK has destroyed the window around it.
  GRef<GtkWindow> window_;
  GRef<WebKitWebView> web_view_;
  // The overlay title bar's window buttons, owned by the window's widgets; null without them.
  GtkWidget* window_buttons_ = nullptr;
  // The window's frame in its page's theme colour, once the page names one.
  GRef<GtkCssProvider> frame_style_;
  std::unique_ptr<HistoryGuard> history_;  // goes before the view it watches
  bool fullscreen_ = false;
  bool minimized_ = false;
  bool first_paint_printed_ = false;
  bool maximized_ = false;
  bool keep_above_ = false;
  bool maximizable_ = true, minimizable_ = true;
  PhysicalSize last_inner_size_;
  bool destroyed_ = false;
  bool unspent_gesture_ = false;  // the user's latest gesture has served no new window yet
  bool destroyable_by_pages_ = true;
  std::string start_address_;
  CrashRecovery crashes_;
  guint reload_ = 0;        // the pending reload of a page whose process died
  guint initial_show_ = 0;  // the pending first show of a visible window
};

}  // namespace shell

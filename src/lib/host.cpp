#include "host.h"

#include <algorithm>
#include <cstdlib>

#include "services/opener.h"
#include "swipe_navigation.h"
#include "update_selftest.h"
#include "window_rules.h"

namespace {
constexpr const char* kMainLabel = "main";
}

namespace {

// Builds window `main` from its definition; no definition, no window.
shell::Status build_main_window(const shell::AppHandle& app) {
  const auto& windows = app.context().windows;
  auto definition = std::find_if(windows.begin(), windows.end(), [](const auto& d) { return d.label == kMainLabel; });
  if (definition == windows.end()) return shell::success();
  auto built = app.create_window(
      *definition, [app](const shell::NewWindowRequest& request) { return handle_new_window(app, request); });
  if (!built) return shell::Error{built.error()};
  shell::Window& main = *built.value();
  // It lives as long as the program: no page may end it.
  main.set_destroyable_by_pages(false);
  main.with_web_view(enable_swipe_navigation);

  auto monitor = main.current_monitor();
  auto outer = main.outer_size();
  if (monitor && monitor.value() && outer && should_maximize(outer.value(), monitor.value()->work_area_size)) {
    (void)main.maximize();
  }
  // Present with any value, the empty one included.
  if (std::getenv("VM_UPDATE_SELFTEST")) start_update_selftest(app);
  return shell::success();
}

}  // namespace

shell::Status setup_app(shell::AppHandle& app) { return build_main_window(app); }

void handle_window_event(shell::AppHandle& app, shell::Window& window, shell::WindowEvent& event) {
  if (window.label() != kMainLabel || event.kind != shell::WindowEvent::Kind::CloseRequested) return;
  event.close->prevent_close();
  (void)app.emit_to(kMainLabel, kMainWindowHide, nullptr);
  auto fullscreen = window.is_fullscreen();
  if (fullscreen && fullscreen.value()) (void)window.set_fullscreen(false);
  (void)window.hide();
}

void handle_run_event(shell::AppHandle& app, const shell::RunEvent& event) {
  if (event.kind != shell::RunEventKind::Reopen) return;
  // Should `main` ever be gone, a second launch brings it back anew.
  if (!app.window(kMainLabel)) (void)build_main_window(app);
  shell::Window* main = app.window(kMainLabel);
  if (!main) return;
  (void)main->unminimize();
  (void)main->show();
  (void)main->set_focus();
}

shell::NewWindowAnswer handle_new_window(const shell::AppHandle& app, const shell::NewWindowRequest& request) {
  // At most one outside address for each of the user's gestures: a page
  // (the player frame's) cannot flood the browser from one click.
  if (!request.user_gesture) return shell::NewWindowAnswer::Deny;
  if (auto target = new_window_opener_target(request.url)) {
    shell::open_url(app.context().opener_scope, *target, [](shell::Status) {});
  }
  return shell::NewWindowAnswer::Deny;
}

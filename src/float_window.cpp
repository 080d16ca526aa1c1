#include "float_window.h"

#include "float_window_args.h"

namespace {

// Main loop: the window is fitted to the work area of the monitor it is
// asked on; the old window goes, the new one comes, then its size and place
// are asked for once more, now that the window exists.
shell::Status replace_window(const shell::AppHandle& app, shell::WindowDefinition definition,
                             shell::NewWindowHandler new_window) {
  std::optional<shell::LogicalPosition> place;
  if (definition.x && definition.y) place = shell::LogicalPosition{*definition.x, *definition.y};
  if (auto area = shell::work_area_at(place)) fit_float_window(definition, *area);
  if (shell::Window* existing = app.window(definition.label)) {
    // Only a window that pages may end is replaced: never window main.
    if (!existing->destroyable_by_pages()) {
      return shell::Error{"Window " + definition.label + " cannot be replaced by a floating window"};
    }
    (void)existing->destroy();
  }
  auto built = app.create_window(definition, std::move(new_window));
  if (!built) return shell::Error{built.error()};
  shell::Window& window = *built.value();
  (void)window.set_inner_size({definition.width, definition.height});
  if (definition.x && definition.y) (void)window.set_position({*definition.x, *definition.y});
  return shell::success();
}

}  // namespace

void open_float_window(const shell::AppHandle& app, const nlohmann::json& args, shell::Responder& responder,
                       shell::NewWindowHandler new_window) {
  auto read = read_float_window_args(args);
  if (!read) return responder.reject(read.error());
  auto definition = float_window_definition(read.value(), *app.context().assets);
  if (!definition) return responder.reject(definition.error());
  auto replaced = app.runtime().on_main<shell::Status>(
      [&] { return replace_window(app, definition.value(), std::move(new_window)); });
  if (!replaced) return responder.reject(replaced.error());
  responder.resolve(nullptr);
}

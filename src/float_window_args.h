// The command "open_float_window": its arguments and the window they ask
// for. No display here, so the rules are tested without one.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "shell/asset_table.h"
#include "shell/result.h"
#include "shell/window_definition.h"

struct FloatWindowArgs {
  std::string label;
  std::string url;  // a page of the program's own assets, with its query and fragment
  std::string title;
  double width = 0, height = 0, minWidth = 0, minHeight = 0;  // logical pixels
  std::optional<double> x, y;                                 // logical pixels
  bool focus = false;
};

// Reads the arguments in their order; one missing, of the wrong kind or not
// finite, or a name not among them, is the shell's argument error. `x` and
// `y` may be null or left out.
shell::Result<FloatWindowArgs> read_float_window_args(const nlohmann::json& args);

// The one label a floating window has.
inline constexpr const char* kFloatLabel = "float";

// The floating window the arguments ask for: resizable, decorated, above
// other windows, on every workspace. A page sends them, so a label other
// than "float", a size below one pixel or an address that is not one of
// `assets`' pages is refused; sizes and places beyond what X can show are
// cut down to it.
shell::Result<shell::WindowDefinition> float_window_definition(const FloatWindowArgs& args,
                                                               const shell::AssetProvider& assets);

// Cuts the window's size and its minimum size down to `work_area` (logical
// pixels): a window larger than its screen costs memory in the program and
// in the X server, and shows nothing more.
void fit_float_window(shell::WindowDefinition& definition, shell::LogicalSize work_area);

/*
 * Turns the JSON arguments of a window request into a window definition in three steps.
 * read_float_window_args checks the kinds and copies the values out, float_window_definition
 * applies the limits and refuses what a page may not ask for, and fit_float_window shrinks the
 * result to a given work area. No state is kept between calls, and a refusal travels back as an
 * error text.
 */
#include "float_window_args.h"

#include <algorithm>

#include "shell/ipc.h"

namespace {

using shell::ArgKind;

// The false on x and y marks them as arguments that may be left out; the rest must be present.
const shell::Arguments kArguments{{
    {"label", ArgKind::Text},
    {"url", ArgKind::Text},
    {"title", ArgKind::Text},
    {"width", ArgKind::Number},
    {"height", ArgKind::Number},
    {"minWidth", ArgKind::Number},
    {"minHeight", ArgKind::Number},
    {"x", ArgKind::NumberOrNull, false},
    {"y", ArgKind::NumberOrNull, false},
    {"focus", ArgKind::Flag},
}};

// The largest side and the farthest place, in logical pixels, that X can
// still address at a scale factor of 2.
constexpr double kLargest = 16383;

// Absent and null give the same empty result. The kind is not tested here, so argument_error must
// have passed the arguments first.
std::optional<double> optional_number(const nlohmann::json& args, const char* name) {
  auto value = args.find(name);
  if (value == args.end() || value->is_null()) return std::nullopt;
  return value->get<double>();
}

// The two limits act differently: 0.5 is an error, while 20000 is quietly cut to 16383.
shell::Result<double> side(const char* name, double value) {
  if (value < 1) return shell::Error{std::string("argument \"") + name + "\" must be at least 1"};
  return std::min(value, kLargest);
}

// Texts from a page are shown cut and JSON-quoted.
std::string quoted(const std::string& text) {
  // The cut counts bytes and can split a UTF-8 character; the replace handler below then
  // substitutes the broken part, where the default handler would throw.
  constexpr std::size_t kShown = 80;
  std::string shown = text.size() > kShown ? text.substr(0, kShown) + "..." : text;
  return nlohmann::json(shown).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

// Only a page of the program's own assets, named by its path, may follow:
// "index.html#/float?..." passes; an address with a scheme or a host, a
// path out of the assets (plain or encoded) and any file that is not a page
// are not among them.
bool is_app_page(const std::string& url, const shell::AssetProvider& assets) {
  // Without "?" or "#" the search gives npos and the whole address is the path.
  std::string path = url.substr(0, url.find_first_of("?#"));
  if (path.empty()) return false;
  auto key = shell::asset_key_for_path(path);
  return key && assets.has(*key) && shell::content_type_for(*key).starts_with("text/html");
}

}  // namespace

shell::Result<FloatWindowArgs> read_float_window_args(const nlohmann::json& args) {
  // Must come first: the reads below index a const object, which is undefined for a missing key,
  // and get throws on a wrong kind.
  if (auto wrong = shell::argument_error(kArguments, args)) return shell::Error{*wrong};
  FloatWindowArgs read;
  read.label = args["label"].get<std::string>();
  read.url = args["url"].get<std::string>();
  read.title = args["title"].get<std::string>();
  read.width = args["width"].get<double>();
  read.height = args["height"].get<double>();
  read.minWidth = args["minWidth"].get<double>();
  read.minHeight = args["minHeight"].get<double>();
  read.x = optional_number(args, "x");
  read.y = optional_number(args, "y");
  read.focus = args["focus"].get<bool>();
  return read;
}

shell::Result<shell::WindowDefinition> float_window_definition(const FloatWindowArgs& args,
                                                               const shell::AssetProvider& assets) {
  if (args.label != kFloatLabel) return shell::Error{std::string("argument \"label\" must be \"") + kFloatLabel + "\""};
  if (!is_app_page(args.url, assets)) return shell::Error{quoted(args.url) + " is not a page of the application"};
  shell::WindowDefinition d;
  d.label = args.label;
  d.url = {shell::WindowUrl::Kind::App, args.url};
  d.title = args.title;
  std::optional<std::string> wrong;
  // Keeps only the first error, so the order of the calls decides which side is reported. The 1.0
  // returned for a bad side never leaves the function, as a set error ends it below.
  auto take = [&wrong](const char* name, double value) {
    auto checked = side(name, value);
    if (!checked && !wrong) wrong = checked.error();
    return checked ? checked.value() : 1.0;
  };
  d.width = take("width", args.width);
  d.height = take("height", args.height);
  d.minWidth = take("minWidth", args.minWidth);
  d.minHeight = take("minHeight", args.minHeight);
  if (wrong) return shell::Error{*wrong};
  // A place needs both coordinates; with one alone, neither is set.
  if (args.x && args.y) {
    d.x = std::clamp(*args.x, -kLargest, kLargest);
    d.y = std::clamp(*args.y, -kLargest, kLargest);
  }
  d.resizable = d.minimizable = d.maximizable = d.closable = true;
  d.visible = true;
  d.decorations = true;
  d.alwaysOnTop = true;
  d.alwaysOnBottom = false;
  d.visibleOnAllWorkspaces = true;
  d.focus = args.focus;
  return d;
}

void fit_float_window(shell::WindowDefinition& definition, shell::LogicalSize work_area) {
  definition.width = std::min(definition.width, work_area.width);
  definition.height = std::min(definition.height, work_area.height);
  // The minimum shrinks too, or it could exceed the size: width 1600 with minimum 1400 on a work
  // area 1280 wide becomes 1280 for both.
  if (definition.minWidth) definition.minWidth = std::min(*definition.minWidth, work_area.width);
  if (definition.minHeight) definition.minHeight = std::min(*definition.minHeight, work_area.height);
}

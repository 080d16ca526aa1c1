/*
 * Computes the numbers, colours and texts a window is built from, each from its arguments alone
 * with no shared state. Sizes in a definition are unchecked doubles, so negative, huge and NaN
 * values are dealt with here on the way to integers.
 */
#include "window_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace shell {
namespace {

// Where the window buttons go when an overlay title bar names no place.
constexpr LogicalPosition kDefaultButtonPosition{12, 16};
constexpr double kZoomFactor = 1.1;
constexpr double kMinZoom = 0.3;
constexpr double kMaxZoom = 5.0;
// X sizes are 16-bit: the largest a side can be.
constexpr int kLargestSide = std::numeric_limits<std::int16_t>::max();

int whole(double value) {
  if (!(value > 0)) return 0;  // negative, zero or NaN
  // The cap comes before the rounding, because a huge double does not fit the integer types.
  return static_cast<int>(std::lround(std::min(value, static_cast<double>(kLargestSide))));
}

}  // namespace

std::uint32_t physical_length(double logical, int scale) {
  return static_cast<std::uint32_t>(std::lround(std::max(0.0, logical) * std::max(1, scale)));
}

int whole_pixels(double value, int lowest) {
  // std::clamp would let NaN through, so it is replaced first; the 0 is still raised to a higher
  // lowest.
  if (std::isnan(value)) value = 0;
  double clamped = std::clamp(value, static_cast<double>(lowest), static_cast<double>(kLargestSide));
  return static_cast<int>(std::lround(clamped));
}

std::optional<LogicalSize> overflow_margin(const std::optional<PreventOverflow>& prevent) {
  if (!prevent) return std::nullopt;
  if (const auto* margin = std::get_if<LogicalSize>(&*prevent)) return *margin;
  // A zero margin still keeps the window inside the work area, which having no margin does not.
  if (std::get<bool>(*prevent)) return LogicalSize{};
  return std::nullopt;
}

// A width of 800 in a work area of 810 with a margin of 20 becomes 790. The outer max is applied
// last, so a margin wider than the work area still gives 1.
WindowSize fit_to_work_area(double width, double height, WindowSize work_area, LogicalSize margin) {
  return {std::max(1, std::min(whole(width), work_area.width - whole(margin.width))),
          std::max(1, std::min(whole(height), work_area.height - whole(margin.height)))};
}

std::optional<WindowSize> max_size_hint(const WindowDefinition& d) {
  if (!d.maxWidth && !d.maxHeight) return std::nullopt;
  return WindowSize{d.maxWidth ? whole(*d.maxWidth) : kLargestSide, d.maxHeight ? whole(*d.maxHeight) : kLargestSide};
}

std::optional<BackgroundColour> background_colour(const WindowDefinition& d) {
  if (!d.backgroundColor && !d.transparent) return std::nullopt;
  BackgroundColour colour;
  if (d.backgroundColor) {
    colour = {d.backgroundColor->red / 255.0, d.backgroundColor->green / 255.0, d.backgroundColor->blue / 255.0,
              d.backgroundColor->alpha / 255.0};
  }
  // Transparency alone gives white at alpha 0; with a colour set, its channels stay and only its
  // alpha is lost.
  if (d.transparent) colour.alpha = 0;
  return colour;
}

std::string frame_css(const BackgroundColour& colour) {
  auto channel = [](double value) {
    return std::to_string(std::isnan(value) ? 0 : std::lround(std::clamp(value, 0.0, 1.0) * 255));
  };
  std::string rgb = "rgb(" + channel(colour.red) + ", " + channel(colour.green) + ", " + channel(colour.blue) + ")";
  return ".solid-csd decoration, .solid-csd decoration:backdrop { background-color: " + rgb + "; border-color: " + rgb +
         "; box-shadow: none; }";
}

std::string start_address(const WindowUrl& url, std::string_view app_origin) {
  if (url.kind == WindowUrl::Kind::External) return url.value;
  std::string path = url.value;
  if (!path.starts_with('/')) path.insert(path.begin(), '/');
  return std::string(app_origin) + path;
}

// The default place 12, 16 gives start 12 and top 16 - 6 = 10.
ButtonMargins window_button_margins(const std::optional<LogicalPosition>& position) {
  LogicalPosition at = position.value_or(kDefaultButtonPosition);
  return {static_cast<int>(std::lround(std::max(0.0, at.x))),
          static_cast<int>(std::lround(std::max(0.0, at.y - kWindowButtonSize / 2.0)))};
}

double zoom_step(double zoom, ZoomKey key) {
  switch (key) {
    case ZoomKey::In:
      zoom *= kZoomFactor;
      break;
    case ZoomKey::Out:
      zoom /= kZoomFactor;
      break;
    case ZoomKey::Reset:
      zoom = 1;
      break;
  }
  return std::clamp(zoom, kMinZoom, kMaxZoom);
}

// Dumping the label as JSON quotes and escapes it for the script. Bytes that are not UTF-8 are
// replaced, where the default handler would throw.
std::string label_script(const std::string& label) {
  return "Object.defineProperty(window,\"__shell\",{value:Object.freeze({label:" +
         nlohmann::json(label).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) + "})});";
}

}  // namespace shell

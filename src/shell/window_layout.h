// The pure rules behind a window's construction: sizes, colours, the start
// address, the window buttons' place and the zoom keys. No toolkit here, so
// they are tested without a display.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "window_definition.h"

namespace shell {

struct WindowSize {
  int width = 0;
  int height = 0;
};

// A logical length in physical pixels at `scale` (negative lengths count as 0).
std::uint32_t physical_length(double logical, int scale);

// A logical coordinate or length in whole pixels, kept within what X can
// address and at least `lowest` (NaN counts as 0).
int whole_pixels(double value, int lowest = std::numeric_limits<std::int16_t>::min());

// The margin to keep free at the work area's edges, or none when the window
// may overflow its monitor.
std::optional<LogicalSize> overflow_margin(const std::optional<PreventOverflow>& prevent);

// The size a window opens at when it must not overflow: its defined size, cut
// to the work area less the margin, never below 1 x 1.
WindowSize fit_to_work_area(double width, double height, WindowSize work_area, LogicalSize margin);

// The largest size the window manager may give the window, when one is set
// (an open side is as large as X allows).
std::optional<WindowSize> max_size_hint(const WindowDefinition& definition);

// The colour behind the page (red, green, blue, alpha from 0 to 1), when the
// definition sets one or asks for a transparent window.
struct BackgroundColour {
  double red = 1, green = 1, blue = 1, alpha = 1;
};
std::optional<BackgroundColour> background_colour(const WindowDefinition& definition);

// The style that paints a window's frame in its page's theme colour. Only the
// solid frame that client-side decorations draw where no compositor draws a
// shadow around the window; the colour is drawn opaque.
std::string frame_css(const BackgroundColour& colour);

// The address a window loads first: an app page under the app's origin, or
// the outside address as it is.
std::string start_address(const WindowUrl& url, std::string_view app_origin);

// Where the overlay window buttons sit: their left edge at x, their vertical
// middle at y (a default place when none is configured).
struct ButtonMargins {
  int start = 0;
  int top = 0;
};
ButtonMargins window_button_margins(const std::optional<LogicalPosition>& position);
inline constexpr int kWindowButtonSize = 12;
inline constexpr int kWindowButtonGap = 8;

// Ctrl with +, - or 0 zooms the page in, out or back to 100 %.
enum class ZoomKey { In, Out, Reset };
double zoom_step(double zoom, ZoomKey key);

// The page-start script that names the window to its own page.
std::string label_script(const std::string& label);

}  // namespace shell

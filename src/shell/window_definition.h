// One configured window and the rules of its text form.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "result.h"

namespace shell {

enum class TitleBarStyle { Visible, Transparent, Overlay };
enum class ScrollBarStyle { Default, FluentOverlay };
enum class Theme { Light, Dark };
enum class BackgroundThrottling { Disabled, Suspend, Throttle };

struct LogicalPosition {
  double x = 0;
  double y = 0;
};

struct LogicalSize {
  double width = 0;
  double height = 0;
};

struct Rgba {
  std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;
};

// An application page (a path inside the packed assets) or an outside address.
struct WindowUrl {
  enum class Kind { App, External } kind = Kind::App;
  std::string value = "index.html";
};

// `true`/`false`, or a margin kept free at the monitor's edges.
using PreventOverflow = std::variant<bool, LogicalSize>;

struct WindowDefinition {
  std::string label = "main";
  bool create = true;
  WindowUrl url;
  std::string title = "Untitled window";
  double width = 800;
  double height = 600;
  std::optional<double> x, y;
  std::optional<double> minWidth, minHeight, maxWidth, maxHeight;
  TitleBarStyle titleBarStyle = TitleBarStyle::Visible;
  bool hiddenTitle = false;
  std::optional<LogicalPosition> trafficLightPosition;

  bool resizable = true, maximizable = true, minimizable = true, closable = true;
  bool focus = true, focusable = true, visible = true, decorations = true, shadow = true;
  bool dragDropEnabled = true, allowLinkPreview = true, generalAutofillEnabled = true;
  bool center = false, fullscreen = false, maximized = false, transparent = false;
  bool alwaysOnTop = false, alwaysOnBottom = false, visibleOnAllWorkspaces = false;
  bool contentProtected = false, skipTaskbar = false, noRedirectionBitmap = false, acceptFirstMouse = false;
  bool incognito = false, zoomHotkeysEnabled = false, browserExtensionsEnabled = false, useHttpsScheme = false;
  bool javascriptDisabled = false, disableInputAccessoryView = false, limitNavigationsToAppBoundDomains = false;

  std::optional<std::string> userAgent, windowClassname, tabbingIdentifier, additionalBrowserArgs, parent;
  std::optional<std::string> activityName, createdByActivityName, requestedBySceneIdentifier;
  std::optional<std::string> proxyUrl;
  std::optional<std::string> dataDirectory;
  std::optional<std::array<std::uint8_t, 16>> dataStoreIdentifier;
  std::optional<Rgba> backgroundColor;
  std::optional<nlohmann::json> windowEffects;
  std::optional<PreventOverflow> preventOverflow;
  ScrollBarStyle scrollBarStyle = ScrollBarStyle::Default;
  std::optional<Theme> theme;
  std::optional<bool> devtools;
  std::optional<BackgroundThrottling> backgroundThrottling;
};

// Reads a definition from its JSON form. Keys are camelCase; every key of two
// or more words is also accepted in kebab-case, `disableInputAccessoryView`
// also in snake case. A key given twice (in any spelling), an unknown key or a
// value of the wrong type is an error whose message names the key.
Result<WindowDefinition> read_window_definition(const nlohmann::json& object);

// "overlay" and "transparent" in any case; any other text is Visible.
TitleBarStyle title_bar_style_from_text(const std::string& text);

// "minWidth" -> "min-width"; a one-word key is returned unchanged.
std::string kebab_case(const std::string& camel);

}  // namespace shell

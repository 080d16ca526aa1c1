/*
 * Turns a JSON object into a WindowDefinition, driven by one table that pairs each camelCase key
 * with a reader for its field. read_window_definition maps a key to its camelCase name through
 * spellings(), refuses unknown and repeated ones, then lets the reader from field_readers() check
 * the value and store it. A field whose key is absent keeps the default from the struct. The first
 * problem ends the reading, so a caller gets either a whole definition or one message.
 */
#include "window_definition.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>

namespace shell {
namespace {

using nlohmann::json;
// A field reader answers an error text, or nothing when the value was taken.
using FieldReader = std::function<std::optional<std::string>(WindowDefinition&, const json&)>;

std::string in_quotes(const std::string& key) { return "\"" + key + "\""; }

// The pointer to member is captured by value, so the one reader kept in the table serves whichever
// definition is passed to it. Null is refused, since a plain bool has no unset state.
FieldReader flag(bool WindowDefinition::*field) {
  return [field](WindowDefinition& d, const json& v) -> std::optional<std::string> {
    if (!v.is_boolean()) return "must be true or false";
    d.*field = v.get<bool>();
    return std::nullopt;
  };
}

// Whole numbers and fractions are both taken. No range is checked, so a negative width passes here
// and is left to the code that uses it.
FieldReader number(double WindowDefinition::*field) {
  return [field](WindowDefinition& d, const json& v) -> std::optional<std::string> {
    if (!v.is_number()) return "must be a number";
    d.*field = v.get<double>();
    return std::nullopt;
  };
}

// Null is accepted and means the same as leaving the key out: the field stays empty. The other
// readers of optional fields follow the same rule.
FieldReader optional_number(std::optional<double> WindowDefinition::*field) {
  return [field](WindowDefinition& d, const json& v) -> std::optional<std::string> {
    if (v.is_null()) return std::nullopt;
    if (!v.is_number()) return "must be a number";
    d.*field = v.get<double>();
    return std::nullopt;
  };
}

FieldReader text(std::string WindowDefinition::*field) {
  return [field](WindowDefinition& d, const json& v) -> std::optional<std::string> {
    if (!v.is_string()) return "must be a text";
    d.*field = v.get<std::string>();
    return std::nullopt;
  };
}

// An empty text is stored as a value, which keeps it distinct from null.
FieldReader optional_text(std::optional<std::string> WindowDefinition::*field) {
  return [field](WindowDefinition& d, const json& v) -> std::optional<std::string> {
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) return "must be a text";
    d.*field = v.get<std::string>();
    return std::nullopt;
  };
}

// Matches the name with exact case. The lambda holds its own copy of the choices because it
// outlives this call.
template <typename E>
FieldReader one_of(std::optional<E> WindowDefinition::*field, std::map<std::string, E> choices) {
  return [field, choices](WindowDefinition& d, const json& v) -> std::optional<std::string> {
    if (v.is_null()) return std::nullopt;
    // The type is tested first, because get<std::string>() throws on a value that is not a string.
    if (!v.is_string() || !choices.contains(v.get<std::string>())) {
      std::string names;
      // The map keeps its names sorted, so the message for "theme" ends in "dark", "light".
      for (const auto& [name, _] : choices) names += (names.empty() ? "" : ", ") + in_quotes(name);
      return "must be one of " + names;
    }
    d.*field = choices.at(v.get<std::string>());
    return std::nullopt;
  };
}

// The scheme decides the kind: http and https, in any case, are External and everything else is an
// App page. Only the lowered copy is compared; the value is stored as written, since a path can
// depend on case.
std::optional<std::string> read_url(WindowDefinition& d, const json& v) {
  if (!v.is_string()) return "must be a text";
  auto value = v.get<std::string>();
  std::string lower = value;
  // std::tolower is undefined for negative values, so bytes above 127 have to arrive as unsigned
  // char.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  bool external = lower.starts_with("http://") || lower.starts_with("https://");
  d.url = WindowUrl{external ? WindowUrl::Kind::External : WindowUrl::Kind::App, value};
  return std::nullopt;
}

// Only a value that is not a text is an error here. An unknown style name becomes Visible, unlike
// an unknown theme, which is refused.
std::optional<std::string> read_title_bar_style(WindowDefinition& d, const json& v) {
  if (!v.is_string()) return "must be a text";
  d.titleBarStyle = title_bar_style_from_text(v.get<std::string>());
  return std::nullopt;
}

std::optional<std::string> read_traffic_light_position(WindowDefinition& d, const json& v) {
  if (v.is_null()) return std::nullopt;
  // operator[] on a const json object must not be given a missing key, so the contains() tests
  // have to stay ahead of the lookups.
  if (!v.is_object() || !v.contains("x") || !v.contains("y") || !v["x"].is_number() || !v["y"].is_number()) {
    return "must be an object with the numbers x and y";
  }
  d.trafficLightPosition = LogicalPosition{v["x"].get<double>(), v["y"].get<double>()};
  return std::nullopt;
}

// Letters are lowered first, so 'F' and 'f' both give 5 + 10 = 15.
std::optional<int> hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

std::optional<Rgba> colour_from_text(const std::string& s) {
  if (s.empty() || s[0] != '#') return std::nullopt;
  std::string hex = s.substr(1);
  // The short form doubles each digit: "f80" becomes "ff8800", which reads as 255, 136, 0.
  if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha starts at 255 and is overwritten only by a fourth pair of digits, so "#rrggbb" gives an
  // opaque colour.
  std::array<std::uint8_t, 4> parts{0, 0, 0, 255};
  for (std::size_t i = 0; i < hex.size() / 2; ++i) {
    auto high = hex_digit(hex[2 * i]), low = hex_digit(hex[2 * i + 1]);
    if (!high || !low) return std::nullopt;
    parts[i] = static_cast<std::uint8_t>(*high * 16 + *low);
  }
  return Rgba{parts[0], parts[1], parts[2], parts[3]};
}

// A fraction fails even when its value is whole, such as 1.0. The range test keeps the later
// get<std::uint8_t>() from wrapping, where 256 would turn into 0.
bool is_byte(const json& v) { return v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 255; }

// A text that does not parse falls through to the message at the end, the same one a wrong type or
// a wrong array length gets.
std::optional<std::string> read_background_color(WindowDefinition& d, const json& v) {
  if (v.is_null()) return std::nullopt;
  if (v.is_string()) {
    if (auto colour = colour_from_text(v.get<std::string>())) {
      d.backgroundColor = colour;
      return std::nullopt;
    }
  } else if (v.is_array() && (v.size() == 3 || v.size() == 4) && std::all_of(v.begin(), v.end(), is_byte)) {
    d.backgroundColor = Rgba{v[0].get<std::uint8_t>(), v[1].get<std::uint8_t>(), v[2].get<std::uint8_t>(),
                             v.size() == 4 ? v[3].get<std::uint8_t>() : std::uint8_t{255}};
    return std::nullopt;
  }
  return "must be a colour: \"#rrggbb\", \"#rrggbbaa\" or [red, green, blue, alpha]";
}

// All entries are checked before the first is copied, so the field is either unset or complete.
std::optional<std::string> read_data_store_identifier(WindowDefinition& d, const json& v) {
  if (v.is_null()) return std::nullopt;
  if (!v.is_array() || v.size() != 16 || !std::all_of(v.begin(), v.end(), is_byte)) {
    return "must be a list of 16 bytes";
  }
  std::array<std::uint8_t, 16> id{};
  for (std::size_t i = 0; i < 16; ++i) id[i] = v[i].get<std::uint8_t>();
  d.dataStoreIdentifier = id;
  return std::nullopt;
}

// Checks only the outer shape and keeps the JSON as given. The entries of "effects" are not looked
// at, and an object without "effects" is accepted.
std::optional<std::string> read_window_effects(WindowDefinition& d, const json& v) {
  if (v.is_null()) return std::nullopt;
  if (!v.is_object() || (v.contains("effects") && !v["effects"].is_array())) {
    return "must be an object whose \"effects\" is a list";
  }
  d.windowEffects = v;
  return std::nullopt;
}

// The variant keeps whichever form was given. A false is stored as a value and not as unset,
// though overflow_margin answers no margin for both.
std::optional<std::string> read_prevent_overflow(WindowDefinition& d, const json& v) {
  if (v.is_null()) return std::nullopt;
  if (v.is_boolean()) {
    d.preventOverflow = v.get<bool>();
    return std::nullopt;
  }
  if (v.is_object() && v.contains("width") && v.contains("height") && v["width"].is_number() &&
      v["height"].is_number()) {
    d.preventOverflow = LogicalSize{v["width"].get<double>(), v["height"].get<double>()};
    return std::nullopt;
  }
  return "must be true, false or a margin {width, height}";
}

std::optional<std::string> read_scroll_bar_style(WindowDefinition& d, const json& v) {
  // Comparing a json value with a text is false for other types, so a number or null ends in the
  // error below without a type test.
  if (v == "default") {
    d.scrollBarStyle = ScrollBarStyle::Default;
  } else if (v == "fluentOverlay") {
    d.scrollBarStyle = ScrollBarStyle::FluentOverlay;
  } else {
    return "must be \"default\" or \"fluentOverlay\"";
  }
  return std::nullopt;
}

// flag() does not fit because the field is a std::optional<bool>: a definition that says false
// stays distinct from one that says nothing.
std::optional<std::string> read_devtools(WindowDefinition& d, const json& v) {
  if (v.is_null()) return std::nullopt;
  if (!v.is_boolean()) return "must be true or false";
  d.devtools = v.get<bool>();
  return std::nullopt;
}

// The one list of accepted keys. A new field needs a row here under its camelCase name, and
// spellings() then derives the kebab-case form from it.
const std::map<std::string, FieldReader>& field_readers() {
  using D = WindowDefinition;
  // A function-local static is built on the first call, so spellings() can use this table while
  // building its own, whatever the order of first use.
  static const std::map<std::string, FieldReader> readers = {
      {"label", text(&D::label)},
      {"create", flag(&D::create)},
      {"url", read_url},
      {"title", text(&D::title)},
      {"width", number(&D::width)},
      {"height", number(&D::height)},
      {"x", optional_number(&D::x)},
      {"y", optional_number(&D::y)},
      {"minWidth", optional_number(&D::minWidth)},
      {"minHeight", optional_number(&D::minHeight)},
      {"maxWidth", optional_number(&D::maxWidth)},
      {"maxHeight", optional_number(&D::maxHeight)},
      {"titleBarStyle", read_title_bar_style},
      {"hiddenTitle", flag(&D::hiddenTitle)},
      {"trafficLightPosition", read_traffic_light_position},
      {"resizable", flag(&D::resizable)},
      {"maximizable", flag(&D::maximizable)},
      {"minimizable", flag(&D::minimizable)},
      {"closable", flag(&D::closable)},
      {"focus", flag(&D::focus)},
      {"focusable", flag(&D::focusable)},
      {"visible", flag(&D::visible)},
      {"decorations", flag(&D::decorations)},
      {"shadow", flag(&D::shadow)},
      {"dragDropEnabled", flag(&D::dragDropEnabled)},
      {"allowLinkPreview", flag(&D::allowLinkPreview)},
      {"generalAutofillEnabled", flag(&D::generalAutofillEnabled)},
      {"center", flag(&D::center)},
      {"fullscreen", flag(&D::fullscreen)},
      {"maximized", flag(&D::maximized)},
      {"transparent", flag(&D::transparent)},
      {"alwaysOnTop", flag(&D::alwaysOnTop)},
      {"alwaysOnBottom", flag(&D::alwaysOnBottom)},
      {"visibleOnAllWorkspaces", flag(&D::visibleOnAllWorkspaces)},
      {"contentProtected", flag(&D::contentProtected)},
      {"skipTaskbar", flag(&D::skipTaskbar)},
      {"noRedirectionBitmap", flag(&D::noRedirectionBitmap)},
      {"acceptFirstMouse", flag(&D::acceptFirstMouse)},
      {"incognito", flag(&D::incognito)},
      {"zoomHotkeysEnabled", flag(&D::zoomHotkeysEnabled)},
      {"browserExtensionsEnabled", flag(&D::browserExtensionsEnabled)},
      {"useHttpsScheme", flag(&D::useHttpsScheme)},
      {"javascriptDisabled", flag(&D::javascriptDisabled)},
      {"disableInputAccessoryView", flag(&D::disableInputAccessoryView)},
      {"limitNavigationsToAppBoundDomains", flag(&D::limitNavigationsToAppBoundDomains)},
      {"userAgent", optional_text(&D::userAgent)},
      {"windowClassname", optional_text(&D::windowClassname)},
      {"tabbingIdentifier", optional_text(&D::tabbingIdentifier)},
      {"additionalBrowserArgs", optional_text(&D::additionalBrowserArgs)},
      {"parent", optional_text(&D::parent)},
      {"activityName", optional_text(&D::activityName)},
      {"createdByActivityName", optional_text(&D::createdByActivityName)},
      {"requestedBySceneIdentifier", optional_text(&D::requestedBySceneIdentifier)},
      {"proxyUrl", optional_text(&D::proxyUrl)},
      {"dataDirectory", optional_text(&D::dataDirectory)},
      {"dataStoreIdentifier", read_data_store_identifier},
      {"backgroundColor", read_background_color},
      {"windowEffects", read_window_effects},
      {"preventOverflow", read_prevent_overflow},
      {"scrollBarStyle", read_scroll_bar_style},
      {"theme", one_of<Theme>(&D::theme, {{"light", Theme::Light}, {"dark", Theme::Dark}})},
      {"devtools", read_devtools},
      {"backgroundThrottling",
       one_of<BackgroundThrottling>(&D::backgroundThrottling, {{"disabled", BackgroundThrottling::Disabled},
                                                               {"suspend", BackgroundThrottling::Suspend},
                                                               {"throttle", BackgroundThrottling::Throttle}})},
  };
  return readers;
}

// Every accepted spelling of a key, mapped to its camelCase name.
const std::map<std::string, std::string>& spellings() {
  static const std::map<std::string, std::string> names = [] {
    std::map<std::string, std::string> all;
    for (const auto& [camel, _] : field_readers()) {
      // For a one-word key such as "title" both calls offer the same entry, and emplace leaves the
      // first one in place.
      all.emplace(camel, camel);
      all.emplace(kebab_case(camel), camel);
    }
    // The name on the right has to be a key of field_readers(), because read_window_definition
    // looks it up with at(), which throws when it is missing.
    all.emplace("disable_input_accessory_view", "disableInputAccessoryView");
    return all;
  }();
  return names;
}

}  // namespace

// Each upper-case letter gets its own hyphen: "useHttpsScheme" becomes "use-https-scheme", but a
// run of capitals as in "proxyURL" would become "proxy-u-r-l".
std::string kebab_case(const std::string& camel) {
  std::string out;
  for (char c : camel) {
    if (std::isupper(static_cast<unsigned char>(c))) {
      out += '-';
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
      out += c;
    }
  }
  return out;
}

// The whole text has to match after lowering, so a name with spaces around it gives Visible.
TitleBarStyle title_bar_style_from_text(const std::string& text) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "overlay") return TitleBarStyle::Overlay;
  if (lower == "transparent") return TitleBarStyle::Transparent;
  return TitleBarStyle::Visible;
}

// An empty object is valid and gives the defaults. On an error the partly filled definition is
// dropped and only the message is returned.
Result<WindowDefinition> read_window_definition(const nlohmann::json& object) {
  if (!object.is_object()) return Error{"a window definition must be an object"};
  WindowDefinition definition;
  std::map<std::string, std::string> seen;  // camelCase name -> spelling used
  for (const auto& [key, value] : object.items()) {
    auto name = spellings().find(key);
    if (name == spellings().end()) return Error{"unknown window key " + in_quotes(key)};
    // Recording under the camelCase name makes "min-width" and "minWidth" collide. On a collision
    // emplace keeps the first entry, so previous->second is the earlier spelling. This happens
    // before the value is read, so a key set to null counts as given too.
    auto [previous, inserted] = seen.emplace(name->second, key);
    if (!inserted) {
      return Error{"window key " + in_quotes(name->second) + " is given twice (as " + in_quotes(previous->second) +
                   " and " + in_quotes(key) + ")"};
    }
    // The message names the key as the user spelled it, for example: window key "min-width" must
    // be a number.
    if (auto problem = field_readers().at(name->second)(definition, value)) {
      return Error{"window key " + in_quotes(key) + " " + *problem};
    }
  }
  return definition;
}

}  // namespace shell

/*
 * Compares sizes and URL schemes: an outer 1280x1041 exceeds a 1920x1040 work area by its height
 * alone.
 */
#include "window_rules.h"

#include <glib.h>

#include "shell/gobject_ref.h"

bool should_maximize(const shell::PhysicalSize& outer, const shell::PhysicalSize& work_area) {
  return outer.width > work_area.width || outer.height > work_area.height;
}

std::optional<std::string> new_window_opener_target(const std::string& url) {
  shell::GCharPtr scheme(g_uri_parse_scheme(url.c_str()));
  // Without a scheme, as in a relative address, nothing goes to the opener.
  if (!scheme) return std::nullopt;
  std::string lower(scheme.get());
  for (auto& c : lower) c = static_cast<char>(g_ascii_tolower(c));
  if (lower != "http" && lower != "https") return std::nullopt;
  return url;
}

// The host's window rules, free of any toolkit so they can be tested alone.
#pragma once

#include <optional>
#include <string>

#include "shell/geometry.h"

// Window `main` is maximized when its outer size exceeds its monitor's work
// area in either direction (physical pixels, strict: equal does not).
bool should_maximize(const shell::PhysicalSize& outer, const shell::PhysicalSize& work_area);

// The address a page-initiated new window hands to the opener: only http and
// https addresses, whatever case the scheme was written in.
std::optional<std::string> new_window_opener_target(const std::string& url);

// The configuration texts compiled into the program (config/).
#pragma once

#include <string_view>

std::string_view application_config_text();
std::string_view content_security_policy_text();
std::string_view default_window_icon_png();

// The scripts the shell injects at the start of every page of its own, in
// the top frame only. Their exact texts are hashed into the page's policy.
#pragma once

#include <string_view>
#include <vector>

namespace shell {

const std::vector<std::string_view>& injected_scripts();

}  // namespace shell

// The script the shell runs in a script world of its own, in the top frame:
// it reports the theme colour the page names (page/theme-colour.js).
std::string_view theme_colour_script();

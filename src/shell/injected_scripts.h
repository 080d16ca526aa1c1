// The scripts the shell injects at the start of every page of its own, in
// the top frame only. Their exact texts are hashed into the page's policy.
#pragma once

#include <string_view>
#include <vector>

namespace shell {

const std::vector<std::string_view>& injected_scripts();

}  // namespace shell

// The scripts the shell runs in a script world of its own, in the top
// frame: one reports the theme colour the page names (page/theme-colour.js),
// the other hands the page's own history moves to the shell
// (page/history-go.world.js).
std::string_view theme_colour_script();
std::string_view history_go_script();

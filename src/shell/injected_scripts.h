// The scripts the shell injects at the start of every page of its own, in
// the top frame only. Their exact texts are hashed into the page's policy.
#pragma once

#include <string_view>
#include <vector>

namespace shell {

const std::vector<std::string_view>& injected_scripts();

}  // namespace shell

// The script the shell runs in its own world of each top frame
// (page/history-go.world.js).
std::string_view history_go_script();

// Whether the machine has a GPU the web engine can draw with.
#pragma once

#include <filesystem>

namespace shell {

// Whether `device_dir` (the DRM device folder, /dev/dri) holds a render node
// ("renderD128" and so on). A folder that is missing or cannot be read has
// none.
bool has_render_node(const std::filesystem::path& device_dir);

}  // namespace shell

/*
 * Walks the folder until a name starts with "renderD"; the error_code overloads turn a failed open
 * or step into false instead of an exception.
 */
#include "render_node.h"

#include <string>
#include <system_error>

namespace shell {

bool has_render_node(const std::filesystem::path& device_dir) {
  std::error_code error;
  std::filesystem::directory_iterator entry(device_dir, error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    if (entry->path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

}  // namespace shell

// Writes one text file so that a full disk or a crash never leaves half of
// it, nor loses the file that was there: the text goes to a new file in the
// same folder, reaches the disk, and only then takes the target's name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "../result.h"

namespace shell {

inline constexpr std::size_t kMaxTextFileBytes = 16 * 1024 * 1024;

// Replaces the file at the absolute `path` with `text` (UTF-8, at most
// kMaxTextFileBytes). A new file is readable by its owner only (0600); a
// file that was there keeps its permission bits. A symbolic link at `path`
// is replaced, never written through. Blocks on the disk: not for the main
// loop.
Status write_text_file(const std::string& path, std::string_view text);

}  // namespace shell

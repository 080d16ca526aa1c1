// Unpacking a gzip-compressed tar archive from outside into a folder of its
// own, refusing whatever could reach beyond that folder: absolute names,
// "..", links that lead out, device files, pipes and sockets, and archives
// over the size limits.
#pragma once

#include <cstdint>
#include <filesystem>

#include "../result.h"

namespace shell::update {

struct UnpackLimits {
  std::uint64_t max_bytes;    // all files' contents together
  std::uint64_t max_entries;  // files, folders and links
};

// Unpacks the archive open at `fd` into the existing folder `into`. On
// failure `into` may hold part of the archive: the caller removes it.
Status unpack_tar_gz(int fd, const std::filesystem::path& into, const UnpackLimits& limits);

}  // namespace shell::update

// Whether the program an update unpacked can run here, checked before it
// becomes current: an installation whose program cannot start is one the
// user cannot start either.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "../result.h"

namespace shell::update {

// This machine's processor, as feed addresses name it ("{{arch}}").
#if defined(__x86_64__)
inline constexpr const char* kArch = "x86_64";
#elif defined(__aarch64__)
inline constexpr const char* kArch = "aarch64";
#else
#error "updates name x86-64 and arm64 programs only"
#endif

// Whether `header` (a file's first bytes) begins a 64-bit little-endian ELF
// executable for this machine's processor.
Status runs_on_this_machine(std::string_view header);

// Runs `program --version` and answers whether the first line it printed
// within `limit` is `version`. The program is ended once it has answered,
// or at the limit.
Status answers_version(const std::filesystem::path& program, std::string_view version, std::chrono::milliseconds limit);

}  // namespace shell::update

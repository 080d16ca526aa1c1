// The shell's own schemes and the origin its pages are served under.
#pragma once

namespace shell {

inline constexpr const char* kAppScheme = "app";
inline constexpr const char* kAppOrigin = "app://localhost";
inline constexpr const char* kIpcScheme = "ipc";

}  // namespace shell

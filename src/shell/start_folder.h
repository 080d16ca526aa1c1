// Where the shell's file choosers open: the user's documents folder, as the
// XDG user directories name it, or home when there is none. Without a
// folder of their own, the toolkit's choosers would open in the program's
// working folder.
#pragma once

#include <string>

namespace shell {

// `documents` (the XDG documents folder, null when none is configured) when
// it is a folder that exists, else `home`.
std::string start_folder(const char* documents, const std::string& home);

// The start folder of this user.
std::string user_start_folder();

}  // namespace shell

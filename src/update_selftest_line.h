// The update self-test's one line of output.
#pragma once

#include <string>

#include "shell/result.h"

// "update selftest: Ok(\"…\")\n" for a result text, Err(…) for an error
// text; inside the quotes, quotes, backslashes and control characters are
// written as backslash escapes.
std::string update_selftest_line(const shell::Result<std::string>& outcome);

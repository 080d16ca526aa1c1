// The update self-test: when VM_UPDATE_SELFTEST is present at start, the
// program checks the update feed, installs what it offers, prints one line
// and exits with 0.
#pragma once

#include <string>

#include "shell/application.h"

// Checks and installs: "up to date" or "installed <version>", or the error.
// Never retries.
shell::Result<std::string> run_update_selftest(const shell::AppHandle& app);

// Runs the self-test on the asynchronous runtime, prints its line and asks
// the application to exit with 0, whatever the outcome.
void start_update_selftest(shell::AppHandle app);

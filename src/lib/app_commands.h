// The application's own commands, open to every window of the app's origin.
#pragma once

#include "shell/application.h"

// Answers the request and reports true for a command it knows; for any other
// name it reports false and the shell rejects the call with
// "Command <name> not found". Names are compared as exact bytes.
bool dispatch_app_command(shell::AppHandle& app, shell::CommandRequest& request);

// The command "open_float_window": the floating player window.
#pragma once

#include <nlohmann/json.hpp>

#include "shell/application.h"

// Opens the window that `args` ask for, in place of any floating window of
// the same label, and answers null or the error's text. Runs on a worker of
// the task runtime; the window work is carried to the main loop. Pages of
// the new window asking for windows of their own reach `new_window`.
void open_float_window(const shell::AppHandle& app, const nlohmann::json& args, shell::Responder& responder,
                       shell::NewWindowHandler new_window);

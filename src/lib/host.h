// The host's own functions, wired into the shell as hooks and handlers.
#pragma once

#include "app_commands.h"
#include "shell/application.h"

// Sent to window `main` as it hides; only the host sends it.
inline constexpr const char* kMainWindowHide = "main-window-hide";

// Runs once when the event loop first reports ready: builds window `main`,
// which no page may destroy.
shell::Status setup_app(shell::AppHandle& app);
// Closing `main` hides it; every other window event is the shell's.
void handle_window_event(shell::AppHandle& app, shell::Window& window, shell::WindowEvent& event);
// A second launch of the program (reopen) brings `main` back, building it
// anew should it be gone.
void handle_run_event(shell::AppHandle& app, const shell::RunEvent& event);
// Page-initiated windows: web addresses asked for with a user's gesture go
// to the default browser (one for each gesture), and the page never gets a
// window.
shell::NewWindowAnswer handle_new_window(const shell::AppHandle& app, const shell::NewWindowRequest& request);

// Builds the context, the application and runs it; ends the process. With
// the one argument "--version", prints the version and ends.
// `test_build`: a build made for tests, which lets --automation hand the
// program to a WebDriver and takes updates over plain http from this
// machine's loopback addresses (the tests' update host).
[[noreturn]] void run_app(int argc, char** argv, bool test_build);

// The hand-over between a process that restarts and the one it starts: the
// new one inherits the write end of a pipe and a pidfd of the old one, each
// named by an environment variable. It says on the pipe that it runs, then
// waits for the old one to end before it starts; the old one ends only once
// it has heard that.
#pragma once

namespace shell {

inline constexpr const char* kReplacedProcessVariable = "SHELL_REPLACED_PROCESS_PIDFD";
inline constexpr const char* kStartedVariable = "SHELL_RESTART_STARTED_FD";

// In a process started by a restart: says it runs, then waits (a bounded
// time) until the process it replaces has ended. Elsewhere it returns at
// once.
void await_replaced_process();

}  // namespace shell

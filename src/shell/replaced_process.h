// The hand-over between a process that restarts and the one it starts: the
// new one inherits a pidfd of the old one, named by an environment
// variable, and waits for the old one to end before it starts.
#pragma once

namespace shell {

inline constexpr const char* kReplacedProcessVariable = "SHELL_REPLACED_PROCESS_PIDFD";

// In a process started by a restart: waits (a bounded time) until the
// process it replaces has ended. Elsewhere it returns at once.
void await_replaced_process();

}  // namespace shell

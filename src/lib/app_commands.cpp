#include "app_commands.h"

bool dispatch_app_command(shell::CommandRequest&) {
  // No command of the application's own exists yet.
  return false;
}

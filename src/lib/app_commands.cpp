#include "app_commands.h"

#include "float_window.h"
#include "host.h"

bool dispatch_app_command(shell::AppHandle& app, shell::CommandRequest& request) {
  if (request.name != "open_float_window") return false;
  // The task answers when the window is there (or not); its arguments are
  // read on the worker.
  auto responder = std::make_shared<shell::Responder>(std::move(request.responder));
  app.runtime().spawn([app, args = std::move(request.args), responder] {
    open_float_window(app, args, *responder,
                      [app](const shell::NewWindowRequest& asked) { return handle_new_window(app, asked); });
  });
  return true;
}

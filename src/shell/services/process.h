// The process service: "process.restart" {} starts the program anew with
// this process's arguments and ends this one. When the program runs from an
// update folder it is the installed program that starts, so a restart after
// an update runs the new version.
//
// The new process must not find this one still holding the application's
// name on the session bus: it would hand over to it and end, as a second
// launch does. So this one gives the name up before it ends, and the new
// one is handed a pidfd of this one and waits for it to end before it
// starts.
#pragma once

#include <string>
#include <vector>

#include "../application.h"

namespace shell {

class ProcessService : public Service {
 public:
  // Runs before the application is built: takes this process's arguments and
  // awaits the process it replaces.
  ProcessService();
  std::string name() const override { return "process"; }
  void install(IpcRouter& router, AppHandle app) override;

 private:
  std::vector<std::string> arguments_;
};

}  // namespace shell

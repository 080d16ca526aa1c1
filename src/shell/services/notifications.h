// Notifications through the desktop's notification server (the
// freedesktop.org interface on the session bus). "Permission" here means a
// server is there to show them: running, or startable by the bus.
#pragma once

#include "../application.h"

namespace shell {

class NotificationService : public Service {
 public:
  std::string name() const override { return "notifications"; }
  void install(IpcRouter& router, AppHandle app) override;
};

}  // namespace shell

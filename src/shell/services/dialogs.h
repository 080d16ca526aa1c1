// The save-file dialog: the platform's own file chooser (a desktop portal
// serves it where one runs), modal to the calling window. The path it
// answers becomes that window's one write grant.
#pragma once

#include <memory>

#include "../application.h"
#include "save_grants.h"

namespace shell {

class DialogService : public Service {
 public:
  explicit DialogService(std::shared_ptr<SaveGrants> grants) : grants_(std::move(grants)) {}
  std::string name() const override { return "dialogs"; }
  void install(IpcRouter& router, AppHandle app) override;

 private:
  std::shared_ptr<SaveGrants> grants_;
};

}  // namespace shell

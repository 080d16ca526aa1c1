// The file system as far as pages reach it: writing one text file, the one
// the calling window's save dialog has just answered, once.
#pragma once

#include <memory>

#include "../application.h"
#include "save_grants.h"

namespace shell {

class FileSystemService : public Service {
 public:
  explicit FileSystemService(std::shared_ptr<SaveGrants> grants) : grants_(std::move(grants)) {}
  std::string name() const override { return "file system"; }
  void install(IpcRouter& router, AppHandle app) override;

 private:
  std::shared_ptr<SaveGrants> grants_;
};

}  // namespace shell

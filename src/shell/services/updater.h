// The self-update service: the page asks whether a newer version is
// published and has the offered one installed.
//
//   "updater.check" {}
//       -> null (the running version is current)
//       -> {"version": text, "notes": text or null, "date": text or null}
//   "updater.download_and_install" {"version": text}
//       installs the update the last check offered, if it is that version
//       -> null once the new version is installed (it runs after a restart)
//
// Both fail with an error text. The work runs on a thread of its own.
#pragma once

#include <filesystem>

#include "../application.h"
#include "../update/updater.h"

namespace shell {

// The updater of the running program, from the configured settings.
Result<update::Updater> make_updater(const ShellContext& context);
Result<update::Updater> make_updater(const AppHandle& app);

// The running program's own file, links resolved.
std::filesystem::path running_executable();

class UpdaterService : public Service {
 public:
  UpdaterService();
  ~UpdaterService() override;
  std::string name() const override { return "self-update"; }
  void install(IpcRouter& router, AppHandle app) override;

 private:
  std::unique_ptr<TaskRuntime> worker_;
};

}  // namespace shell

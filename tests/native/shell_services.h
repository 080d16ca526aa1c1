// Every service the shell ships, registered into a router of an application
// that is never started: no display, no window, no bus.
#pragma once

#include "shell/app_state.h"
#include "shell/services/core_services.h"
#include "shell/services/dialogs.h"
#include "shell/services/file_system.h"
#include "shell/services/notifications.h"
#include "shell/services/opener.h"
#include "shell/services/process.h"
#include "shell/services/updater.h"

struct ShellServices {
  std::shared_ptr<shell::AppState> state;
  shell::IpcRouter router;

  ShellServices() {
    state = shell::AppState::create(shell::ShellContext{}, shell::ShellOptions{});
    shell::AppHandle app(state);
    shell::install_core_services(router, app);
    shell::OpenerService().install(router, app);
    shell::UpdaterService().install(router, app);
    shell::ProcessService().install(router, app);
    auto save_grants = std::make_shared<shell::SaveGrants>();
    shell::DialogService(save_grants).install(router, app);
    shell::FileSystemService(save_grants).install(router, app);
    shell::NotificationService().install(router, app);
  }
  ShellServices(const ShellServices&) = delete;
  ShellServices& operator=(const ShellServices&) = delete;
};

// The application context: built once at start, read-only afterwards.
#pragma once

#include <memory>

#include "app_config.h"
#include "shell/asset_table.h"
#include "shell/permissions.h"
#include "shell/result.h"

struct AppContext {
  ApplicationConfig config;
  PackageMetadata package;
  std::shared_ptr<const shell::AssetProvider> assets;
  shell::PermissionTable permissions;
  shell::UrlScope openerUrlScope;
};

shell::Result<AppContext> build_app_context(shell::AssetTable assets);

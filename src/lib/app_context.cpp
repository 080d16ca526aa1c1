/*
 * Assembles the AppContext from the compiled-in texts, settings and permissions plus the caller's
 * assets, and gives up with the reader's error before any of it is filled.
 */
#include "app_context.h"

#include "compiled_permissions.h"
#include "config_texts.h"

shell::Result<AppContext> build_app_context(shell::AssetTable assets) {
  auto records = read_application_config(application_config_text(), content_security_policy_text(), build_settings());
  if (!records) return shell::Error{records.error()};

  AppContext context;
  context.config = std::move(records.value().config);
  context.package = std::move(records.value().package);
  // Shared and const, so holders of a copied context use one asset provider.
  context.assets = std::make_shared<const shell::AssetProvider>(std::move(assets));
  context.permissions = compiled_permission_table();
  context.openerUrlScope = compiled_opener_scope();
  return context;
}

#include "app_context.h"

#include "config_texts.h"

shell::Result<AppContext> build_app_context(shell::AssetTable assets) {
  auto records = read_application_config(application_config_text(), content_security_policy_text(), build_settings());
  if (!records) return shell::Error{records.error()};

  std::vector<shell::PermissionSet> sets;
  for (auto text : {main_window_permissions_text(), float_window_permissions_text()}) {
    auto set = shell::read_permission_set(std::string(text));
    if (!set) return shell::Error{set.error()};
    sets.push_back(std::move(set).value());
  }
  auto scope = shell::read_url_scope(std::string(opener_scope_text()));
  if (!scope) return shell::Error{scope.error()};

  AppContext context;
  context.config = std::move(records.value().config);
  context.package = std::move(records.value().package);
  context.assets = std::make_shared<const shell::AssetProvider>(std::move(assets));
  context.permissions = shell::PermissionTable(sets);
  context.openerUrlScope = std::move(scope).value();
  return context;
}

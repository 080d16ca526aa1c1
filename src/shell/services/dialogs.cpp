#include "dialogs.h"

#include <gtk/gtk.h>

#include <set>

#include "../file_chooser.h"
#include "../gobject_ref.h"
#include "save_dialog_request.h"

namespace shell {
namespace {

// The chosen path, or none when the user cancelled.
Result<std::optional<std::string>> chosen_path(GtkFileChooser* chooser) {
  if (!chooser) return std::optional<std::string>();
  auto file = adopt(gtk_file_chooser_get_file(chooser));
  GCharPtr path(file ? g_file_get_path(file.get()) : nullptr);
  if (!path) return Error{"The chosen file is not on this computer"};
  // The path travels to the page as JSON text and must come back unchanged.
  if (!g_utf8_validate(path.get(), -1, nullptr)) return Error{"The chosen file's name is not UTF-8 text"};
  return std::optional<std::string>(path.get());
}

// Filters become "*.<extension>" patterns (the request allows no others).
void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
  for (const auto& filter : filters) {
    GtkFileFilter* added = gtk_file_filter_new();
    gtk_file_filter_set_name(added, filter.name.c_str());
    for (const auto& extension : filter.extensions) gtk_file_filter_add_pattern(added, ("*." + extension).c_str());
    // The chooser sinks the new filter's floating reference.
    gtk_file_chooser_add_filter(chooser, added);
  }
}

}  // namespace

void DialogService::install(IpcRouter& router, AppHandle app) {
  // Windows with a save dialog open: one at a time each.
  auto open = std::make_shared<std::set<std::string>>();
  // "defaultPath" may be null and "filters" is a list: their reader checks them.
  Arguments arguments{
      {{"defaultPath", ArgKind::Any, false}, {"filters", ArgKind::Any, false}, {"title", ArgKind::Any, false}}};
  router.add_service(
      "dialog.save", std::move(arguments),
      [app, open, grants = grants_](const CallContext& call, const nlohmann::json& args, Responder responder) {
        auto read = read_save_dialog_request(args);
        if (!read) return responder.reject(read.error());
        Window* window = app.window(call.caller);
        if (!window) return responder.reject("No window labelled \"" + call.caller + "\"");
        if (open->contains(call.caller)) return responder.reject("A save dialog is already open in this window");
        // A new dialog withdraws the window's earlier choice, written or not.
        grants->revoke(call.caller);
        open->insert(call.caller);
        const SaveDialogRequest& request = read.value();
        auto pending = std::make_shared<Responder>(std::move(responder));
        show_file_chooser(
            window->gtk_window(), GTK_FILE_CHOOSER_ACTION_SAVE, request.title.value_or(app.context().name),
            [&request](GtkFileChooser* chooser) {
              gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
              if (request.default_name) gtk_file_chooser_set_current_name(chooser, request.default_name->c_str());
              add_filters(chooser, request.filters);
            },
            [open, grants, label = call.caller, pending](GtkFileChooser* accepted) {
              open->erase(label);
              auto chosen = chosen_path(accepted);
              if (!chosen) return pending->reject(chosen.error());
              if (!chosen.value()) return pending->resolve(nullptr);
              grants->grant(label, *chosen.value());
              pending->resolve(*chosen.value());
            });
      });
}

}  // namespace shell

#include "dialogs.h"

#include <gtk/gtk.h>

#include <set>

#include "../gobject_ref.h"
#include "save_dialog_request.h"

namespace shell {
namespace {

// The chosen path, or none when the user cancelled.
using SaveAnswer = std::function<void(Result<std::optional<std::string>>)>;

Result<std::optional<std::string>> chosen_path(GtkFileChooser* chooser) {
  auto file = adopt(gtk_file_chooser_get_file(chooser));
  GCharPtr path(file ? g_file_get_path(file.get()) : nullptr);
  if (!path) return Error{"The chosen file is not on this computer"};
  // The path travels to the page as JSON text and must come back unchanged.
  if (!g_utf8_validate(path.get(), -1, nullptr)) return Error{"The chosen file's name is not UTF-8 text"};
  return std::optional<std::string>(path.get());
}

void on_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  auto* answer = static_cast<SaveAnswer*>(data);
  try {
    if (response == GTK_RESPONSE_ACCEPT) {
      (*answer)(chosen_path(GTK_FILE_CHOOSER(dialog)));
    } else {
      (*answer)(std::optional<std::string>());
    }
  } catch (...) {
    // Nothing unwinds into GTK; the page's call is rejected by its responder.
  }
  // The dialog's own reference, taken when it was made; `answer` goes with it.
  g_object_unref(dialog);
}

// No wait on a portal before the dialog is asked for: GTK looks for one
// only here.
void show_save_dialog(GtkWindow* parent, const std::string& title, const SaveDialogRequest& request,
                      SaveAnswer answer) {
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(title.c_str(), parent, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  if (request.default_name) gtk_file_chooser_set_current_name(chooser, request.default_name->c_str());
  for (const auto& filter : request.filters) {
    GtkFileFilter* added = gtk_file_filter_new();
    gtk_file_filter_set_name(added, filter.name.c_str());
    for (const auto& extension : filter.extensions) gtk_file_filter_add_pattern(added, ("*." + extension).c_str());
    gtk_file_chooser_add_filter(chooser, added);
  }
  g_signal_connect_data(
      dialog, "response", G_CALLBACK(on_response), give_callback_data(SaveAnswer(std::move(answer))),
      [](gpointer data, GClosure*) { free_callback_data<SaveAnswer>(data); }, G_CONNECT_DEFAULT);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace

void DialogService::install(IpcRouter& router, AppHandle app) {
  // Windows with a save dialog open: one at a time each.
  auto open = std::make_shared<std::set<std::string>>();
  // "defaultPath" may be null and "filters" is a list: their reader checks them.
  Arguments arguments{{{"defaultPath", ArgKind::Any, false}, {"filters", ArgKind::Any, false}}};
  router.add_service(
      "dialog.save", std::move(arguments),
      [app, open, grants = grants_](const CallContext& call, const nlohmann::json& args, Responder responder) {
        auto request = read_save_dialog_request(args);
        if (!request) return responder.reject(request.error());
        Window* window = app.window(call.caller);
        if (!window) return responder.reject("No window labelled \"" + call.caller + "\"");
        if (open->contains(call.caller)) return responder.reject("A save dialog is already open in this window");
        // A new dialog withdraws the window's earlier choice, written or not.
        grants->revoke(call.caller);
        open->insert(call.caller);
        auto pending = std::make_shared<Responder>(std::move(responder));
        show_save_dialog(window->gtk_window(), app.context().name, request.value(),
                         [open, grants, label = call.caller, pending](Result<std::optional<std::string>> chosen) {
                           open->erase(label);
                           if (!chosen) return pending->reject(chosen.error());
                           if (!chosen.value()) return pending->resolve(nullptr);
                           grants->grant(label, *chosen.value());
                           pending->resolve(*chosen.value());
                         });
      });
}

}  // namespace shell

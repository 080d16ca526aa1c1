#include "file_chooser.h"

#include <memory>
#include <vector>

#include "gobject_ref.h"
#include "start_folder.h"

namespace shell {
namespace {

// What a shown chooser holds on to until it answers: the chooser itself
// (GTK's own reference is only the one it was made with) and the answer.
struct PendingChooser {
  GRef<GtkFileChooserNative> chooser;
  ChooserAnswer answer;
};

void on_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  auto* pending = static_cast<PendingChooser*>(data);
  // The first answer only; the chooser goes once this handler returns.
  GRef<GtkFileChooserNative> chooser = std::move(pending->chooser);
  ChooserAnswer answer = std::move(pending->answer);
  if (!chooser || !answer) return;
  try {
    answer(response == GTK_RESPONSE_ACCEPT ? GTK_FILE_CHOOSER(dialog) : nullptr);
  } catch (...) {
    // Nothing unwinds into GTK; the answer's owner reports its own failures.
  }
}

}  // namespace

void show_file_chooser(GtkWindow* parent, GtkFileChooserAction action, const std::string& title,
                       const std::function<void(GtkFileChooser*)>& prepare, ChooserAnswer answer) {
  // No wait on a portal before a chooser is asked for: GTK looks for one
  // only here.
  auto chooser = adopt(gtk_file_chooser_native_new(title.c_str(), parent, action, nullptr, nullptr));
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser.get()), TRUE);
  GtkFileChooser* files = GTK_FILE_CHOOSER(chooser.get());
  gtk_file_chooser_set_local_only(files, TRUE);
  gtk_file_chooser_set_current_folder(files, user_start_folder().c_str());
  prepare(files);
  GtkNativeDialog* dialog = GTK_NATIVE_DIALOG(chooser.get());
  g_signal_connect_data(
      dialog, "response", G_CALLBACK(on_response),
      give_callback_data(PendingChooser{std::move(chooser), std::move(answer)}),
      [](gpointer data, GClosure*) { free_callback_data<PendingChooser>(data); }, G_CONNECT_DEFAULT);
  gtk_native_dialog_show(dialog);
}

gboolean run_page_file_chooser(WebKitWebView* view, WebKitFileChooserRequest* request, gpointer) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  GtkWindow* parent = gtk_widget_is_toplevel(toplevel) ? GTK_WINDOW(toplevel) : nullptr;
  // The page's input says nothing of its purpose: the toolkit's own words,
  // in the user's language.
  const char* title = g_dgettext("gtk30", "Select a File");
  const bool many = webkit_file_chooser_request_get_select_multiple(request);
  show_file_chooser(
      parent, GTK_FILE_CHOOSER_ACTION_OPEN, title,
      [request, many](GtkFileChooser* files) {
        gtk_file_chooser_set_select_multiple(files, many);
        if (GtkFileFilter* filter = webkit_file_chooser_request_get_mime_types_filter(request))
          gtk_file_chooser_set_filter(files, filter);
      },
      [request = std::make_shared<GRef<WebKitFileChooserRequest>>(retain(request))](GtkFileChooser* accepted) {
        if (!accepted) return webkit_file_chooser_request_cancel(request->get());
        GHandle<GSList, g_slist_free> names(gtk_file_chooser_get_filenames(accepted));
        std::vector<GCharPtr> owned;
        for (GSList* name = names.get(); name; name = name->next) owned.emplace_back(static_cast<gchar*>(name->data));
        std::vector<const gchar*> paths;
        for (const auto& name : owned) paths.push_back(name.get());
        paths.push_back(nullptr);
        webkit_file_chooser_request_select_files(request->get(), paths.data());
      });
  return TRUE;
}

}  // namespace shell

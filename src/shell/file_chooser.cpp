#include "file_chooser.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "gobject_ref.h"
#include "start_folder.h"

namespace shell {
namespace {

// A chooser kept hidden between uses, and the answer it owes while shown.
// GTK may still be working in a chooser when it answers (a folder loading,
// the name field's completion); one released from its own answer was torn
// down under that work, and now and then GTK raised a critical from its
// destroyed parts (gtk_tree_view_get_selection's). So a chooser lives as long
// as its window and is shown again for the next request.
struct KeptChooser {
  GRef<GtkFileChooserNative> chooser;
  ChooserAnswer answer;

  KeptChooser() = default;
  KeptChooser(const KeptChooser&) = delete;
  KeptChooser& operator=(const KeptChooser&) = delete;
  // A window going while its chooser is shown: the request still gets its
  // answer, a cancel.
  ~KeptChooser() { settle(nullptr); }

  void settle(GtkFileChooser* accepted) {
    ChooserAnswer owed = std::exchange(answer, nullptr);
    if (!owed) return;
    try {
      owed(accepted);
    } catch (...) {
      // Nothing unwinds into GTK; the answer's owner reports its own failures.
    }
  }
};

// A window's choosers, one per action: the window's data, dropped when it is
// destroyed (each chooser holds a reference to its window, so waiting for the
// window's last reference would wait forever).
using WindowChoosers = std::map<GtkFileChooserAction, std::unique_ptr<KeptChooser>>;
constexpr const char* kChoosersKey = "orvello-file-choosers";

void drop_choosers(GtkWidget* window, gpointer) { g_object_set_data(G_OBJECT(window), kChoosersKey, nullptr); }

void on_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  static_cast<KeptChooser*>(data)->settle(response == GTK_RESPONSE_ACCEPT ? GTK_FILE_CHOOSER(dialog) : nullptr);
}

KeptChooser& kept_chooser(GtkWindow* parent, GtkFileChooserAction action) {
  auto* choosers = static_cast<WindowChoosers*>(g_object_get_data(G_OBJECT(parent), kChoosersKey));
  if (!choosers) {
    gpointer data = give_callback_data(WindowChoosers{});
    g_object_set_data_full(G_OBJECT(parent), kChoosersKey, data, free_callback_data<WindowChoosers>);
    g_signal_connect(parent, "destroy", G_CALLBACK(drop_choosers), nullptr);
    choosers = static_cast<WindowChoosers*>(data);
  }
  auto& kept = (*choosers)[action];
  if (!kept) {
    kept = std::make_unique<KeptChooser>();
    // No wait on a portal before a chooser is asked for: GTK looks for one
    // only here.
    kept->chooser = adopt(gtk_file_chooser_native_new(nullptr, parent, action, nullptr, nullptr));
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(kept->chooser.get()), TRUE);
    gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(kept->chooser.get()), TRUE);
    g_signal_connect(kept->chooser.get(), "response", G_CALLBACK(on_response), kept.get());
  }
  return *kept;
}

// What the last request set up goes before the next one prepares its own.
void clear_request(GtkFileChooser* files, GtkFileChooserAction action) {
  GHandle<GSList, g_slist_free> filters(gtk_file_chooser_list_filters(files));
  for (GSList* filter = filters.get(); filter; filter = filter->next)
    gtk_file_chooser_remove_filter(files, GTK_FILE_FILTER(filter->data));
  if (action == GTK_FILE_CHOOSER_ACTION_SAVE) {
    gtk_file_chooser_set_current_name(files, "");
  } else {
    gtk_file_chooser_set_select_multiple(files, FALSE);
  }
}

}  // namespace

void show_file_chooser(GtkWindow* parent, GtkFileChooserAction action, const std::string& title,
                       const std::function<void(GtkFileChooser*)>& prepare, ChooserAnswer answer) {
  KeptChooser& kept = kept_chooser(parent, action);
  // One request at a time per window and action: a second one is refused.
  if (kept.answer) {
    answer(nullptr);
    return;
  }
  GtkFileChooser* files = GTK_FILE_CHOOSER(kept.chooser.get());
  clear_request(files, action);
  gtk_native_dialog_set_title(GTK_NATIVE_DIALOG(kept.chooser.get()), title.c_str());
  gtk_file_chooser_set_current_folder(files, user_start_folder().c_str());
  prepare(files);
  kept.answer = std::move(answer);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(kept.chooser.get()));
}

gboolean run_page_file_chooser(WebKitWebView* view, WebKitFileChooserRequest* request, gpointer) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  // A view outside a window has nothing to show a chooser over.
  if (!gtk_widget_is_toplevel(toplevel)) {
    webkit_file_chooser_request_cancel(request);
    return TRUE;
  }
  // The page's input says nothing of its purpose: the toolkit's own words,
  // in the user's language.
  const char* title = g_dgettext("gtk30", "Select a File");
  const bool many = webkit_file_chooser_request_get_select_multiple(request);
  show_file_chooser(
      GTK_WINDOW(toplevel), GTK_FILE_CHOOSER_ACTION_OPEN, title,
      [request, many](GtkFileChooser* files) {
        gtk_file_chooser_set_select_multiple(files, many);
        // Listed, so that the next request's clearing takes it away again.
        if (GtkFileFilter* filter = webkit_file_chooser_request_get_mime_types_filter(request)) {
          gtk_file_chooser_add_filter(files, filter);
          gtk_file_chooser_set_filter(files, filter);
        }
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

// The platform's own file choosers as the shell opens them for pages: a
// native dialog (a desktop portal's, where one runs), modal to the page's
// window, opening in the user's start folder (start_folder.h). A window keeps
// one chooser per action and shows it again for each request.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace shell {

// Runs once, when the chooser answers: with the chooser on accept (its
// choice is read from it then), with null on a cancel or a close.
using ChooserAnswer = std::function<void(GtkFileChooser* accepted)>;

// Shows a chooser for `action`, titled `title`, over `parent`; `prepare`
// sets it up further before it shows. While the window's chooser for that
// action is shown, another request is answered at once with null.
void show_file_chooser(GtkWindow* parent, GtkFileChooserAction action, const std::string& title,
                       const std::function<void(GtkFileChooser*)>& prepare, ChooserAnswer answer);

// Answers a page's file input (the web view's "run-file-chooser") with such
// a chooser over the view's window.
gboolean run_page_file_chooser(WebKitWebView* view, WebKitFileChooserRequest* request, gpointer);

}  // namespace shell

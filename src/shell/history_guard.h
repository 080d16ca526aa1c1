// A window's page changes its place in the window's history only by its own
// word or its user's. A cross-origin frame can move the whole window's
// history (history.go(-2) in the player frame took the page from a watch
// page to settings) or, unsandboxed, give the page a new address within its
// document (top.location = ".../index.html#/float?..."); the engine tells the
// shell of such a move only once it is made. So the page's own moves go
// through the shell, every move is held from the page until the shell has
// its say (page-side: page/history-guard.js), and one that neither the page
// nor the user made is undone unseen.
#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "gobject_ref.h"

namespace shell {

class HistoryGuard {
 public:
  // Puts the guard's scripts into the content of a view before it exists.
  static void add_scripts(WebKitUserContentManager* content);

  explicit HistoryGuard(WebKitWebView* view);
  ~HistoryGuard();
  HistoryGuard(const HistoryGuard&) = delete;
  HistoryGuard& operator=(const HistoryGuard&) = delete;

  // Whether a back/forward load of `uri` (a move to another document) may
  // go ahead: only one the shell or the engine's own gestures started.
  bool may_load(const char* uri) const;

  // The engine asks about a navigation to `uri` within the page's document,
  // which the page's own code never makes (it moves with the history API,
  // which asks no one). WebKitGTK 2.50 makes such a move whatever the
  // answer: the guard undoes it once made, and its entry is never shown.
  void refuse_move_within_document(const char* uri);

 private:
  static void on_page_asks(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);
  static void on_history_changed(WebKitBackForwardList* list, WebKitBackForwardListItem* added, gpointer removed,
                                 gpointer self);
  void go_to(WebKitBackForwardListItem* item, bool page_asked);
  // Keeps the move to `url` from the page and goes back to the shown entry.
  void undo(const char* url);
  void tell_page(bool keep, const char* url);
  bool refused(WebKitBackForwardListItem* item) const;

  WebKitWebView* view_;                                   // owns this guard's window
  GRef<WebKitBackForwardListItem> shown_;                 // the entry the page shows
  GRef<WebKitBackForwardListItem> expected_;              // where the shell itself is going
  bool expected_for_page_ = false;                        // ... at the page's word, or to undo a move
  std::string refusing_;                                  // the address of a refused move within the document
  std::vector<GRef<WebKitBackForwardListItem>> refused_;  // the entries such moves made
  guint undo_ = 0;                                        // the pending undo of a move
};

}  // namespace shell

#include "history_guard.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "injected_scripts.h"

namespace shell {
namespace {

constexpr const char* kWorld = "shell";
constexpr const char* kHandler = "shellHistoryGo";
// The page's guard takes the shell's word on a move of the history (the
// engine takes texts and numbers as arguments, no flags).
constexpr const char* kTellPage =
    "window.dispatchEvent(new CustomEvent(\"__shell_history\", {detail: {keep: verdict === \"keep\", url: url}}));";

}  // namespace

void HistoryGuard::add_scripts(WebKitUserContentManager* content) {
  // The page's own asks come from the shell's world, where no frame's
  // script (nor the page's) reaches the handler.
  webkit_user_content_manager_register_script_message_handler_in_world(content, kHandler, kWorld);
  std::string source(history_go_script());
  GHandle<WebKitUserScript, webkit_user_script_unref> script(
      webkit_user_script_new_for_world(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kWorld, nullptr, nullptr));
  webkit_user_content_manager_add_script(content, script.get());
}

HistoryGuard::HistoryGuard(WebKitWebView* view) : view_(view) {
  g_signal_connect(webkit_web_view_get_user_content_manager(view),
                   (std::string("script-message-received::") + kHandler).c_str(), G_CALLBACK(on_page_asks), this);
  g_signal_connect(webkit_web_view_get_back_forward_list(view), "changed", G_CALLBACK(on_history_changed), this);
}

HistoryGuard::~HistoryGuard() {
  if (undo_) g_source_remove(undo_);
  g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(view_), this);
  g_signal_handlers_disconnect_by_data(webkit_web_view_get_back_forward_list(view_), this);
}

bool HistoryGuard::may_load(const char* uri) const {
  // A move the shell or the engine starts makes the view's address the
  // target's before the load is asked for; one a script starts does not.
  return g_strcmp0(webkit_web_view_get_uri(view_), uri) == 0;
}

void HistoryGuard::refuse_move_within_document(const char* uri) { refusing_ = uri ? uri : ""; }

bool HistoryGuard::refused(WebKitBackForwardListItem* item) const {
  return std::any_of(refused_.begin(), refused_.end(), [item](const auto& entry) { return entry.get() == item; });
}

void HistoryGuard::on_page_asks(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self_ptr) {
  auto* self = static_cast<HistoryGuard*>(self_ptr);
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_number(value)) return;
  double asked = jsc_value_to_double(value);
  if (!std::isfinite(asked) || asked == 0 || std::abs(asked) > 1e6) return;
  auto steps = static_cast<gint>(asked);
  gint direction = steps < 0 ? -1 : 1;
  WebKitBackForwardList* list = webkit_web_view_get_back_forward_list(self->view_);
  // As history.go: a move past either end does nothing. Refused entries
  // are not the page's: they are stepped over.
  WebKitBackForwardListItem* item = webkit_back_forward_list_get_nth_item(list, steps);
  while (item && self->refused(item)) item = webkit_back_forward_list_get_nth_item(list, steps += direction);
  if (item) self->go_to(item, true);
}

void HistoryGuard::go_to(WebKitBackForwardListItem* item, bool page_asked) {
  expected_ = retain(item);
  expected_for_page_ = page_asked;
  webkit_web_view_go_to_back_forward_list_item(view_, item);
}

void HistoryGuard::on_history_changed(WebKitBackForwardList* list, WebKitBackForwardListItem* added, gpointer,
                                      gpointer self_ptr) {
  auto* self = static_cast<HistoryGuard*>(self_ptr);
  WebKitBackForwardListItem* current = webkit_back_forward_list_get_current_item(list);
  std::string refusing = std::exchange(self->refusing_, {});
  if (added) {
    if (!refusing.empty() && refusing == webkit_back_forward_list_item_get_uri(added)) {
      self->refused_.push_back(retain(added));
      return self->undo(refusing.c_str());
    }
    // A new entry: the page's own (the history API) or a new document's.
    self->shown_ = retain(current);
    return;
  }
  if (!current) return;
  const char* url = webkit_back_forward_list_item_get_uri(current);
  if (current == self->expected_.get()) {
    self->tell_page(self->expected_for_page_, url);
    self->expected_.reset();
    self->shown_ = retain(current);
    return;
  }
  if (current == self->shown_.get()) return;
  // The engine's own move (a swipe) already shows its target as the view's
  // address; a script's move does not yet.
  if (!self->refused(current) && g_strcmp0(webkit_web_view_get_uri(self->view_), url) == 0) {
    self->tell_page(true, url);
    self->shown_ = retain(current);
    return;
  }
  // Neither the page's nor the user's.
  self->undo(url);
}

void HistoryGuard::undo(const char* url) {
  tell_page(false, url);
  if (undo_ || !shown_) return;
  // Once the engine has finished this move.
  undo_ = g_idle_add(
      [](gpointer self_ptr) -> gboolean {
        auto* self = static_cast<HistoryGuard*>(self_ptr);
        self->undo_ = 0;
        if (self->shown_) self->go_to(self->shown_.get(), false);
        return G_SOURCE_REMOVE;
      },
      this);
}

void HistoryGuard::tell_page(bool keep, const char* url) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&builder, "{sv}", "verdict", g_variant_new_string(keep ? "keep" : "drop"));
  g_variant_builder_add(&builder, "{sv}", "url", g_variant_new_string(url ? url : ""));
  GVariantPtr arguments(g_variant_ref_sink(g_variant_builder_end(&builder)));
  webkit_web_view_call_async_javascript_function(view_, kTellPage, -1, arguments.get(), nullptr, nullptr, nullptr,
                                                 nullptr, nullptr);
}

}  // namespace shell

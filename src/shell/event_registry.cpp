/*
 * Keeps a label and a set of event names for each view id, and works out from them which views an
 * event goes to. A view has to be added before it can listen: calls for an unknown id change
 * nothing. Reserved names are held apart from the views and outlast them.
 */
#include "event_registry.h"

#include <algorithm>
#include <cctype>

namespace shell {

// Adding an id again replaces its label and drops its listeners.
void EventRegistry::add_view(WebViewId view, std::string label) { views_[view] = View{std::move(label), {}}; }

void EventRegistry::remove_view(WebViewId view) { views_.erase(view); }

void EventRegistry::clear_listeners(WebViewId view) {
  if (auto found = views_.find(view); found != views_.end()) found->second.events.clear();
}

void EventRegistry::listen(WebViewId view, const std::string& event) {
  if (auto found = views_.find(view); found != views_.end()) found->second.events.insert(event);
}

void EventRegistry::unlisten(WebViewId view, const std::string& event) {
  if (auto found = views_.find(view); found != views_.end()) found->second.events.erase(event);
}

std::vector<WebViewId> EventRegistry::targets(const std::string& event,
                                              const std::optional<std::string>& target) const {
  std::vector<WebViewId> out;
  for (const auto& [id, view] : views_) {
    // Several views may share a label; each one that listens is returned.
    if (target && view.label != *target) continue;
    if (view.events.contains(event)) out.push_back(id);
  }
  return out;
}

bool EventRegistry::valid_name(const std::string& event) {
  if (event.empty() || event.size() > 128) return false;
  // Taken as unsigned char because isalnum is undefined for negative values, which bytes above 127
  // could give.
  return std::all_of(event.begin(), event.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '/' || c == ':' || c == '_' || c == '.';
  });
}

void EventRegistry::reserve(std::string event) { reserved_.insert(std::move(event)); }

bool EventRegistry::native_only(const std::string& event) const {
  return event.starts_with("shell:") || reserved_.contains(event);
}

}  // namespace shell

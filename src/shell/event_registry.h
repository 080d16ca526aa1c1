// Who listens to which event: per web view, by label. The web view layer
// asks it where an event goes; nothing here touches a page.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace shell {

using WebViewId = std::uint64_t;

class EventRegistry {
 public:
  void add_view(WebViewId view, std::string label);
  void remove_view(WebViewId view);
  // A page reloads: its listeners are gone with the old document.
  void clear_listeners(WebViewId view);

  void listen(WebViewId view, const std::string& event);
  void unlisten(WebViewId view, const std::string& event);

  // The listening web views, all of them or only those labelled `target`.
  std::vector<WebViewId> targets(const std::string& event, const std::optional<std::string>& target) const;

  // Event names a page may use: letters, digits and "-/:_.", 1 to 128 long.
  static bool valid_name(const std::string& event);

  // Names that only the native side sends: the shell's own ("shell:..."),
  // and those the application reserves for its native code. Pages may
  // listen to them but not send them.
  void reserve(std::string event);
  bool native_only(const std::string& event) const;

 private:
  struct View {
    std::string label;
    std::set<std::string> events;
  };
  std::map<WebViewId, View> views_;
  std::set<std::string> reserved_;
};

}  // namespace shell

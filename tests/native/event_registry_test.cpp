/*
 * Checks which event names are kept for the native side, and which views an event goes to as views
 * are added, listen, stop listening and are removed.
 */
#include "shell/event_registry.h"

#include <gtest/gtest.h>

using shell::EventRegistry;

TEST(EventRegistry, KeepsTheShellsNamesAndReservedOnesForTheNativeSide) {
  EventRegistry events;
  events.reserve("main-window-hide");
  // The "shell:" prefix counts only at the start and in lower case. A reserved name must match
  // whole, so "main-window-hide2" stays free.
  const std::pair<const char*, bool> cases[] = {
      {"shell:window-destroyed", true},  {"shell:window-focus", true}, {"shell:", true},
      {"main-window-hide", true},        {"float:progress", false},    {"main-window-hide2", false},
      {"Shell:window-destroyed", false}, {"my-shell:x", false},        {"test:ping", false},
  };
  for (const auto& [event, native] : cases) EXPECT_EQ(events.native_only(event), native) << event;
}

TEST(EventRegistry, SendsAnEventOnlyToTheViewsListeningForIt) {
  EventRegistry events;
  events.add_view(1, "main");
  events.add_view(2, "float");
  events.listen(1, "float:progress");
  events.listen(2, "float:progress");
  events.listen(2, "float:recall");
  EXPECT_EQ(events.targets("float:progress", std::nullopt), (std::vector<shell::WebViewId>{1, 2}));
  // Without a label every listening view is a target; a label narrows that to its own view, and
  // only if it listens.
  EXPECT_EQ(events.targets("float:progress", "float"), (std::vector<shell::WebViewId>{2}));
  EXPECT_EQ(events.targets("float:recall", "main"), (std::vector<shell::WebViewId>{}));
  events.clear_listeners(2);
  EXPECT_EQ(events.targets("float:progress", std::nullopt), (std::vector<shell::WebViewId>{1}));
  events.remove_view(1);
  EXPECT_EQ(events.targets("float:progress", std::nullopt), (std::vector<shell::WebViewId>{}));
}

// What the program's own process holds over a long session, in real windows
// on the test session's display (run by the desktop tests): a second window
// built and destroyed again and again, and pages whose process dies and is
// reloaded, leave its descriptors, threads, windows, child processes and main
// loop sources where they were, and every destroyed window's objects go with
// it.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <variant>

#include "display_app.h"

namespace {

using namespace std::chrono_literals;
using display_app::until;

// Rounds of each action in a batch: one batch brings up what the engine sets
// up once and keeps (a shared memory buffer, for one), the next must add
// nothing to it.
constexpr int kRounds = 10;

// What the process holds that a leak would grow. Not counted: the engine's
// memory monitor keeps files of /proc and /sys open from the first time it
// looks (which may be in the middle of the test), and threads that start and
// end as work comes and goes: GLib's shared worker pool's ("pool-...") and
// the engine's display refresh ("VBlankMonitor", while a page draws).
struct Holdings {
  int descriptors = 0;
  int threads = 0;
  int toplevels = 0;
  int children = 0;
  int sources = 0;                     // on the main loop
  std::map<std::string, int> targets;  // of the descriptors counted, for the report

  // Nothing more than `other` holds.
  bool within(const Holdings& other) const {
    return descriptors <= other.descriptors && threads <= other.threads && toplevels <= other.toplevels &&
           children <= other.children && sources <= other.sources;
  }
  std::string text() const {
    std::ostringstream out;
    out << descriptors << " descriptors, " << threads << " threads, " << toplevels << " toplevel windows, " << children
        << " child processes, " << sources << " main loop sources (descriptors:";
    for (const auto& [target, count] : targets) out << " " << target << " x" << count;
    out << ")";
    return out.str();
  }
};

std::string first_line(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  return line;
}

std::vector<pid_t> children() {
  std::vector<pid_t> found;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream list(task.path() / "children");
    pid_t child = 0;
    while (list >> child) found.push_back(child);
  }
  return found;
}

// The sources attached to the main loop now. GLib numbers them in order and
// has no list of them: every number up to the newest is looked up.
int main_loop_sources() {
  guint newest = g_idle_add([](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr);
  g_source_remove(newest);
  int found = 0;
  for (guint id = 1; id < newest; ++id) {
    if (g_main_context_find_source_by_id(nullptr, id)) ++found;
  }
  return found;
}

Holdings holdings() {
  Holdings held;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    std::string target = std::filesystem::read_symlink(fd.path(), error).string();
    if (target.starts_with("/proc/") || target.starts_with("/sys/")) continue;
    ++held.descriptors;
    // One entry per kind: "socket:[123]" is a socket.
    ++held.targets[target.substr(0, target.find(':'))];
  }
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name = first_line(task.path() / "comm");
    if (!name.starts_with("pool-") && name != "VBlankMonitor") ++held.threads;
  }
  shell::GHandle<GList, g_list_free> windows(gtk_window_list_toplevels());
  held.toplevels = static_cast<int>(g_list_length(windows.get()));
  held.children = static_cast<int>(children().size());
  held.sources = main_loop_sources();
  return held;
}

// Runs the main loop until the process holds no more than `limit` (the
// engine ends what a window or a dead process left in its own time), or the
// budget is spent; answers what it holds then.
Holdings settled_within(const Holdings& limit) {
  guint tick = g_timeout_add(
      50, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  display_app::until_within(30s, [&] { return holdings().within(limit); });
  g_source_remove(tick);
  return holdings();
}

// Whether an object has been finalized since it was watched (its data goes
// only then; weak references already fire when a widget is destroyed). A
// watch that ends first takes its data back.
class Finalized {
 public:
  explicit Finalized(gpointer object) : object_(G_OBJECT(object)) {
    g_object_set_data_full(object_, kKey, this, on_finalized);
  }
  ~Finalized() {
    if (!done_) g_object_steal_data(object_, kKey);
  }
  Finalized(const Finalized&) = delete;
  Finalized& operator=(const Finalized&) = delete;
  bool done() const { return done_; }

 private:
  static constexpr const char* kKey = "test-finalized-watch";
  static void on_finalized(gpointer self) { static_cast<Finalized*>(self)->done_ = true; }
  GObject* object_;
  bool done_ = false;
};

// Builds a second window from main's definition, waits for its page, and
// destroys it; answers what is still alive of it.
std::string second_window_comes_and_goes(shell::AppHandle& app, const shell::WindowDefinition& definition) {
  auto built = app.create_window(definition, nullptr);
  if (!built) return "the second window was not built: " + built.error();
  shell::Window* second = built.value();
  display_app::until_page_answers(second->web_view());
  Finalized view(second->web_view());
  Finalized window(second->gtk_window());
  (void)second->destroy();
  until([&] { return app.window(definition.label) == nullptr; });
  until([] { return g_main_context_pending(nullptr) == FALSE; });  // its deferred deletion ran
  std::string alive;
  if (!view.done()) alive += " its web view";
  if (!window.done()) alive += " its window";
  return alive.empty() ? "" : "a destroyed window left alive:" + alive;
}

// Ends the page's process of window main and waits for the page loaded again.
void page_process_dies(WebKitWebView* view) {
  auto loaded = [view] { return !webkit_web_view_is_loading(view) && webkit_web_view_get_uri(view); };
  until(loaded);
  display_app::until_page_answers(view);
  for (pid_t pid : display_app::web_processes()) kill(pid, SIGKILL);
  until([view] { return webkit_web_view_is_loading(view) != FALSE; });
  until(loaded);
  display_app::until_page_answers(view);
}

using BatchOutcome = std::variant<std::string, std::pair<Holdings, Holdings>>;

// Runs `action` for a batch of rounds, twice: answers what the process held
// after the first batch and after the second, or what went wrong.
BatchOutcome twice(const std::function<std::string()>& action) {
  for (int round = 0; round < kRounds; ++round) {
    if (auto failed = action(); !failed.empty()) return failed;
  }
  Holdings before = holdings();
  for (int round = 0; round < kRounds; ++round) {
    if (auto failed = action(); !failed.empty()) return failed;
  }
  return std::make_pair(before, settled_within(before));
}

std::string live_long(shell::AppHandle& app, std::vector<std::string>& figures) {
  shell::Window* main = app.window("main");
  if (!main) return "window main was not built";
  display_app::until_page_answers(main->web_view());
  shell::WindowDefinition definition = app.context().windows.front();
  definition.label = "second";
  const std::pair<const char*, std::function<std::string()>> actions[] = {
      {"a second window built and destroyed", [&] { return second_window_comes_and_goes(app, definition); }},
      {"the page's process killed and the page reloaded",
       [&] {
         page_process_dies(main->web_view());
         return std::string();
       }},
  };
  for (const auto& [what, action] : actions) {
    auto held = twice(action);
    if (auto* failed = std::get_if<std::string>(&held)) return *failed;
    const auto& [before, after] = std::get<std::pair<Holdings, Holdings>>(held);
    figures.push_back(std::string(what) + " " + std::to_string(kRounds) + " times more: " + before.text() +
                      " before, " + after.text() + " after");
    if (!after.within(before)) return figures.back();
  }
  return "";
}

}  // namespace

TEST(LongSession, WindowsAndPageCrashesLeaveTheProcessAsItWas) {
  shell::ShellOptions options;
  // Every crash is reloaded at once: none of them is the last straw.
  options.crash_back_off = {std::vector<std::chrono::milliseconds>(2 * kRounds + 2, 0ms), 60s};
  std::vector<std::string> figures;
  display_app::run_steps("org.orvello.longsession", options,
                         [&](shell::AppHandle& app) { return live_long(app, figures); });
  for (const auto& figure : figures) std::cout << figure << std::endl;
  EXPECT_EQ(figures.size(), 2u);
}

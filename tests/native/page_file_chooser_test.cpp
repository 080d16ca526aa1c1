// A page's file input in the real application, in real windows on the test
// session's display: the settings page's "Add from file". Not driven by a
// WebDriver (the engine hands a driven page's file choosers to the driver),
// the page is clicked with the real pointer; the chooser that opens is the
// shell's: GTK's own title, modal to window main, in the documents folder;
// the file chosen there reaches the page.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "display_app.h"
#include "shell/gobject_ref.h"

namespace {

using namespace std::chrono_literals;
using display_app::evaluate;
using display_app::shown_file_chooser;
using display_app::until;
using display_app::until_within;

// Waits until `script` evaluates to `want` (as JSON text) or the budget is spent.
bool page_shows(WebKitWebView* view, const std::string& script, const std::string& want) {
  return until_within(60s, [&] { return evaluate(view, script) == want; });
}

bool spawn(const std::vector<std::string>& command) {
  std::vector<const char*> argv;
  for (const auto& part : command) argv.push_back(part.c_str());
  argv.push_back(nullptr);
  gint status = 0;
  return g_spawn_sync(nullptr, const_cast<gchar**>(argv.data()), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                      nullptr, nullptr, &status, nullptr) &&
         g_spawn_check_wait_status(status, nullptr);
}

constexpr const char* kHint = "[...document.querySelectorAll('main [role=status]')].map((e) => e.textContent).join('')";

// The steps, run from the ready event; answers what went wrong, if anything.
std::string choose_a_backup(shell::AppHandle& app) {
  shell::Window* main = app.window("main");
  if (!main) return "window main was not built";
  WebKitWebView* view = main->web_view();
  until([view] { return !webkit_web_view_is_loading(view) && webkit_web_view_get_uri(view); });

  // Past the consent screen, in English, on the settings page, with a library.
  evaluate(view, R"(
    localStorage.setItem("vm.consent.v1", JSON.stringify({ version: "2026-11-25", acceptedAt: 1 }));
    localStorage.setItem("vm.settings.v1", JSON.stringify({ uiLanguage: "en" }));
    localStorage.setItem("vm.library.v1", JSON.stringify({ saved: [{ id: "video-1", at: 1765000000000 }] }));
    history.replaceState(null, "", "#/settings");
    location.reload();)");
  if (!page_shows(view, std::string(kHint) + ".startsWith('Saved videos')", "true")) return "no settings page";

  const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  if (!documents) return "the test's home names no documents folder";
  const std::string backup = std::string(documents) + "/older.json";
  const char* text =
      R"({"kind": "vesperian-media-library", "version": 1, "library": {"saved": [{"id": "video-3", "at": 1765000002000}],)"
      R"( "watchLater": [{"id": "video-4", "at": 1765000003000}]}})";
  if (!g_file_set_contents(backup.c_str(), text, -1, nullptr)) return "could not write the backup";

  // A click of the real pointer on "Add from file", in the middle of the
  // button once it stays where it is.
  const char* locate = R"((() => {
    const button = [...document.querySelectorAll("main button")].find((b) => b.textContent === "Add from file");
    if (!button.counted) {
      button.counted = true;
      window.__clicks = 0;
      button.addEventListener("click", () => window.__clicks++);
    }
    button.scrollIntoView({ block: "center", behavior: "instant" });
    const box = button.getBoundingClientRect();
    return [Math.round(box.x + box.width / 2), Math.round(box.y + box.height / 2)];
  })())";
  std::string middle = evaluate(view, locate);
  until_within(30s, [&] { return std::exchange(middle, evaluate(view, locate)) == middle; });
  int x = 0;
  int y = 0;
  if (std::sscanf(middle.c_str(), "[%d,%d]", &x, &y) != 2) return "no button: " + middle;
  int left = 0;
  int top = 0;
  gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(view)), &left, &top);
  GtkAllocation box;
  gtk_widget_get_allocation(GTK_WIDGET(view), &box);
  if (!gtk_widget_get_has_window(GTK_WIDGET(view))) {
    left += box.x;
    top += box.y;
  }
  // A click the page never saw (a busy display may lose the first one) is
  // made again; one it saw must open the chooser.
  const auto click = [&] {
    return spawn({"xdotool", "mousemove", std::to_string(left + x), std::to_string(top + y), "click", "1"});
  };
  for (int attempt = 0; attempt < 3 && evaluate(view, "window.__clicks") == "0"; ++attempt) {
    if (!click()) return "xdotool failed";
    until_within(10s, [&] { return evaluate(view, "window.__clicks") != "0"; });
  }
  if (evaluate(view, "window.__clicks") != "1") return "the page saw clicks: " + evaluate(view, "window.__clicks");
  if (!until_within(60s, [] { return shown_file_chooser() != nullptr; })) return "no file chooser opened";
  GtkFileChooserDialog* chooser = shown_file_chooser();
  GtkWindow* window = GTK_WINDOW(chooser);
  if (std::string(gtk_window_get_title(window)) != "Select a File") {
    return std::string("the chooser's title: ") + gtk_window_get_title(window);
  }
  if (!gtk_window_get_modal(window)) return "the chooser is not modal";
  if (gtk_window_get_transient_for(window) != main->gtk_window()) return "the chooser does not belong to window main";
  // The chooser takes its folder as that folder loads.
  auto folder = [chooser] { return shell::GCharPtr(gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(chooser))); };
  until_within(30s, [&] { return folder() != nullptr; });
  if (auto opened = folder(); !opened || std::string(opened.get()) != documents) {
    return std::string("the chooser opened in ") + (opened ? opened.get() : "no folder");
  }

  // Chosen there, the file reaches the page, which adds what it holds.
  gtk_file_chooser_select_filename(GTK_FILE_CHOOSER(chooser), backup.c_str());
  auto selected = [chooser, &backup] {
    shell::GCharPtr name(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser)));
    return name && backup == name.get();
  };
  if (!until_within(30s, selected)) return "the backup could not be selected";
  gtk_window_activate_default(window);
  if (!page_shows(view, kHint, "\"New entries added: 2.\""))
    return "the page did not add the backup: " + evaluate(view, kHint);
  if (shown_file_chooser()) return "the chooser stayed open";
  return "";
}

}  // namespace

TEST(PageFileChooser, OpensModalInTheDocumentsFolderAndHandsTheChoiceToThePage) {
  display_app::run_steps("org.orvello.filechooser", {}, choose_a_backup);
}

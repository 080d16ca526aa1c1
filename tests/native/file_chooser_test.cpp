// The shell's file choosers in real windows on the test session's display
// (run by the desktop tests, where GLib criticals are fatal): a window's
// chooser is kept between requests, each request starts from what it asks
// for, one request at a time, and a window going answers the one shown.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display_app.h"
#include "shell/file_chooser.h"
#include "shell/gobject_ref.h"

namespace {

using display_app::shown_file_chooser;
using display_app::until;

// Returns the names in the order the filters were added. A chooser with no filters gives a null
// list, so the loop is skipped and the result is empty.
std::vector<std::string> filter_names(GtkFileChooser* chooser) {
  // Only the list cells belong to us. The filters in them stay the chooser's, so the list is freed
  // without unreferencing its items.
  shell::GHandle<GSList, g_slist_free> filters(gtk_file_chooser_list_filters(chooser));
  std::vector<std::string> names;
  for (GSList* filter = filters.get(); filter; filter = filter->next)
    names.emplace_back(gtk_file_filter_get_name(GTK_FILE_FILTER(filter->data)));
  return names;
}

// What a request was answered with: nothing yet, a cancel, or the chosen path.
struct Answer {
  bool answered = false;
  std::optional<std::string> path;
};

// The returned callback writes through a reference, so the Answer must outlive its request. A null
// chooser means a cancel, which sets answered and leaves path empty.
shell::ChooserAnswer record(Answer& answer) {
  return [&answer](GtkFileChooser* accepted) {
    answer.answered = true;
    if (!accepted) return;
    shell::GRef<GFile> file = shell::adopt(gtk_file_chooser_get_file(accepted));
    shell::GCharPtr path(g_file_get_path(file.get()));
    answer.path = path.get();
  };
}

class FileChooser : public testing::Test {
 protected:
  void SetUp() override {
    // Returns false when there is no display, where gtk_init would end the process. The failed
    // assertion skips the test body, and TearDown then finds window_ still null.
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_show(window_);
  }
  void TearDown() override {
    // GTK itself holds a toplevel window until it is destroyed. The pointer is null here when
    // SetUp stopped early or the test destroyed the window itself.
    if (window_) gtk_widget_destroy(window_);
  }

  void save(const std::string& title, const std::function<void(GtkFileChooser*)>& prepare, Answer& answer) {
    shell::show_file_chooser(GTK_WINDOW(window_), GTK_FILE_CHOOSER_ACTION_SAVE, title, prepare, record(answer));
  }

  GtkWidget* window_ = nullptr;
};

TEST_F(FileChooser, ShowsTheWindowsChooserAgainWithOnlyTheNextRequestsSettings) {
  Answer first;
  save(
      "Save the backup",
      [](GtkFileChooser* chooser) {
        // The new filter's reference is floating and the chooser takes it over, so nothing is
        // released here.
        GtkFileFilter* json = gtk_file_filter_new();
        gtk_file_filter_set_name(json, "JSON");
        gtk_file_filter_add_pattern(json, "*.json");
        gtk_file_chooser_add_filter(chooser, json);
        gtk_file_chooser_set_current_name(chooser, "first.json");
      },
      first);
  until([] { return shown_file_chooser() != nullptr; });
  GtkFileChooserDialog* dialog = shown_file_chooser();
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog)), "Save the backup");
  EXPECT_EQ(filter_names(GTK_FILE_CHOOSER(dialog)), std::vector<std::string>{"JSON"});
  // The response signal is emitted inside this call, so the answer can be checked on the next line
  // without waiting.
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  EXPECT_TRUE(first.answered);
  EXPECT_EQ(first.path, std::nullopt);
  EXPECT_EQ(shown_file_chooser(), nullptr);

  Answer second;
  save(
      "Orvello", [](GtkFileChooser*) {}, second);
  until([] { return shown_file_chooser() != nullptr; });
  // The same pointer shows that the first dialog was hidden and reused, not built again.
  EXPECT_EQ(shown_file_chooser(), dialog);
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog)), "Orvello");
  // The second request prepares nothing, so a filter or name found now could only be left from the
  // first.
  EXPECT_EQ(filter_names(GTK_FILE_CHOOSER(dialog)), std::vector<std::string>{});
  shell::GCharPtr name(gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(dialog)));
  EXPECT_STREQ(name.get(), "");
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  EXPECT_TRUE(second.answered);
}

TEST_F(FileChooser, AnswersASecondRequestAtOnceWithNullWhileTheFirstIsShown) {
  Answer first;
  save(
      "First", [](GtkFileChooser*) {}, first);
  until([] { return shown_file_chooser() != nullptr; });
  Answer second;
  save(
      "Second", [](GtkFileChooser*) {}, second);
  // No waiting comes before this check: the refusal has to arrive inside the call itself.
  EXPECT_TRUE(second.answered);
  EXPECT_EQ(second.path, std::nullopt);
  EXPECT_FALSE(first.answered);
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(shown_file_chooser())), "First");

  // Answers the first request while its Answer is still in scope.
  gtk_dialog_response(GTK_DIALOG(shown_file_chooser()), GTK_RESPONSE_CANCEL);
  EXPECT_TRUE(first.answered);
}

TEST_F(FileChooser, AWindowDestroyedWhileItsChooserIsShownCancelsTheRequestAndTakesTheChooser) {
  Answer answer;
  save(
      "Save", [](GtkFileChooser*) {}, answer);
  until([] { return shown_file_chooser() != nullptr; });
  // Our own reference keeps the object readable after the window is destroyed.
  shell::GRef<GtkFileChooserDialog> dialog = shell::retain(shown_file_chooser());
  // Clears window_ first, so that TearDown does not destroy the window a second time.
  gtk_widget_destroy(std::exchange(window_, nullptr));
  EXPECT_TRUE(answer.answered);
  EXPECT_EQ(answer.path, std::nullopt);
  EXPECT_EQ(shown_file_chooser(), nullptr);
  // The chooser went with the window: only our reference is left.
  EXPECT_EQ(G_OBJECT(dialog.get())->ref_count, 1u);
}

}  // namespace

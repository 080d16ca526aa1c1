#include <gtest/gtest.h>

#include <glib.h>

#include "shell/notification_text.h"

namespace {
long characters(const std::string& text) { return g_utf8_strlen(text.c_str(), -1); }
}  // namespace

TEST(NotificationTexts, AreCutAtCharactersAndEscapedForMarkupServers) {
  auto plain = shell::notification_texts("<b>New</b> & \"more\"", "Вечірнє <i>служіння</i>", false);
  EXPECT_EQ(plain.title, "<b>New</b> & \"more\"");
  EXPECT_EQ(plain.body, "Вечірнє <i>служіння</i>");

  auto markup = shell::notification_texts("<b>New</b> & \"more\"", "Вечірнє <i>служіння</i>", true);
  EXPECT_EQ(markup.title, "&lt;b&gt;New&lt;/b&gt; &amp; &quot;more&quot;");
  EXPECT_EQ(markup.body, "Вечірнє &lt;i&gt;служіння&lt;/i&gt;");

  // 40 MiB of two-byte letters: cut to what a notification shows, never
  // inside a letter, and the cut is marked.
  std::string huge;
  for (int i = 0; i < 1000; ++i) huge += "ї";
  auto cut = shell::notification_texts(huge, huge + huge + huge, false);
  EXPECT_EQ(characters(cut.title), static_cast<long>(shell::kMaxNotificationTitle));
  EXPECT_EQ(characters(cut.body), static_cast<long>(shell::kMaxNotificationBody));
  EXPECT_TRUE(g_utf8_validate(cut.title.c_str(), -1, nullptr));
  EXPECT_TRUE(cut.title.ends_with("…"));

  // Escaped after the cut: an entity is never split.
  auto escaped = shell::notification_texts(std::string(300, '<'), "", true);
  EXPECT_TRUE(escaped.title.ends_with("&lt;…")) << escaped.title.substr(escaped.title.size() - 12);

  // Exactly at the limit: kept whole.
  std::string exact(shell::kMaxNotificationTitle, 'a');
  EXPECT_EQ(shell::notification_texts(exact, "", false).title, exact);
}

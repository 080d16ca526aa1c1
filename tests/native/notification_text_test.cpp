#include <gtest/gtest.h>

#include <glib.h>

#include "shell/notification_text.h"

namespace {
long characters(const std::string& text) { return g_utf8_strlen(text.c_str(), -1); }
}  // namespace

TEST(NotificationTexts, AreCutAtCharactersAndBodiesEscapedForMarkupServers) {
  auto plain = shell::notification_texts("<b>New</b> & \"more\"", "Вечірнє <i>служіння</i>", false);
  EXPECT_EQ(plain.title, "<b>New</b> & \"more\"");
  EXPECT_EQ(plain.body, "Вечірнє <i>служіння</i>");

  // A summary is never markup; a body is, to a server that says so.
  auto markup = shell::notification_texts("<b>New</b> & \"more\"", "Вечірнє <i>служіння</i>", true);
  EXPECT_EQ(markup.title, "<b>New</b> & \"more\"");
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
  auto escaped = shell::notification_texts("", std::string(3000, '<'), true);
  EXPECT_TRUE(escaped.body.ends_with("&lt;…")) << escaped.body.substr(escaped.body.size() - 12);

  // Exactly at the limit: kept whole.
  std::string exact(shell::kMaxNotificationTitle, 'a');
  EXPECT_EQ(shell::notification_texts(exact, "", false).title, exact);
}

TEST(NotificationTexts, LoseTheControlsThatReorderText) {
  // Embeddings, overrides and isolates (U+202A-U+202E, U+2066-U+2069): a
  // title could otherwise show its words in another order than sent.
  const std::pair<const char*, const char*> cases[] = {
      {"\u202Egnp.exe", "gnp.exe"},
      {"a\u202Ab\u202Bc\u202Cd\u202De\u202Ef", "abcdef"},
      {"\u2066one\u2067two\u2068three\u2069", "onetwothree"},
      {"\u200Fright-to-left mark stays \u05D0", "\u200Fright-to-left mark stays \u05D0"},
      {"\u2065\u206A kept neighbours", "\u2065\u206A kept neighbours"},
  };
  for (const auto& [sent, shown] : cases) {
    auto texts = shell::notification_texts(sent, sent, false);
    EXPECT_EQ(texts.title, shown) << sent;
    EXPECT_EQ(texts.body, shown) << sent;
  }
  // Removed before the cut: a title of controls and letters keeps its letters.
  std::string padded;
  for (int i = 0; i < 300; ++i) padded += "\u202Ea";
  EXPECT_EQ(shell::notification_texts(padded, "", false).title,
            std::string(shell::kMaxNotificationTitle - 1, 'a') + "…");
}

/*
 * Compares the whole line written for a success and for an error, including the quoting of the
 * text inside it.
 */
#include <gtest/gtest.h>

#include "update_selftest_line.h"

TEST(UpdateSelftestLine, WritesTheOutcomeInItsDebugForm) {
  EXPECT_EQ(update_selftest_line(std::string("up to date")), "update selftest: Ok(\"up to date\")\n");
  EXPECT_EQ(update_selftest_line(shell::Error{"check: no feed"}), "update selftest: Err(\"check: no feed\")\n");
}

TEST(UpdateSelftestLine, EscapesQuotesBackslashesAndControlCharacters) {
  // Each pair holds a text and its quoted form. The length 8 is needed because the text contains a
  // zero byte, where a plain C string would end after "nul".
  const std::pair<std::string, std::string> cases[] = {
      {"say \"hi\"", R"("say \"hi\"")"},
      {R"(C:\path)", R"("C:\\path")"},
      {"two\nlines\r\n", R"("two\nlines\r\n")"},
      {"tab\there", R"("tab\there")"},
      {std::string("nul\0byte", 8), R"("nul\0byte")"},
      {"\x1b[31mred", R"("\u{1b}[31mred")"},
      {"del\x7f", R"("del\u{7f}")"},
      {"next line\u0085", R"("next line\u{85}")"},
      {"Привіт, світ ✓", "\"Привіт, світ ✓\""},
      {"broken \xff byte", "\"broken \uFFFD byte\""},
  };
  // A stray byte such as 0xff is expected as one U+FFFD, while printable Cyrillic stays as it is.
  for (const auto& [text, quoted] : cases) {
    EXPECT_EQ(update_selftest_line(shell::Error{text}), "update selftest: Err(" + quoted + ")\n") << text;
  }
}

/*
 * Gives the update feed's reader good, incomplete, wrong and mangled texts. A good feed comes back
 * as a record whose optional fields may be empty; anything else comes back as an error whose text
 * names the problem. The last test asks only that reading returns and that what is accepted keeps
 * within the length limits.
 */
#include <gtest/gtest.h>

#include <random>

#include "shell/update/feed.h"

using shell::update::read_feed;

namespace {

// In this raw string \n is a JSON escape of two characters. The reader turns it into a real line
// break, which is what the expected texts below hold.
const std::string kFeed = R"({
  "version": "0.2.0",
  "notes": "- Faster start\n- Fewer crashes",
  "pubDate": "2026-03-01T12:00:00Z",
  "url": "https://updates.example.org/orvello-0.2.0-linux.tar.gz",
  "signature": "untrusted comment: x\nRUQ\ntrusted comment: y\nZZZ\n"
})";

}  // namespace

TEST(Feed, ReadsEveryField) {
  auto feed = read_feed(kFeed);
  ASSERT_TRUE(feed) << feed.error();
  EXPECT_EQ(feed.value().version, "0.2.0");
  EXPECT_EQ(feed.value().notes, "- Faster start\n- Fewer crashes");
  EXPECT_EQ(feed.value().pub_date, "2026-03-01T12:00:00Z");
  EXPECT_EQ(feed.value().url, "https://updates.example.org/orvello-0.2.0-linux.tar.gz");
  EXPECT_EQ(feed.value().signature, "untrusted comment: x\nRUQ\ntrusted comment: y\nZZZ\n");
}

TEST(Feed, OptionalFieldsMayBeMissingOrNullAndUnknownOnesAreIgnored) {
  // For notes and pubDate null means the same as missing; the required version is refused when it
  // is null, as a case of the next test shows.
  const char* feeds[] = {
      R"({"version": "1.0.0", "url": "https://h/a", "signature": "s"})",
      R"({"version": "1.0.0", "url": "https://h/a", "signature": "s", "notes": null, "pubDate": null})",
      R"({"version": "1.0.0", "url": "https://h/a", "signature": "s", "platforms": {"x": [1, 2]}, "size": 12})",
  };
  for (const char* text : feeds) {
    auto feed = read_feed(text);
    ASSERT_TRUE(feed) << text << ": " << feed.error();
    EXPECT_EQ(feed.value().notes, std::nullopt) << text;
    EXPECT_EQ(feed.value().pub_date, std::nullopt) << text;
  }
  // An unreadable version is the reader's to judge, not the feed's.
  EXPECT_TRUE(read_feed(R"({"version": "latest", "url": "https://h/a", "signature": "s"})"));
}

TEST(Feed, RefusesMissingFieldsWrongTypesAndHugeValues) {
  // Well over the 2048 bytes that the last test allows for a version or url.
  const std::string huge(5000, '1');
  // The second part is a piece of the error that must appear. Month 13 has the right form but is
  // no date, so the form alone is not enough for pubDate. 1e999999 is too large for a double,
  // which the parser reports as a failure to parse, so it counts as "not JSON" and not as a wrong
  // type.
  const std::pair<std::string, const char*> cases[] = {
      {"", "not JSON"},
      {"{", "not JSON"},
      {"[]", "not a JSON object"},
      {R"("0.2.0")", "not a JSON object"},
      {R"({"url": "https://h/a", "signature": "s"})", "\"version\" is missing"},
      {R"({"version": "1.0.0", "signature": "s"})", "\"url\" is missing"},
      {R"({"version": "1.0.0", "url": "https://h/a"})", "\"signature\" is missing"},
      {R"({"version": 2, "url": "https://h/a", "signature": "s"})", "\"version\" must be a text"},
      {R"({"version": null, "url": "https://h/a", "signature": "s"})", "\"version\" must be a text"},
      {R"({"version": "1.0.0", "url": ["https://h/a"], "signature": "s"})", "\"url\" must be a text"},
      {R"({"version": "1.0.0", "url": "https://h/a", "signature": {"a": 1}})", "\"signature\" must be a text"},
      {R"({"version": "1.0.0", "url": "https://h/a", "signature": "s", "notes": ["a"]})", "\"notes\" must be"},
      {R"({"version": "1.0.0", "url": "https://h/a", "signature": "s", "pubDate": 1700000000})", "\"pubDate\" must be"},
      {R"({"version": "1.0.0", "url": "https://h/a", "signature": "s", "pubDate": "yesterday"})", "RFC 3339"},
      {R"({"version": "1.0.0", "url": "https://h/a", "signature": "s", "pubDate": "2026-13-01T00:00:00Z"})",
       "RFC 3339"},
      {R"({"version": ")" + huge + R"(", "url": "https://h/a", "signature": "s"})", "\"version\" is too long"},
      {R"({"version": "1.0.0", "url": "https://h/)" + huge + R"(", "signature": "s"})", "\"url\" is too long"},
      {R"({"version": 1e999999, "url": "https://h/a", "signature": "s"})", "not JSON"},
  };
  for (const auto& [text, expected] : cases) {
    auto feed = read_feed(text);
    ASSERT_FALSE(feed) << text.substr(0, 120);
    EXPECT_NE(feed.error().find(expected), std::string::npos) << text.substr(0, 120) << ": " << feed.error();
  }
}

TEST(Feed, SurvivesMangledAndDeeplyNestedText) {
  // The first text is well-formed JSON, 200000 arrays deep, and the second is never closed. Both
  // must be refused with an ordinary error and not use up the stack on the way.
  EXPECT_FALSE(read_feed(std::string(200000, '[') + std::string(200000, ']')));
  EXPECT_FALSE(read_feed(std::string(200000, '[')));
  // The seed is fixed and the generator's sequence is set by the C++ standard, so each run makes
  // the same texts and a failure can be repeated.
  std::mt19937 random(1234);
  const std::string pieces[] = {"{", "}", "[", "]", "\"", ":", ",", "null", "1e308", "\\u0000", "\xff", "\"version\""};
  for (int round = 0; round < 5000; ++round) {
    std::string text = kFeed;
    int edits = 1 + static_cast<int>(random() % 6);
    for (int i = 0; i < edits; ++i) {
      // `at` may equal the size: insert() then appends and erase() removes nothing, but the
      // overwrite below has to skip it. The + 1 also keeps the divisor above zero once the text is
      // empty.
      std::size_t at = random() % (text.size() + 1);
      switch (random() % 3) {
        case 0:
          text.insert(at, pieces[random() % std::size(pieces)]);
          break;
        case 1:
          // Asks for 1 to 12 characters; erase() stops at the end of the text if fewer are left.
          text.erase(at, 1 + random() % 12);
          break;
        default:
          // Can put in any byte value, so the text may no longer be valid UTF-8.
          if (at < text.size()) text[at] = static_cast<char>(random());
          break;
      }
    }
    // Read or refused, never a crash; what is read keeps within the limits.
    auto feed = read_feed(text);
    if (feed) {
      EXPECT_LE(feed.value().version.size(), 2048u) << text;
      EXPECT_LE(feed.value().url.size(), 2048u) << text;
    }
  }
}

/*
 * Reads each entry of the packed table through the provider, then checks the steps around a lookup
 * on their own: request path to table key, key to content type, and brotli data to bytes. A path
 * or stream that cannot be used gives an empty optional, not an error text.
 */
#include <gtest/gtest.h>

#include "lib/packed_assets.h"
#include "shell/asset_table.h"

TEST(AssetTable, EveryPackedEntryDecompresses) {
  shell::AssetProvider assets(packed_assets());
  // The loop below would pass on an empty table, so a minimum is asked for first.
  ASSERT_GE(assets.table().entries.size(), 5u);
  for (const auto& entry : assets.table().entries) {
    EXPECT_TRUE(entry.key.starts_with("/")) << entry.key;
    auto bytes = assets.get(entry.key);
    ASSERT_TRUE(bytes) << entry.key;
    EXPECT_FALSE(bytes->empty()) << entry.key;
  }
  auto page = assets.get("/index.html");
  ASSERT_TRUE(page);
  EXPECT_NE(page->find("<title>Orvello</title>"), std::string::npos);
  EXPECT_FALSE(assets.get("/missing.js"));
}

TEST(AssetTable, PathsMapToKeys) {
  struct Case {
    const char* path;
    std::optional<std::string> key;
  };
  // An empty path and "/" both mean the index page, and "logo.png" gains its leading slash. Dot
  // segments and backslashes give no key, even where the resolved path would stay inside the
  // table.
  for (const auto& c : {Case{"", "/index.html"}, Case{"/", "/index.html"}, Case{"/index.html", "/index.html"},
                        Case{"/assets/a.js", "/assets/a.js"}, Case{"logo.png", "/logo.png"},
                        Case{"/../etc/passwd", std::nullopt}, Case{"/assets/../index.html", std::nullopt},
                        Case{"/assets/./a.js", std::nullopt}, Case{"/a\\b", std::nullopt}, Case{"/..", std::nullopt}}) {
    EXPECT_EQ(shell::asset_key_for_path(c.path), c.key) << c.path;
  }
}

TEST(AssetTable, ContentTypesFollowTheExtension) {
  EXPECT_EQ(shell::content_type_for("/index.html"), "text/html; charset=utf-8");
  EXPECT_EQ(shell::content_type_for("/assets/index-x.js"), "text/javascript; charset=utf-8");
  EXPECT_EQ(shell::content_type_for("/assets/index-x.css"), "text/css; charset=utf-8");
  EXPECT_EQ(shell::content_type_for("/logo.png"), "image/png");
  EXPECT_EQ(shell::content_type_for("/assets/poster.jpg"), "image/jpeg");
  EXPECT_EQ(shell::content_type_for("/data.bin"), "application/octet-stream");
}

TEST(AssetTable, CorruptOrTruncatedBrotliIsNotServed) {
  const std::uint8_t garbage[] = {0xff, 0xff, 0xff, 0xff, 0x00, 0x12};
  EXPECT_FALSE(shell::brotli_decompress(garbage));
  auto table = packed_assets();
  const auto& first = table.entries.front();
  ASSERT_GT(first.brotli.size(), 4u);
  // Half a good stream holds no wrong byte, it just ends early. The decoder must take a wish for
  // more input as failure and not hand out the part it has.
  EXPECT_FALSE(shell::brotli_decompress(first.brotli.first(first.brotli.size() / 2)));
}

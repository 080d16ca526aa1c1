// The packed front end: brotli-compressed files with the script hashes the
// content-security policy needs, and the provider the asset scheme reads.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct AssetEntry {
  std::string_view key;                  // path from the origin root, starting with "/"
  std::span<const std::uint8_t> brotli;  // the file, brotli-compressed
};

struct AssetTable {
  std::vector<AssetEntry> entries;
  std::vector<std::string> scriptHashes;                             // scripts the shell injects
  std::map<std::string, std::vector<std::string>> pageScriptHashes;  // page key -> its inline scripts
};

class AssetProvider {
 public:
  explicit AssetProvider(AssetTable table);

  // The decompressed file, or nothing when the table lacks the key (or its
  // bytes do not decompress).
  std::optional<std::string> get(std::string_view key) const;
  bool has(std::string_view key) const { return index_.contains(key); }
  // All of scriptHashes, then the page's own inline-script hashes.
  std::vector<std::string> hash_sources(std::string_view key) const;
  const AssetTable& table() const { return table_; }

 private:
  AssetTable table_;
  std::map<std::string_view, std::span<const std::uint8_t>> index_;
};

// Maps a request path to a table key: "" and "/" are "/index.html"; a path
// with a ".." segment, a backslash or a NUL gets nothing.
std::optional<std::string> asset_key_for_path(std::string_view path);

// The Content-Type of a key, by its extension.
std::string content_type_for(std::string_view key);

std::optional<std::string> brotli_decompress(std::span<const std::uint8_t> compressed);

}  // namespace shell

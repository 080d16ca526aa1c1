/*
 * Serves packed files out of an in-memory table. A request path is first turned into a key, the
 * key finds the compressed bytes in an index built once at construction, and those bytes are
 * decompressed anew on each get, with no cache. An unusable path, an unknown key and bytes that
 * fail to decompress all come back as an empty optional.
 */
#include "asset_table.h"

#include <brotli/decode.h>

#include <array>
#include <memory>

namespace shell {

AssetProvider::AssetProvider(AssetTable table) : table_(std::move(table)) {
  // The index holds views of the keys and bytes, not copies, so the storage behind the table's
  // entries must outlive the provider. If a key appears twice, emplace keeps the first.
  for (const auto& entry : table_.entries) index_.emplace(entry.key, entry.brotli);
}

std::optional<std::string> AssetProvider::get(std::string_view key) const {
  auto entry = index_.find(key);
  if (entry == index_.end()) return std::nullopt;
  return brotli_decompress(entry->second);
}

std::vector<std::string> AssetProvider::hash_sources(std::string_view key) const {
  std::vector<std::string> sources = table_.scriptHashes;
  if (auto page = table_.pageScriptHashes.find(std::string(key)); page != table_.pageScriptHashes.end()) {
    sources.insert(sources.end(), page->second.begin(), page->second.end());
  }
  return sources;
}

std::optional<std::string> asset_key_for_path(std::string_view path) {
  if (path.empty() || path == "/") return std::string("/index.html");
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return std::nullopt;
  // Table keys start with "/", so "app.js" becomes "/app.js".
  std::string key = path.front() == '/' ? std::string(path) : "/" + std::string(path);
  std::size_t start = 1;
  // With "<=", a trailing slash yields one last empty segment, which passes: "/a/" gives "a", then
  // "". "/a/../b" stops at its second segment.
  while (start <= key.size()) {
    std::size_t end = key.find('/', start);
    if (end == std::string::npos) end = key.size();
    std::string_view segment(key.data() + start, end - start);
    if (segment == ".." || segment == ".") return std::nullopt;
    start = end + 1;
  }
  return key;
}

std::string content_type_for(std::string_view key) {
  static const std::array<std::pair<std::string_view, std::string_view>, 11> types{{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},
      {".woff2", "font/woff2"},
  }};
  for (const auto& [extension, type] : types) {
    // The match is case-sensitive and includes the dot, so "/x.mjs" does not match ".js".
    if (key.ends_with(extension)) return std::string(type);
  }
  return "application/octet-stream";
}

std::optional<std::string> brotli_decompress(std::span<const std::uint8_t> compressed) {
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), BrotliDecoderDestroyInstance);
  if (!decoder) return std::nullopt;
  std::string out;
  std::array<std::uint8_t, 64 * 1024> buffer{};
  std::size_t available_in = compressed.size();
  const std::uint8_t* next_in = compressed.data();
  for (;;) {
    std::size_t available_out = buffer.size();
    std::uint8_t* next_out = buffer.data();
    auto status =
        BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    // Output is taken before the status is looked at, because the final chunk arrives together
    // with SUCCESS.
    out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - available_out);
    // Bytes left over after the end of the stream make the whole result fail.
    if (status == BROTLI_DECODER_RESULT_SUCCESS) return available_in == 0 ? std::optional(out) : std::nullopt;
    // The decoder has advanced next_in and available_in itself, so the next round resumes there
    // with an emptied buffer.
    if (status == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) continue;
    return std::nullopt;  // corrupt, or the input ended early
  }
}

}  // namespace shell

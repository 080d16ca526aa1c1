/*
 * Turns the JSON text of an update feed into a FeedEntry, or into an Error naming what is wrong.
 * read_feed parses without exceptions, then takes the keys one by one through required_text and
 * optional_text and stops at the first bad one, so a caller gets a full entry or a single reason.
 * Version, address and signature are checked for type and length here, not for meaning.
 */
#include "feed.h"

#include <nlohmann/json.hpp>

#include <regex>

namespace shell::update {
namespace {

using nlohmann::json;

// Far above any real value: a version, an address, a date.
constexpr std::size_t kMaxShortText = 2048;

// `max` counts bytes, and a text of exactly that size passes, as does an empty one. The text is
// copied out, so the result outlives `feed`.
Result<std::string> required_text(const json& feed, const char* key, std::size_t max) {
  auto found = feed.find(key);
  if (found == feed.end()) return Error{std::string("\"") + key + "\" is missing"};
  if (!found->is_string()) return Error{std::string("\"") + key + "\" must be a text"};
  const auto& text = found->get_ref<const std::string&>();
  if (text.size() > max) return Error{std::string("\"") + key + "\" is too long"};
  return text;
}

Result<std::optional<std::string>> optional_text(const json& feed, const char* key, std::size_t max) {
  auto found = feed.find(key);
  // A missing key and an explicit null both give an empty optional; another wrong type is an
  // error, not an absence.
  if (found == feed.end() || found->is_null()) return std::optional<std::string>{};
  if (!found->is_string()) return Error{std::string("\"") + key + "\" must be a text or null"};
  const auto& text = found->get_ref<const std::string&>();
  if (text.size() > max) return Error{std::string("\"") + key + "\" is too long"};
  return std::optional<std::string>{text};
}

bool is_rfc3339(const std::string& text) {
  // Compiled once, on the first call. regex_match must consume the whole text, so nothing may
  // follow the zone; second 60 allows for leap seconds.
  static const std::regex pattern(
      R"(\d{4}-(0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01])[Tt ]([01]\d|2[0-3]):[0-5]\d:([0-5]\d|60)(\.\d{1,9})?([Zz]|[+-]([01]\d|2[0-3]):[0-5]\d))");
  return std::regex_match(text, pattern);
}

}  // namespace

Result<FeedEntry> read_feed(std::string_view json_text) {
  json feed = json::parse(json_text, nullptr, /*allow_exceptions=*/false);
  if (feed.is_discarded()) return Error{"it is not JSON"};
  if (!feed.is_object()) return Error{"it is not a JSON object"};

  auto version = required_text(feed, "version", kMaxShortText);
  if (!version) return Error{version.error()};
  auto url = required_text(feed, "url", kMaxShortText);
  if (!url) return Error{url.error()};
  auto signature = required_text(feed, "signature", kMaxShortText * 8);
  if (!signature) return Error{signature.error()};
  // Notes are limited only by the feed's own size limit.
  auto notes = optional_text(feed, "notes", json_text.size());
  if (!notes) return Error{notes.error()};
  auto pub_date = optional_text(feed, "pubDate", kMaxShortText);
  if (!pub_date) return Error{pub_date.error()};
  if (pub_date.value() && !is_rfc3339(*pub_date.value())) return Error{"\"pubDate\" is not an RFC 3339 time"};

  // Filled by position in FeedEntry's order, which differs from the order read above; swapped
  // strings would still compile.
  return FeedEntry{std::move(version).value(), std::move(notes).value(), std::move(pub_date).value(),
                   std::move(url).value(), std::move(signature).value()};
}

}  // namespace shell::update

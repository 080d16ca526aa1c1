/*
 * Both readers report bad text as an Error, never as an exception. One follows the parser's events
 * to catch a repeated key while the value is being built. The other scans the characters for
 * nesting first and builds a value only when that scan stays within the limit.
 */
#include "json_text.h"

#include <glib.h>

#include <set>
#include <string>
#include <vector>

namespace shell {

Result<nlohmann::json> parse_json_strict(std::string_view text) {
  using nlohmann::json;
  // One set of keys per object still open, innermost last. That is why {"a":{"a":1}} passes while
  // {"a":1,"a":2} is refused.
  std::vector<std::set<std::string>> keys_per_object;
  std::string duplicate;
  auto callback = [&](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
        keys_per_object.emplace_back();
        break;
      case json::parse_event_t::object_end:
        if (!keys_per_object.empty()) keys_per_object.pop_back();
        break;
      case json::parse_event_t::key: {
        const auto& key = parsed.get_ref<const std::string&>();
        if (!keys_per_object.empty() && !keys_per_object.back().insert(key).second && duplicate.empty()) {
          duplicate = key;
        }
        break;
      }
      default:
        break;
    }
    // Returning false would drop the element from the result, so duplicates are only noted here
    // and reported after the parse.
    return true;
  };
  json value = json::parse(text.begin(), text.end(), callback, /*allow_exceptions=*/false);
  if (value.is_discarded()) return Error{"the text is not valid JSON"};
  if (!duplicate.empty()) return Error{"the key \"" + duplicate + "\" is given twice"};
  return value;
}

std::size_t json_nesting_depth(std::string_view text, std::size_t stop_after) {
  std::size_t depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and brackets behind it stay uncounted.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        in_string = true;
        break;
      case '[':
      case '{':
        deepest = std::max(deepest, ++depth);
        // With a limit of 2, "[[[" returns 3 at the third bracket, which already tells the caller
        // the limit is passed.
        if (deepest > stop_after) return deepest;
        break;
      case ']':
      case '}':
        // A stray closing bracket must not wrap the unsigned depth; the parser rejects such text
        // later.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return deepest;
}

Result<nlohmann::json> parse_json_nested_at_most(std::string_view text, std::size_t max_depth) {
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
    return Error{"are not UTF-8 text"};
  }
  if (json_nesting_depth(text, max_depth) > max_depth) {
    return Error{"are nested deeper than " + std::to_string(max_depth) + " levels"};
  }
  auto value = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return Error{"are not valid JSON"};
  return value;
}

}  // namespace shell

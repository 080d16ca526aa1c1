#include "json_text.h"

#include <set>
#include <string>
#include <vector>

namespace shell {

Result<nlohmann::json> parse_json_strict(std::string_view text) {
  using nlohmann::json;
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
    return true;
  };
  json value = json::parse(text.begin(), text.end(), callback, /*allow_exceptions=*/false);
  if (value.is_discarded()) return Error{"the text is not valid JSON"};
  if (!duplicate.empty()) return Error{"the key \"" + duplicate + "\" is given twice"};
  return value;
}

}  // namespace shell

// Reading configuration text: JSON in which a key given twice in one object
// is an error (the parser would otherwise keep the last one silently).
#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

#include "result.h"

namespace shell {

Result<nlohmann::json> parse_json_strict(std::string_view text);

}  // namespace shell

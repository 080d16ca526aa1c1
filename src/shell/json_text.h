// Reading configuration text: JSON in which a key given twice in one object
// is an error (the parser would otherwise keep the last one silently).
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

#include "result.h"

namespace shell {

Result<nlohmann::json> parse_json_strict(std::string_view text);

// Reading JSON from a page: UTF-8 text whose arrays and objects nest at most
// `max_depth` deep. The depth is counted on the text before it is parsed, so
// no value deeper than that is ever built (printing one would recurse that
// deep). Errors read after "The arguments ...".
Result<nlohmann::json> parse_json_nested_at_most(std::string_view text, std::size_t max_depth);

// The deepest nesting of arrays and objects in JSON text (brackets inside
// strings do not count), counted only up to `stop_after`.
std::size_t json_nesting_depth(std::string_view text, std::size_t stop_after);

}  // namespace shell

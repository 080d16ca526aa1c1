// Reading a call's arguments: a missing or mistyped argument is an error
// that names it.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "../result.h"

namespace shell {

inline Result<std::string> text_arg(const nlohmann::json& args, const char* name) {
  if (!args.contains(name) || !args[name].is_string())
    return Error{std::string("argument \"") + name + "\" must be a text"};
  return args[name].get<std::string>();
}

inline Result<bool> flag_arg(const nlohmann::json& args, const char* name) {
  if (!args.contains(name) || !args[name].is_boolean())
    return Error{std::string("argument \"") + name + "\" must be true or false"};
  return args[name].get<bool>();
}

inline std::optional<std::string> optional_text_arg(const nlohmann::json& args, const char* name) {
  if (args.contains(name) && args[name].is_string()) return args[name].get<std::string>();
  return std::nullopt;
}

}  // namespace shell

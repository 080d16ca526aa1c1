#include "permissions.h"

#include <glib.h>

#include "gobject_ref.h"
#include "json_text.h"

namespace shell {

bool glob_match(const std::string& pattern, const std::string& text) {
  // Iterative matcher with one backtrack point per star: linear enough for
  // short patterns and never recursive.
  std::size_t p = 0, t = 0, star = std::string::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string::npos) {
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool UrlScope::permits(const std::string& url) const {
  for (const auto& pattern : deny) {
    if (glob_match(pattern, url)) return false;
  }
  for (const auto& pattern : allow) {
    if (glob_match(pattern, url)) return true;
  }
  return false;
}

PermissionTable::PermissionTable(const std::vector<PermissionSet>& sets) {
  for (const auto& set : sets) {
    for (const auto& operation : set.operations) {
      for (const auto& window : set.windows) {
        grants_[operation].push_back(CommandGrant{ExecutionContext::Local, {window}, {}, std::nullopt});
      }
    }
  }
}

bool PermissionTable::allows(const std::string& operation, const std::string& label, bool from_app_origin) const {
  auto entry = grants_.find(operation);
  if (entry == grants_.end()) return false;
  for (const auto& grant : entry->second) {
    if (grant.context == ExecutionContext::Local && !from_app_origin) continue;
    for (const auto& pattern : grant.windows) {
      if (glob_match(pattern, label)) return true;
    }
  }
  return false;
}

namespace {

Result<std::vector<std::string>> texts(const nlohmann::json& object, const char* key) {
  if (!object.contains(key)) return std::vector<std::string>{};
  const auto& list = object[key];
  if (!list.is_array()) return Error{std::string("\"") + key + "\" must be a list of texts"};
  std::vector<std::string> out;
  for (const auto& item : list) {
    if (!item.is_string()) return Error{std::string("\"") + key + "\" must be a list of texts"};
    out.push_back(item.get<std::string>());
  }
  return out;
}

}  // namespace

Result<PermissionSet> read_permission_set(const std::string& text) {
  auto parsed = parse_json_strict(text);
  if (!parsed) return Error{"permission set: " + parsed.error()};
  const auto& object = parsed.value();
  if (!object.is_object() || !object.contains("identifier") || !object["identifier"].is_string()) {
    return Error{"permission set: \"identifier\" must be a text"};
  }
  PermissionSet set;
  set.identifier = object["identifier"].get<std::string>();
  for (const auto& [key, _] : object.items()) {
    if (key != "identifier" && key != "windows" && key != "permissions") {
      return Error{"permission set " + set.identifier + ": unknown key \"" + key + "\""};
    }
  }
  auto windows = texts(object, "windows");
  if (!windows) return Error{"permission set " + set.identifier + ": " + windows.error()};
  auto operations = texts(object, "permissions");
  if (!operations) return Error{"permission set " + set.identifier + ": " + operations.error()};
  set.windows = std::move(windows).value();
  set.operations = std::move(operations).value();
  return set;
}

Result<UrlScope> read_url_scope(const std::string& text) {
  auto parsed = parse_json_strict(text);
  if (!parsed) return Error{"address scope: " + parsed.error()};
  if (!parsed.value().is_object()) return Error{"address scope: must be an object"};
  auto allow = texts(parsed.value(), "allow");
  if (!allow) return Error{"address scope: " + allow.error()};
  auto deny = texts(parsed.value(), "deny");
  if (!deny) return Error{"address scope: " + deny.error()};
  return UrlScope{std::move(allow).value(), std::move(deny).value()};
}

std::optional<std::string> normalize_url(const std::string& url) {
  GUriPtr uri(
      g_uri_parse(url.c_str(), static_cast<GUriFlags>(G_URI_FLAGS_ENCODED | G_URI_FLAGS_SCHEME_NORMALIZE), nullptr));
  if (!uri) return std::nullopt;
  GCharPtr written(g_uri_to_string(uri.get()));
  return std::string(written.get());
}

}  // namespace shell

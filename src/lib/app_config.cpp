/*
 * Reads the configuration, the content-security policy and the package metadata from JSON texts
 * into typed records, filling placeholders from the build settings where a field allows them.
 * read_application_config leads: it parses strictly, refuses unknown keys, then takes the fields
 * one after another through small readers that return a value or an error text. The first error
 * reported ends the reading, so a caller gets complete records or none, and error texts gain
 * prefixes on the way up that tell where they arose. Placeholders go through expand, which can
 * yield no text, one or several; its callers decide what that number means.
 */
#include "app_config.h"

#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "shell/json_text.h"

using nlohmann::json;
using shell::Error;
using shell::Result;

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Every value a "{name}" placeholder stands for (none when the setting is
// empty). "{{...}}" is not a placeholder: it is left for the update service.
Result<std::vector<std::string>> expand(const std::string& text, const BuildSettings& settings) {
  // Each setting is held as a list, so that avatarHosts, which has several values, and the single
  // ones go through the same loop below.
  const std::map<std::string, std::vector<std::string>> values = {
      {"version", {settings.version}},
      {"apiOrigin", {settings.apiOrigin}},
      {"playerHost", {settings.playerHost}},
      {"playerOrigin", {settings.playerOrigin}},
      {"liveStreamOrigin", {settings.liveStreamOrigin}},
      {"mediaCdnDomain", {settings.mediaCdnDomain}},
      {"thumbnailHost", {settings.thumbnailHost}},
      {"avatarHosts", settings.avatarHosts},
      {"updatePubkey", {settings.updatePubkey}},
  };
  static const std::regex placeholder(R"(\{([A-Za-z]+)\})");
  // Starts with one empty text, not with none: each round extends the texts already there, so an
  // empty list would stay empty whatever followed.
  std::vector<std::string> results{""};
  std::size_t at = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
    auto start = static_cast<std::size_t>(it->position(0));
    auto end = start + static_cast<std::size_t>(it->length(0));
    // In "{{version}}" the pattern matches the inner "{version}", and the brace beside it gives it
    // away. A doubled brace on either side is enough. Since the position in at does not move, the
    // skipped part is copied unchanged with the next piece or the tail.
    bool doubled = (start > 0 && text[start - 1] == '{') || (end < text.size() && text[end] == '}');
    if (doubled) continue;
    auto name = (*it)[1].str();
    auto found = values.find(name);
    if (found == values.end()) return Error{"unknown setting " + quoted("{" + name + "}") + " in " + quoted(text)};
    std::vector<std::string> next;
    for (const auto& prefix : results) {
      for (const auto& value : found->second) {
        if (!value.empty()) next.push_back(prefix + text.substr(at, start - at) + value);
      }
    }
    results = std::move(next);
    at = end;
  }
  // Adds what follows the last placeholder. A text without placeholders arrives here with one
  // empty result and at still 0, and so comes back whole.
  for (auto& result : results) result += text.substr(at);
  return results;
}

Result<std::string> text_field(const json& object, const char* key) {
  // The presence test must precede the indexing, because operator[] on a const object does not
  // create a missing key and is undefined for one.
  if (!object.contains(key) || !object[key].is_string())
    return Error{std::string("key ") + quoted(key) + " must be a text"};
  return object[key].get<std::string>();
}

// A text whose "{setting}" placeholders take build settings (the version).
Result<std::string> setting_text_field(const json& object, const char* key, const BuildSettings& settings) {
  auto text = text_field(object, key);
  if (!text) return text;
  auto values = expand(text.value(), settings);
  if (!values) return Error{values.error()};
  // A single text is wanted here, so an empty setting gives an empty text, not an error, and of
  // several values the first is taken.
  return values.value().empty() ? std::string() : values.value().front();
}

Result<std::vector<std::string>> texts_field(const json& object, const char* key) {
  const std::string problem = std::string("key ") + quoted(key) + " must be a list of texts";
  if (!object.contains(key) || !object[key].is_array()) return Error{problem};
  std::vector<std::string> out;
  for (const auto& item : object[key]) {
    if (!item.is_string()) return Error{problem};
    out.push_back(item.get<std::string>());
  }
  return out;
}

Result<PackageMetadata> read_package(const json& object, const BuildSettings& settings) {
  if (!object.is_object()) return Error{"key \"package\" must be an object"};
  PackageMetadata package;
  // Unknown keys are refused before any field is read, so a misspelt optional-looking key is
  // reported by its own name.
  for (const auto& [key, _] : object.items()) {
    static const std::set<std::string> known = {"name", "version", "authors", "description", "shortName"};
    if (!known.contains(key)) return Error{"unknown key " + quoted("package." + key)};
  }
  // All five fields are read before any is judged; the checks below then fix which error is
  // reported when several are wrong.
  auto name = text_field(object, "name");
  auto version = setting_text_field(object, "version", settings);
  auto authors = texts_field(object, "authors");
  auto description = text_field(object, "description");
  auto short_name = text_field(object, "shortName");
  if (!name) return Error{"package: " + name.error()};
  if (!version) return Error{"package: " + version.error()};
  if (!authors) return Error{"package: " + authors.error()};
  if (!description) return Error{"package: " + description.error()};
  if (!short_name) return Error{"package: " + short_name.error()};
  auto semantic = parse_semantic_version(version.value());
  if (!semantic) return Error{"package: key \"version\" " + semantic.error()};
  package.name = name.value();
  package.versionText = version.value();
  package.version = semantic.value();
  package.authors = authors.value();
  package.description = description.value();
  package.shortName = short_name.value();
  return package;
}

Result<UpdaterSettings> read_updater(const json& object, const BuildSettings& settings) {
  if (!object.is_object()) return Error{"key \"updaterSettings\" must be an object"};
  // Starts from a copy so that keys not handled here, such as "windows", pass through unchanged;
  // only the endpoints and the key are replaced.
  json out = object;
  auto endpoints = texts_field(object, "endpoints");
  if (!endpoints) return Error{"updaterSettings: " + endpoints.error()};
  json expanded = json::array();
  for (const auto& endpoint : endpoints.value()) {
    auto values = expand(endpoint, settings);
    if (!values) return Error{"updaterSettings: " + values.error()};
    // One configured endpoint can become several, or vanish when its setting is empty.
    for (const auto& value : values.value()) expanded.push_back(value);
  }
  out["endpoints"] = expanded;
  auto pubkey = text_field(object, "pubkey");
  if (!pubkey) return Error{"updaterSettings: " + pubkey.error()};
  auto key = expand(pubkey.value(), settings);
  if (!key) return Error{"updaterSettings: " + key.error()};
  out["pubkey"] = key.value().empty() ? "" : key.value().front();
  return UpdaterSettings{out};
}

}  // namespace

Result<SemanticVersion> parse_semantic_version(const std::string& text) {
  // Nine digits at most keep each number at or below 999999999, which fits a 32-bit unsigned, so
  // stoul cannot overflow. Leading zeros are refused ("01.2.3"), and since the whole text must
  // match, so is a suffix ("1.2.3-beta").
  static const std::regex pattern(R"((0|[1-9][0-9]{0,8})\.(0|[1-9][0-9]{0,8})\.(0|[1-9][0-9]{0,8}))");
  std::smatch match;
  if (!std::regex_match(text, match, pattern)) return Error{"must be a version major.minor.patch"};
  return SemanticVersion{static_cast<unsigned>(std::stoul(match[1])), static_cast<unsigned>(std::stoul(match[2])),
                         static_cast<unsigned>(std::stoul(match[3]))};
}

Result<shell::ContentSecurityPolicy> read_content_security_policy(std::string_view text,
                                                                  const BuildSettings& settings) {
  auto parsed = shell::parse_json_strict(text);
  if (!parsed) return Error{"content-security policy: " + parsed.error()};
  if (!parsed.value().is_object()) return Error{"content-security policy: must be an object"};
  shell::ContentSecurityPolicy policy;
  for (const auto& [directive, sources] : parsed.value().items()) {
    if (!sources.is_string()) return Error{"content-security policy: " + quoted(directive) + " must be a text"};
    std::istringstream words(sources.get<std::string>());
    // Taken before the sources are read, so a directive whose sources all drop out still has an
    // entry, with an empty list.
    auto& list = policy[directive];
    // Splitting at white space comes before expansion, so an empty setting removes just its own
    // source and leaves its neighbours.
    for (std::string word; words >> word;) {
      auto values = expand(word, settings);
      if (!values) return Error{"content-security policy: " + values.error()};
      list.insert(list.end(), values.value().begin(), values.value().end());
    }
  }
  return policy;
}

Result<ConfigRecords> read_application_config(std::string_view text, std::string_view csp_text,
                                              const BuildSettings& settings) {
  auto parsed = shell::parse_json_strict(text);
  if (!parsed) return Error{"configuration: " + parsed.error()};
  const json& root = parsed.value();
  if (!root.is_object()) return Error{"configuration: must be an object"};
  static const std::set<std::string> known = {
      "appName",    "version",      "bundleId", "windowDefinitions",   "updaterSettings", "defaultWindowIcon",
      "webDistDir", "devServerUrl", "icons",    "minimumMacosVersion", "packagingExtras", "package"};
  for (const auto& [key, _] : root.items()) {
    if (!known.contains(key)) return Error{"configuration: unknown key " + quoted(key)};
  }

  ConfigRecords records;
  ApplicationConfig& config = records.config;
  // Pairs each key with the address of the member it fills. A new plain text setting needs a line
  // here and its name in the known set above, or it is refused as unknown.
  for (auto [key, field] :
       {std::pair{"appName", &config.appName}, std::pair{"bundleId", &config.bundleId},
        std::pair{"defaultWindowIcon", &config.defaultWindowIcon}, std::pair{"webDistDir", &config.webDistDir},
        std::pair{"devServerUrl", &config.devServerUrl},
        std::pair{"minimumMacosVersion", &config.minimumMacosVersion}}) {
    auto value = text_field(root, key);
    if (!value) return Error{"configuration: " + value.error()};
    *field = value.value();
  }
  auto version_text = setting_text_field(root, "version", settings);
  if (!version_text) return Error{"configuration: " + version_text.error()};
  config.version = version_text.value();
  // Only a check: the parsed numbers are dropped and config keeps the text. The package has a
  // version of its own, and nothing here compares the two.
  if (auto version = parse_semantic_version(config.version); !version) {
    return Error{"configuration: key \"version\" " + version.error()};
  }
  for (auto [key, field] : {std::pair{"icons", &config.icons}, std::pair{"packagingExtras", &config.packagingExtras}}) {
    auto value = texts_field(root, key);
    if (!value) return Error{"configuration: " + value.error()};
    *field = value.value();
  }

  if (!root.contains("windowDefinitions") || !root["windowDefinitions"].is_array()) {
    return Error{"configuration: key \"windowDefinitions\" must be a list"};
  }
  for (const auto& entry : root["windowDefinitions"]) {
    auto definition = shell::read_window_definition(entry);
    if (!definition) return Error{"configuration: " + definition.error()};
    config.windowDefinitions.push_back(std::move(definition).value());
  }

  if (!root.contains("updaterSettings")) return Error{"configuration: key \"updaterSettings\" is missing"};
  auto updater = read_updater(root["updaterSettings"], settings);
  if (!updater) return Error{"configuration: " + updater.error()};
  config.updaterSettings = updater.value();

  auto policy = read_content_security_policy(csp_text, settings);
  // Passed on without the "configuration" prefix, because the policy reader has already named its
  // own text as the source.
  if (!policy) return Error{policy.error()};
  config.contentSecurityPolicy = policy.value();

  if (!root.contains("package")) return Error{"configuration: key \"package\" is missing"};
  auto package = read_package(root["package"], settings);
  if (!package) return Error{"configuration: " + package.error()};
  records.package = package.value();
  return records;
}

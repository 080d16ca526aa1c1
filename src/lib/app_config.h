// The application's configuration record and how it is read from its text.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "build_settings.h"
#include "shell/csp.h"
#include "shell/result.h"
#include "shell/window_definition.h"

struct SemanticVersion {
  unsigned major = 0, minor = 0, patch = 0;
};

struct PackageMetadata {
  std::string name;
  std::string versionText;
  SemanticVersion version;
  std::vector<std::string> authors;
  std::string description;
  std::string shortName;
};

// Handed to the update service as it stands.
struct UpdaterSettings {
  nlohmann::json value;  // {"endpoints": [...], "pubkey": "...", "windows": {...}}
};

struct ApplicationConfig {
  std::string appName;
  std::string version;
  std::string bundleId;
  std::vector<shell::WindowDefinition> windowDefinitions;
  shell::ContentSecurityPolicy contentSecurityPolicy;
  UpdaterSettings updaterSettings;
  std::string defaultWindowIcon;  // path of the icon file, relative to the project
  std::string webDistDir;
  std::string devServerUrl;
  std::vector<std::string> icons;
  std::string minimumMacosVersion;
  std::vector<std::string> packagingExtras;
};

struct ConfigRecords {
  ApplicationConfig config;
  PackageMetadata package;
};

// Reads the configuration text; "{name}" placeholders take build settings.
shell::Result<ConfigRecords> read_application_config(std::string_view text, std::string_view csp_text,
                                                     const BuildSettings& settings);

// Reads the policy record: directive -> sources text. A source holding a
// "{setting}" placeholder whose setting is empty is left out.
shell::Result<shell::ContentSecurityPolicy> read_content_security_policy(std::string_view text,
                                                                         const BuildSettings& settings);

shell::Result<SemanticVersion> parse_semantic_version(const std::string& text);

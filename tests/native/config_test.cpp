/*
 * Reads the application's compiled configuration and policy texts together with build settings and
 * checks the records that come out. The real settings are compared with the files of the front
 * end's build; fixture settings then show where each value lands, and cleared fields show what an
 * unset value does. Reading gives either a value or an error text, so the tests check which one
 * they hold before they use it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "lib/app_config.h"
#include "lib/app_context.h"
#include "lib/config_texts.h"
#include "lib/packed_assets.h"

namespace {

// No two fields share a value, so a mix-up shows in the results. playerHost has a path and
// playerOrigin has none: the updater's endpoint keeps "/base", while frame-src gets the bare
// origin.
BuildSettings fixture_settings() {
  BuildSettings s;
  s.version = "7.8.9";
  s.apiOrigin = "https://api.example.org";
  s.playerHost = "https://player.example.org/base";
  s.playerOrigin = "https://player.example.org";
  s.liveStreamOrigin = "https://live.example.org";
  s.mediaCdnDomain = "cdn.example.net";
  s.thumbnailHost = "https://img.example.org";
  s.avatarHosts = {"https://a1.example.org", "https://a2.example.org"};
  s.updatePubkey = "KEY";
  return s;
}

// Does not throw: a file that is missing or malformed gives a discarded value, for which
// is_object() is false.
nlohmann::json read_json_file(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

// Compares the settings compiled into this program with the record that lies beside the built
// front end; when one of them is rebuilt alone with other settings, this fails.
TEST(BuildSettings, AreTheOnesThePackedFrontEndWasBuiltWith) {
  auto record = read_json_file(ORVELLO_DIST_DIR "/build-settings.json");
  // Must come before the lookups, since operator[] with a key throws on a discarded value. A text
  // field missing from the object reads as null and compares unequal.
  ASSERT_TRUE(record.is_object());
  const auto& s = build_settings();
  EXPECT_EQ(s.version, record["version"]);
  EXPECT_EQ(s.apiOrigin, record["apiOrigin"]);
  EXPECT_EQ(s.playerHost, record["playerHost"]);
  EXPECT_EQ(s.playerOrigin, record["playerOrigin"]);
  EXPECT_EQ(s.liveStreamOrigin, record["liveStreamOrigin"]);
  EXPECT_EQ(s.mediaCdnDomain, record["mediaCdnDomain"]);
  EXPECT_EQ(s.thumbnailHost, record["thumbnailHost"]);
  EXPECT_EQ(s.avatarHosts, record["avatarHosts"].get<std::vector<std::string>>());
  EXPECT_EQ(s.updatePubkey, record["updatePubkey"]);
  // The one place the version is written.
  EXPECT_EQ(s.version, read_json_file(ORVELLO_SOURCE_DIR "/package.json")["version"]);
}

TEST(ApplicationConfig, CompiledConfigurationHasTheApplicationsIdentityAndMainWindow) {
  auto context = build_app_context(packed_assets());
  ASSERT_TRUE(context) << context.error();
  const auto& config = context.value().config;
  EXPECT_EQ(config.appName, "Orvello");
  EXPECT_EQ(config.version, build_settings().version);
  EXPECT_EQ(config.bundleId, "org.orvello.desktop");
  const auto& version = context.value().package.version;
  // The three numbers joined again must give the whole text, so a version with a suffix, such as
  // "1.2.3-beta", would fail here.
  EXPECT_EQ(std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.patch),
            build_settings().version);
  EXPECT_EQ(context.value().package.description, "Orvello desktop app");
  EXPECT_EQ(context.value().package.shortName, "orvello");

  ASSERT_EQ(config.windowDefinitions.size(), 1u);
  const auto& main = config.windowDefinitions.front();
  EXPECT_EQ(main.label, "main");
  EXPECT_FALSE(main.create);
  EXPECT_EQ(main.url.value, "index.html");
  EXPECT_EQ(main.title, "Orvello");
  EXPECT_EQ(main.width, 1240);
  EXPECT_EQ(main.height, 800);
  EXPECT_EQ(main.minWidth, 720);
  EXPECT_EQ(main.minHeight, 520);
  EXPECT_EQ(main.titleBarStyle, shell::TitleBarStyle::Overlay);
  EXPECT_TRUE(main.hiddenTitle);
  ASSERT_TRUE(main.trafficLightPosition);
  EXPECT_EQ(main.trafficLightPosition->x, 20);
  EXPECT_EQ(main.trafficLightPosition->y, 28);
  EXPECT_EQ(config.updaterSettings.value["windows"]["installMode"], "passive");
}

TEST(ApplicationConfig, UpdaterSettingsComeFromTheBuildSettings) {
  auto records = read_application_config(application_config_text(), content_security_policy_text(), fixture_settings());
  ASSERT_TRUE(records) << records.error();
  const auto& updater = records.value().config.updaterSettings.value;
  ASSERT_EQ(updater["endpoints"].size(), 1u);
  // The single-braced {playerHost} is filled in, while the double-braced {{target}} and {{arch}}
  // must come through unchanged.
  EXPECT_EQ(updater["endpoints"][0], "https://player.example.org/base/updates/latest-{{target}}-{{arch}}.json");
  EXPECT_EQ(updater["pubkey"], "KEY");

  BuildSettings no_host = fixture_settings();
  // Without a host the endpoint is dropped as a whole; filling in the empty text would leave
  // "/updates/latest-...", an address with no server.
  no_host.playerHost.clear();
  auto without = read_application_config(application_config_text(), content_security_policy_text(), no_host);
  ASSERT_TRUE(without) << without.error();
  EXPECT_TRUE(without.value().config.updaterSettings.value["endpoints"].empty());
}

TEST(ApplicationConfig, VersionComesFromTheBuildSettings) {
  auto records = read_application_config(application_config_text(), content_security_policy_text(), fixture_settings());
  ASSERT_TRUE(records) << records.error();
  EXPECT_EQ(records.value().config.version, "7.8.9");
  EXPECT_EQ(records.value().package.versionText, "7.8.9");
  EXPECT_EQ(records.value().package.version.major, 7u);
  EXPECT_EQ(records.value().package.version.minor, 8u);
  EXPECT_EQ(records.value().package.version.patch, 9u);

  BuildSettings no_version = fixture_settings();
  // An empty version is an error, unlike an empty host, which just leaves its entry out.
  no_version.version.clear();
  auto without = read_application_config(application_config_text(), content_security_policy_text(), no_version);
  ASSERT_FALSE(without);
  EXPECT_NE(without.error().find("\"version\" must be a version"), std::string::npos) << without.error();
}

TEST(ApplicationConfig, BadTextFailsWithTheKeyNamed) {
  std::string good(application_config_text());
  // Gives a copy of the good text with the first `from` replaced. `from` must match the compiled
  // text to the letter, spaces included: if it is not found, the expectation fails and replace()
  // then throws, because npos lies beyond the end.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  struct Case {
    std::string text;
    const char* mentions;
  };
  // Each case spoils one thing and names the part of the message that must point to it. "minWidth"
  // and "min-width" count as one key, so having both is a duplicate, while "bundleID" is reported
  // under its own spelling. A placeholder with an unknown name is an error and does not stay in
  // the text.
  for (const auto& c : {
           Case{"not json", "not valid JSON"},
           Case{with("\"appName\": \"Orvello\",", "\"appName\": \"Orvello\", \"appName\": \"Twice\","),
                "\"appName\" is given twice"},
           Case{with("\"titleBarStyle\": \"Overlay\"", "\"titleBarStyle\": true"), "\"titleBarStyle\" must be a text"},
           Case{with("\"minWidth\": 720", "\"minWidth\": 720, \"min-width\": 700"), "\"minWidth\" is given twice"},
           Case{with("\"version\": \"{version}\",", "\"version\": \"zero\","), "\"version\""},
           Case{with("\"bundleId\"", "\"bundleID\""), "\"bundleID\""},
           Case{with("{playerHost}", "{playerHots}"), "{playerHots}"},
       }) {
    // The policy text and the settings are the good ones, so the failure can come only from the
    // changed configuration text.
    auto records = read_application_config(c.text, content_security_policy_text(), fixture_settings());
    ASSERT_FALSE(records) << c.mentions;
    EXPECT_NE(records.error().find(c.mentions), std::string::npos) << records.error();
  }
}

TEST(ContentSecurityPolicyRecord, HostsComeFromTheBuildSettings) {
  auto policy = read_content_security_policy(content_security_policy_text(), fixture_settings());
  ASSERT_TRUE(policy) << policy.error();
  using Sources = std::vector<std::string>;
  const auto& p = policy.value();
  // Together with the seven lookups below this shows that there is no further directive.
  EXPECT_EQ(p.size(), 7u);
  EXPECT_EQ(p.at("connect-src"), (Sources{"'self'", "ipc:", "ipc://localhost", "https://api.example.org",
                                          "https://live.example.org", "https://*.cdn.example.net"}));
  EXPECT_EQ(p.at("default-src"), (Sources{"'self'"}));
  EXPECT_EQ(p.at("frame-src"), (Sources{"https://player.example.org"}));
  // The two avatar hosts become two sources of their own, in the order of the settings.
  EXPECT_EQ(p.at("img-src"), (Sources{"'self'", "data:", "https://img.example.org", "https://a1.example.org",
                                      "https://a2.example.org"}));
  EXPECT_EQ(p.at("media-src"), (Sources{"'self'", "blob:", "https://live.example.org", "https://*.cdn.example.net"}));
  EXPECT_EQ(p.at("script-src"), (Sources{"'self'"}));
  EXPECT_EQ(p.at("style-src"), (Sources{"'self'", "'unsafe-inline'"}));
}

TEST(ContentSecurityPolicyRecord, UnsetHostsLeaveTheirSourcesOut) {
  BuildSettings empty;
  auto policy = read_content_security_policy(content_security_policy_text(), empty);
  ASSERT_TRUE(policy) << policy.error();
  // The directive stays, with an empty list. If it were left out, a browser would fall back to
  // default-src for frames and so allow the app's own origin.
  EXPECT_TRUE(policy.value().at("frame-src").empty());
  EXPECT_EQ(policy.value().at("connect-src"), (std::vector<std::string>{"'self'", "ipc:", "ipc://localhost"}));
}

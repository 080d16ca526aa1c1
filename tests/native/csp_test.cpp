/*
 * Follows the content security policy from its record to the header text, and the script hashes
 * from the packed table into that header. A browser runs an inline script under this policy only
 * if script-src lists the hash of its exact text, so the tests hash the scripts anew and compare
 * them with the packed hashes.
 */
#include <gtest/gtest.h>

#include <regex>

#include "lib/app_config.h"
#include "lib/app_context.h"
#include "lib/config_texts.h"
#include "lib/packed_assets.h"
#include "shell/csp.h"
#include "shell/hash_source.h"
#include "shell/injected_scripts.h"

TEST(CspHeader, JoinsHashSourcesIntoScriptSrcOnly) {
  shell::ContentSecurityPolicy policy = {
      {"default-src", {"'self'"}}, {"script-src", {"'self'"}}, {"style-src", {"'self'", "'unsafe-inline'"}}};
  // The hashes follow the directive's own sources in the order given, and default-src does not get
  // them.
  EXPECT_EQ(shell::csp_header(policy, {"'sha256-a'", "'sha256-b'"}),
            "default-src 'self'; script-src 'self' 'sha256-a' 'sha256-b'; style-src 'self' 'unsafe-inline'");
}

TEST(CspHeader, DirectiveWithoutSourcesSaysNone) {
  shell::ContentSecurityPolicy policy = {{"frame-src", {}}, {"script-src", {"'self'"}}};
  EXPECT_EQ(shell::csp_header(policy, {}), "frame-src 'none'; script-src 'self'");
}

TEST(HashSource, IsBase64Sha256InItsQuotedForm) {
  // sha256("") is well known.
  EXPECT_EQ(shell::sha256_hash_source(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
  // 32 bytes of digest make 44 base64 characters; "sha256-" adds 7 and the two quotes 2, which
  // gives 53.
  EXPECT_EQ(shell::sha256_hash_source("alert(1)").size(), 53u);
}

TEST(PackedHashes, MatchTheScriptsTheyAllow) {
  auto table = packed_assets();
  shell::AssetProvider assets(table);

  // The page's inline scripts, hashed over their exact text.
  auto html = assets.get("/index.html");
  ASSERT_TRUE(html);
  // [\s\S] also matches line breaks, which a dot does not, and the lazy *? stops at the first
  // closing tag. Script tags with attributes, such as src, do not match.
  std::regex inline_script(R"(<script>([\s\S]*?)</script>)");
  std::vector<std::string> want;
  for (auto it = std::sregex_iterator(html->begin(), html->end(), inline_script); it != std::sregex_iterator(); ++it) {
    want.push_back(shell::sha256_hash_source((*it)[1].str()));
  }
  ASSERT_EQ(want.size(), 1u) << "index.html has one inline script";
  EXPECT_EQ(table.pageScriptHashes.at("/index.html"), want);

  // The scripts the shell injects.
  std::vector<std::string> injected;
  for (auto script : shell::injected_scripts()) injected.push_back(shell::sha256_hash_source(script));
  EXPECT_EQ(table.scriptHashes, injected);

  // The page's header: all injected hashes, then the page's own.
  auto sources = assets.hash_sources("/index.html");
  ASSERT_EQ(sources.size(), injected.size() + 1);
  EXPECT_EQ(sources.back(), want.front());
  // An image has no inline scripts, so only the injected ones are listed.
  EXPECT_EQ(assets.hash_sources("/logo.png"), injected);
}

TEST(PackedHashes, ServedHeaderOfTheProductBuildIsValidWithoutAPlayerHost) {
  BuildSettings settings;  // nothing configured: no player host, no API
  // With no player host frame-src is read as an empty list, which the header must then spell out
  // as 'none'.
  auto policy = read_content_security_policy(content_security_policy_text(), settings);
  ASSERT_TRUE(policy);
  auto header = shell::csp_header(policy.value(), {"'sha256-x'"});
  EXPECT_NE(header.find("frame-src 'none'"), std::string::npos) << header;
  EXPECT_NE(header.find("script-src 'self' 'sha256-x'"), std::string::npos) << header;
  EXPECT_EQ(header.find("unsafe-eval"), std::string::npos);
}

#include <gtest/gtest.h>

#include "lib/app_context.h"
#include "lib/packed_assets.h"
#include "shell/permissions.h"

namespace {

const AppContext& context() {
  static const AppContext built = [] {
    auto result = build_app_context(packed_assets());
    EXPECT_TRUE(result) << result.error();
    return std::move(result).value();
  }();
  return built;
}

}  // namespace

TEST(PermissionTable, GrantsFollowTheCallingWindow) {
  struct Case {
    const char* operation;
    const char* label;
    bool want;
  };
  const auto& table = context().permissions;
  for (const auto& c : {
           Case{"app.version", "main", true},
           Case{"app.version", "float", true},
           Case{"event.listen", "float", true},
           Case{"event.emit", "float", true},
           Case{"window.start_dragging", "float", true},
           Case{"window.destroy", "float", true},
           Case{"window.destroy", "main", true},
           Case{"window.set_fullscreen", "float", true},
           Case{"window.show", "main", true},
           Case{"window.show", "float", false},
           Case{"notification.notify", "main", true},
           Case{"notification.notify", "float", false},
           Case{"notification.request_permission", "float", false},
           Case{"opener.open_url", "main", true},
           Case{"opener.open_url", "float", false},
           Case{"dialog.save", "float", false},
           Case{"process.restart", "float", false},
           Case{"process.exit", "main", false},
           Case{"dialog.open", "main", false},
           Case{"dialog.message", "main", false},
           Case{"window.create", "main", false},
           Case{"app.version", "other", false},
           Case{"app.version", "Main", false},
           Case{"no.such_operation", "main", false},
       }) {
    EXPECT_EQ(table.allows(c.operation, c.label, true), c.want) << c.operation << " from " << c.label;
  }
  EXPECT_FALSE(table.allows("app.version", "main", /*from_app_origin=*/false));
}

TEST(OpenerScope, AllowsOnlyMailTelephoneAndWebAddresses) {
  const auto& scope = context().openerUrlScope;
  struct Case {
    const char* url;
    bool want;
  };
  for (const auto& c :
       {Case{"mailto:someone@example.org", true}, Case{"tel:+380441234567", true}, Case{"http://example.org/", true},
        Case{"https://example.org/path?q=1", true}, Case{"file:///etc/passwd", false},
        Case{"ftp://example.org/", false}, Case{"javascript:alert(1)", false}, Case{"data:text/html,x", false},
        Case{"about:blank", false}, Case{"https:example.org", false}}) {
    auto normal = shell::normalize_url(c.url);
    EXPECT_EQ(normal && scope.permits(*normal), c.want) << c.url;
  }
  // Addresses are compared in their normal form: the scheme in lower case.
  auto upper = shell::normalize_url("HTTPS://Example.org/");
  ASSERT_TRUE(upper);
  EXPECT_TRUE(scope.permits(*upper)) << *upper;
  EXPECT_FALSE(shell::normalize_url("not an address"));
}

TEST(PermissionSets, MalformedSetsAreRefusedWithTheirProblemNamed) {
  EXPECT_FALSE(shell::read_permission_set("{}"));
  EXPECT_FALSE(shell::read_permission_set(R"({"identifier": "x", "permissions": "app.name"})"));
  auto unknown = shell::read_permission_set(R"({"identifier": "x", "windos": []})");
  ASSERT_FALSE(unknown);
  EXPECT_NE(unknown.error().find("\"windos\""), std::string::npos);
  EXPECT_FALSE(shell::read_url_scope(R"({"allow": [1]})"));
}

TEST(GlobMatch, StarMatchesAnyRun) {
  EXPECT_TRUE(shell::glob_match("main", "main"));
  EXPECT_FALSE(shell::glob_match("main", "main2"));
  EXPECT_TRUE(shell::glob_match("float-*", "float-2"));
  EXPECT_TRUE(shell::glob_match("https://*", "https://"));
  EXPECT_TRUE(shell::glob_match("*a*b", "xxaxxb"));
  EXPECT_FALSE(shell::glob_match("*a*b", "xxaxxbc"));
  EXPECT_TRUE(shell::glob_match("*", ""));
}

TEST(OpenerAddress, OnlyPlainAddressesReachTheLauncherInTheirNormalForm) {
  struct Case {
    std::string url;
    std::optional<std::string> want;  // none: refused
    const char* why = "";
  };
  const std::vector<Case> cases = {
      {"https://Example.ORG/Path?Q=1#Top", "https://example.org/Path?Q=1#Top"},
      {"HTTP://WWW.YouTube.com/watch?v=dQw4w9WgXcQ", "http://www.youtube.com/watch?v=dQw4w9WgXcQ"},
      {"mailto:team@example.org?subject=Hi&body=Text&cc=a@example.org&bcc=b@example.org",
       "mailto:team@example.org?subject=Hi&body=Text&cc=a@example.org&bcc=b@example.org"},
      {"mailto:team@example.org?SUBJECT=Hi", "mailto:team@example.org?SUBJECT=Hi"},
      {"tel:+380441234567", "tel:+380441234567"},
      {"mailto:team@example.org?attach=/home/user/.ssh/id_rsa", std::nullopt, "subject, body, cc and bcc"},
      {"mailto:team@example.org?subject=x&Attachment=file:///etc/passwd", std::nullopt, "subject, body, cc and bcc"},
      {"mailto:team@example.org?%61ttach=/etc/passwd", std::nullopt, "subject, body, cc and bcc"},
      {"mailto:team@example.org?to=other@example.org", std::nullopt, "subject, body, cc and bcc"},
      {"https://user:pass@example.org/", std::nullopt, "user name or password"},
      {"https://example.org@evil.example/", std::nullopt, "user name or password"},
      {"https://example.org\\@evil.example/", std::nullopt, "backslashes"},
      {"https:\\\\evil.example", std::nullopt, "backslashes"},
      {"https://exa mple.org/", std::nullopt, "spaces"},
      {"https://example.org/\n", std::nullopt, "control characters"},
      {"https://ex%61mple.org/", "https://example.org/"},  // handed on decoded
      {"https://example.org%40evil.example/", std::nullopt, "plain one"},
      {"https://example.org%2F@evil.example/", std::nullopt, "user name or password"},
      {"https:example.org", std::nullopt, "needs a host"},
      {"not an address", std::nullopt, "spaces"},
      {"nothing", std::nullopt, "not an address"},
      {"https://example.org/?q=" + std::string(3 * 1024 * 1024, 'a'), std::nullopt, "longer than 8192 bytes"},
  };
  for (const auto& c : cases) {
    auto address = shell::opener_address(c.url);
    std::string shown = c.url.substr(0, 80);
    if (c.want) {
      ASSERT_TRUE(address) << shown << ": " << address.error();
      EXPECT_EQ(address.value(), *c.want) << shown;
    } else {
      ASSERT_FALSE(address) << shown << " -> " << address.value();
      EXPECT_NE(address.error().find(c.why), std::string::npos) << shown << ": " << address.error();
    }
  }
  std::string longest = "https://example.org/?q=";
  longest += std::string(shell::kMaxOpenerAddress - longest.size(), 'a');
  EXPECT_TRUE(shell::opener_address(longest)) << "exactly at the limit";
}

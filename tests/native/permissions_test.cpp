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

#include <gtest/gtest.h>

#include "lib/app_context.h"
#include "lib/packed_assets.h"
#include "shell/ipc.h"
#include "shell/permissions.h"
#include "shell_services.h"

namespace {

const AppContext& context() {
  static const AppContext built = [] {
    auto result = build_app_context(packed_assets());
    EXPECT_TRUE(result) << result.error();
    return std::move(result).value();
  }();
  return built;
}

// Who may call an operation, written out from what each window's pages need
// and what no window may do; never read from the sets themselves.
enum class May { Both, MainOnly, NoWindow };

struct Expected {
  const char* operation;
  May may;
};

const std::vector<Expected>& expected() {
  static const std::vector<Expected> table = {
      // Both windows: application information, events, window queries, the
      // shell's own maximize toggle, and dragging, fullscreen and destroying.
      {"app.name", May::Both},
      {"app.version", May::Both},
      {"app.identifier", May::Both},
      {"event.emit", May::Both},
      {"event.emit_to", May::Both},
      {"event.listen", May::Both},
      {"event.unlisten", May::Both},
      {"window.list", May::Both},
      {"window.current_monitor", May::Both},
      {"window.scale_factor", May::Both},
      {"window.inner_size", May::Both},
      {"window.outer_size", May::Both},
      {"window.outer_position", May::Both},
      {"window.is_fullscreen", May::Both},
      {"window.is_maximized", May::Both},
      {"window.is_minimized", May::Both},
      {"window.is_focused", May::Both},
      {"window.is_visible", May::Both},
      {"window.toggle_maximize", May::Both},
      {"window.start_dragging", May::Both},
      {"window.set_fullscreen", May::Both},
      {"window.destroy", May::Both},
      // Window main only.
      {"window.show", May::MainOnly},
      {"window.unminimize", May::MainOnly},
      {"window.set_focus", May::MainOnly},
      {"dialog.save", May::MainOnly},
      {"fs.write_text_file", May::MainOnly},
      {"notification.is_permission_granted", May::MainOnly},
      {"notification.request_permission", May::MainOnly},
      {"notification.notify", May::MainOnly},
      {"opener.open_url", May::MainOnly},
      {"process.restart", May::MainOnly},
      {"updater.check", May::MainOnly},
      {"updater.download_and_install", May::MainOnly},
      // No window, under the names a shell would give them: the shell has
      // none of them, and the table grants none.
      {"app.quit", May::NoWindow},
      {"app.hide", May::NoWindow},
      {"app.show", May::NoWindow},
      {"app.set_theme", May::NoWindow},
      {"app.default_window_icon", May::NoWindow},
      {"app.remove_data_store", May::NoWindow},
      {"process.exit", May::NoWindow},
      {"dialog.message", May::NoWindow},
      {"dialog.ask", May::NoWindow},
      {"dialog.confirm", May::NoWindow},
      {"dialog.open", May::NoWindow},
      {"fs.read_text_file", May::NoWindow},
      {"fs.read_file", May::NoWindow},
      {"fs.write_file", May::NoWindow},
      {"fs.open", May::NoWindow},
      {"fs.create", May::NoWindow},
      {"fs.copy_file", May::NoWindow},
      {"fs.rename", May::NoWindow},
      {"fs.remove", May::NoWindow},
      {"fs.mkdir", May::NoWindow},
      {"fs.read_dir", May::NoWindow},
      {"fs.exists", May::NoWindow},
      {"fs.stat", May::NoWindow},
      {"fs.truncate", May::NoWindow},
      {"fs.watch", May::NoWindow},
      {"opener.open_path", May::NoWindow},
      {"webview.create", May::NoWindow},
      {"webview.close", May::NoWindow},
      {"webview.set_zoom", May::NoWindow},
      {"webview.print", May::NoWindow},
      {"webview.clear_all_browsing_data", May::NoWindow},
      {"window.create", May::NoWindow},
      {"window.close", May::NoWindow},
      {"window.hide", May::NoWindow},
      {"window.minimize", May::NoWindow},
      {"window.maximize", May::NoWindow},
      {"window.unmaximize", May::NoWindow},
      {"window.center", May::NoWindow},
      {"window.set_size", May::NoWindow},
      {"window.set_min_size", May::NoWindow},
      {"window.set_position", May::NoWindow},
      {"window.set_title", May::NoWindow},
      {"window.set_icon", May::NoWindow},
      {"window.set_decorations", May::NoWindow},
      {"window.set_resizable", May::NoWindow},
      {"window.set_always_on_top", May::NoWindow},
      {"window.set_visible_on_all_workspaces", May::NoWindow},
      {"window.set_skip_taskbar", May::NoWindow},
      {"window.set_content_protected", May::NoWindow},
      {"window.set_cursor_grab", May::NoWindow},
      {"window.set_cursor_position", May::NoWindow},
      {"window.set_ignore_cursor_events", May::NoWindow},
      {"window.request_user_attention", May::NoWindow},
      {"window.start_resize_dragging", May::NoWindow},
      {"window.set_simple_fullscreen", May::NoWindow},
  };
  return table;
}

const Expected* expectation(const std::string& operation) {
  for (const auto& e : expected()) {
    if (operation == e.operation) return &e;
  }
  return nullptr;
}

}  // namespace

TEST(PermissionTable, ExactlyTheGrantsEachWindowNeeds) {
  const auto& table = context().permissions;
  for (const auto& e : expected()) {
    const bool main = e.may != May::NoWindow, floating = e.may == May::Both;
    EXPECT_EQ(table.allows(e.operation, "main", true), main) << e.operation << " from main";
    EXPECT_EQ(table.allows(e.operation, "float", true), floating) << e.operation << " from float";
    for (const char* other : {"elsewhere", "Main", "float2", "main ", ""}) {
      EXPECT_FALSE(table.allows(e.operation, other, true)) << e.operation << " from \"" << other << "\"";
    }
    // A page of another origin, such as the player page in its frame.
    EXPECT_FALSE(table.allows(e.operation, "main", false)) << e.operation << " from another origin";
    EXPECT_FALSE(table.allows(e.operation, "float", false)) << e.operation << " from another origin";
  }
  // Nothing granted beyond the expectations, and every grant is for pages
  // of the app's own origin in one window named outright.
  for (const auto& [operation, grants] : table.grants()) {
    EXPECT_TRUE(expectation(operation)) << operation << " is granted but expected nowhere";
    for (const auto& grant : grants) {
      EXPECT_EQ(grant.context, shell::ExecutionContext::Local) << operation;
      ASSERT_EQ(grant.windows.size(), 1u) << operation;
      EXPECT_TRUE(grant.windows[0] == "main" || grant.windows[0] == "float") << operation;
      EXPECT_TRUE(grant.webviews.empty()) << operation;
      EXPECT_FALSE(grant.scope) << operation;
    }
  }
  EXPECT_FALSE(table.allows("no.such_operation", "main", true));
}

TEST(PermissionTable, EveryGrantIsAnOperationTheShellAnswersAndNoForbiddenOneExists) {
  ShellServices shell;
  for (const auto& operation : shell.router.operations()) {
    const Expected* e = expectation(operation);
    ASSERT_TRUE(e) << operation << " is an operation of the shell without an expectation";
    EXPECT_NE(e->may, May::NoWindow) << operation << " exists in the shell";
  }
  for (const auto& [operation, grants] : context().permissions.grants()) {
    EXPECT_TRUE(shell.router.has_service(operation)) << operation << " is granted but the shell has no such operation";
  }
}

TEST(PermissionTable, TheAppsOwnCommandIsOpenToEveryWindowOfTheAppAndNoOtherOrigin) {
  auto call = [](const char* caller, const char* origin) {
    return shell::admit({"POST", std::string(origin), "/open_float_window", "{}", std::string(caller)},
                        "app://localhost", context().permissions);
  };
  for (const char* caller : {"main", "float", "elsewhere"}) {
    auto admitted = call(caller, "app://localhost");
    ASSERT_TRUE(std::holds_alternative<shell::IpcCall>(admitted)) << caller;
    EXPECT_FALSE(std::get<shell::IpcCall>(admitted).service);
  }
  for (const char* origin : {"http://127.0.0.1:47391", "null", "app://localhost.evil"}) {
    auto admitted = call("main", origin);
    ASSERT_TRUE(std::holds_alternative<shell::IpcAnswer>(admitted)) << origin;
    EXPECT_EQ(std::get<shell::IpcAnswer>(admitted).status, 403u) << origin;
  }
  // A service call the window may not make fails with the operation named.
  auto refused = shell::admit(
      {"POST", std::string("app://localhost"), "/notification.notify", R"({"title": "x"})", std::string("float")},
      "app://localhost", context().permissions);
  ASSERT_TRUE(std::holds_alternative<shell::IpcAnswer>(refused));
  EXPECT_EQ(nlohmann::json::parse(std::get<shell::IpcAnswer>(refused).body),
            (nlohmann::json{{"ok", false}, {"error", "notification.notify is not allowed in window float"}}));
}

TEST(OpenerScope, AllowsOnlyMailTelephoneAndWebAddresses) {
  const auto& scope = context().openerUrlScope;
  EXPECT_EQ(scope.allow, (std::vector<std::string>{"mailto:*", "tel:*", "http://*", "https://*"}));
  EXPECT_TRUE(scope.deny.empty());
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

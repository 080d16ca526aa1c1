/*
 * Passes hand-made requests to an asset scheme built over the real packed assets and reads back
 * what it answered. A test fills a request double with path, headers and sometimes a caller, gives
 * it to handle(), then looks at the same object for the answer's status, headers and body, so the
 * answer must be there when handle() returns. The first two tests vary headers and path to see
 * which requests are served; the last varies the calling view and looks at the policy header its
 * page gets.
 */
#include <gtest/gtest.h>

#include "lib/packed_assets.h"
#include "scheme_request_double.h"
#include "shell/asset_scheme.h"
#include "shell/hash_source.h"
#include "shell/window_layout.h"

namespace {

constexpr const char* kOrigin = "app://localhost";

// The policy holds no hash source, so a hash found in an answer's header was added while the
// request was handled.
shell::AssetScheme scheme() {
  return shell::AssetScheme(std::make_shared<const shell::AssetProvider>(packed_assets()),
                            {{"default-src", {"'self'"}}, {"script-src", {"'self'"}}}, kOrigin);
}

std::shared_ptr<SentRequest> request(std::string path, std::map<std::string, std::string> headers) {
  auto sent = std::make_shared<SentRequest>();
  sent->sent_path = std::move(path);
  sent->sent_headers = std::move(headers);
  return sent;
}

}  // namespace

TEST(AssetScheme, ServesOnlyTheAppsOwnPages) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> headers;
    unsigned status;
  };
  // A window's first load has no page before it and brings neither Origin nor Referer, so this
  // header is all that tells it from the frame image without headers, which gets 403. It is not
  // enough beside a foreign referer: the last case sends both and is refused.
  const std::map<std::string, std::string> navigation = {{"upgrade-insecure-requests", "1"}};
  for (const auto& c : {
           Case{"the window's own load of its page", navigation, 200},
           Case{"a script of the page", {{"referer", "app://localhost/index.html"}}, 200},
           Case{"a module of the page", {{"origin", "app://localhost"}, {"referer", "app://localhost/"}}, 200},
           Case{"an image of the player frame", {{"referer", "http://127.0.0.1:47420/frame"}}, 403},
           Case{"a frame's image that hides its referrer", {}, 403},
           Case{"a frame's fetch", {{"origin", "http://127.0.0.1:47420"}}, 403},
           Case{"a sandboxed frame's fetch", {{"origin", "null"}}, 403},
           Case{"a look-alike origin", {{"origin", "app://localhost.evil"}}, 403},
           Case{"a look-alike referer", {{"referer", "app://localhost.evil/index.html"}}, 403},
           Case{"a frame navigation that carries its referrer",
                {{"upgrade-insecure-requests", "1"}, {"referer", "http://127.0.0.1:47420/"}},
                403},
       }) {
    // The path stays the same in every case, so the headers alone decide the status.
    auto sent = request("/index.html", c.headers);
    auto handler = scheme();
    handler.handle(sent);
    ASSERT_EQ(sent->answers, 1) << c.name;
    EXPECT_EQ(sent->answer->status, c.status) << c.name;
    EXPECT_EQ(sent->answer_header("X-Content-Type-Options"), "nosniff") << c.name;
    // The status does not show what was sent with it: a refusal must not carry the page in its
    // body.
    if (c.status != 200) {
      EXPECT_EQ(sent->answer->body.find("<html"), std::string::npos) << c.name;
    }
  }
}

// The engine sends an image with neither Origin nor Referer, from any page;
// the app asks for its own with the CORS marker, which carries its origin.
TEST(AssetScheme, ServesImagesOnlyToTheAppsOwnRequests) {
  struct Case {
    const char* path;
    std::map<std::string, std::string> headers;
    unsigned status;
    const char* type;
  };
  // The missing image gives 404 to the app's own origin but 403 to a request without headers, so
  // the sender is judged first and a refusal does not tell whether the file exists.
  for (const auto& c : {
           Case{"/logo.png", {{"origin", "app://localhost"}}, 200, "image/png"},
           Case{"/logo.png", {}, 403, "text/plain; charset=utf-8"},
           Case{"/logo.png", {{"referer", "http://127.0.0.1:47420/frame"}}, 403, "text/plain; charset=utf-8"},
           Case{"/logo.png", {{"origin", "http://127.0.0.1:47420"}}, 403, "text/plain; charset=utf-8"},
           Case{"/no-such-image.png", {{"origin", "app://localhost"}}, 404, "text/plain; charset=utf-8"},
           Case{"/no-such-image.png", {}, 403, "text/plain; charset=utf-8"},
           Case{"/index.html", {}, 403, "text/plain; charset=utf-8"},
       }) {
    auto sent = request(c.path, c.headers);
    auto handler = scheme();
    handler.handle(sent);
    ASSERT_EQ(sent->answers, 1) << c.path;
    EXPECT_EQ(sent->answer->status, c.status) << c.path;
    EXPECT_EQ(sent->answer_header("Content-Type"), c.type) << c.path;
  }
}

TEST(AssetScheme, PagesCarryThePolicyWithTheirWindowsLabelScriptAndRefuseFrames) {
  auto handler = scheme();
  auto page = request("/", {{"upgrade-insecure-requests", "1"}});
  page->sent_caller = "float";
  handler.handle(page);
  ASSERT_EQ(page->answer->status, 200u);
  EXPECT_EQ(page->answer_header("Content-Type"), "text/html; charset=utf-8");
  EXPECT_EQ(page->answer_header("X-Frame-Options"), "DENY");
  auto csp = page->answer_header("Content-Security-Policy");
  ASSERT_TRUE(csp);
  // The label is part of the hashed script, so "float" and "main" give different hashes, and the
  // header must hold the one of the calling view.
  EXPECT_NE(csp->find(shell::sha256_hash_source(shell::label_script("float"))), std::string::npos) << *csp;
  EXPECT_EQ(csp->find(shell::sha256_hash_source(shell::label_script("main"))), std::string::npos) << *csp;

  // A view that is no window's page gets no label hash at all.
  auto unknown = request("/index.html", {{"upgrade-insecure-requests", "1"}});
  // The same handler has just answered "float"; finding that hash here would mean one caller's
  // policy was kept for the next.
  unknown->sent_caller.reset();
  handler.handle(unknown);
  EXPECT_EQ(
      unknown->answer_header("Content-Security-Policy")->find(shell::sha256_hash_source(shell::label_script("float"))),
      std::string::npos);

  // The app's own referer gets these past the sender check, so the 404 comes from the path.
  // "/assets/../index.html" would reach an existing page if it were resolved; it is refused
  // instead.
  for (const char* path : {"/missing.js", "/assets/../index.html", "/a\\b"}) {
    auto missing = request(path, {{"referer", "app://localhost/index.html"}});
    handler.handle(missing);
    EXPECT_EQ(missing->answer->status, 404u) << path;
  }
}

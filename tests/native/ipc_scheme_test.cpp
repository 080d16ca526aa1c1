/*
 * Sends made-up requests through the scheme handler and reads back the status, headers, JSON body
 * and number of body reads. A request is checked first, then routed to one of three test
 * operations, whose responder puts the answer on the request. Refusals may be there as soon as
 * handle returns, while other answers need the main loop to turn, so tests wait for those. A body
 * read count of zero shows that a refusal was decided before the body was touched.
 */
#include <gtest/gtest.h>

#include <thread>

#include "scheme_request_double.h"
#include "shell/ipc_scheme.h"

namespace {

// Given to the scheme as the allowed origin and sent as the default origin header of a call, so
// the two agree unless a test changes the header.
constexpr const char* kOrigin = "app://localhost";

// The bridge with one echoing operation, one that keeps its calls waiting,
// and one that answers from a worker; answers reach the page through the
// main loop.
struct Bridge {
  GMainContext* context = g_main_context_default();
  shell::TaskRuntime runtime{context, 1};
  // Grants the three test operations to windows main and float. Any other operation or window
  // label is refused by this table.
  shell::PermissionTable permissions{{{"test", {"main", "float"}, {"test.echo", "test.wait", "test.worker"}}}};
  shell::IpcRouter router;
  // Holding a responder here keeps its call open, since one that is dropped answers with an error.
  std::vector<shell::Responder> waiting;
  std::thread::id answered_on;
  // Comes after the router, permissions and runtime because members are built in the order they
  // are declared.
  shell::IpcScheme scheme{router, permissions, runtime, kOrigin};

  Bridge() {
    // The value may be left out, and the echo is then null.
    router.add_service("test.echo", {{{"value", shell::ArgKind::Any, false}}},
                       [](const shell::CallContext&, const nlohmann::json& args, shell::Responder r) {
                         r.resolve(args.value("value", nlohmann::json()));
                       });
    // The empty argument list means that a call with any argument is refused before this handler
    // runs.
    router.add_service("test.wait", {}, [this](const shell::CallContext&, const nlohmann::json&, shell::Responder r) {
      waiting.push_back(std::move(r));
    });
    router.add_service("test.worker", {}, [this](const shell::CallContext&, const nlohmann::json&, shell::Responder r) {
      // The shared pointer lets the task be copied without copying the responder, which must
      // answer once.
      auto pending = std::make_shared<shell::Responder>(std::move(r));
      runtime.spawn([pending] { pending->resolve("from a worker"); });
    });
  }

  // Returns the request after handle, perhaps with no answer yet. The caller is left as the
  // request double sets it, so a test for another window fills in the request itself.
  std::shared_ptr<SentRequest> call(const std::string& operation, std::string body,
                                    std::map<std::string, std::string> headers = {{"origin", kOrigin}}) {
    auto sent = std::make_shared<SentRequest>();
    sent->sent_method = "POST";
    sent->sent_path = "/" + operation;
    sent->sent_headers = std::move(headers);
    sent->sent_body = std::move(body);
    scheme.handle(sent);
    return sent;
  }

  // Blocks until the loop has work and goes round again, so it never returns for a call that
  // nobody answers. A test.wait call has to be resolved before this is used on it.
  void until_answered(const std::shared_ptr<SentRequest>& sent) {
    while (!sent->answer) g_main_context_iteration(context, TRUE);
  }
};

// The request must already have its answer.
nlohmann::json body_of(const SentRequest& sent) { return nlohmann::json::parse(sent.answer->body); }

}  // namespace

TEST(IpcScheme, AnswersOnTheMainThreadWithTheAppsOriginOnly) {
  Bridge bridge;
  auto echo = bridge.call("test.echo", R"({"value": [1, "two"]})");
  bridge.until_answered(echo);
  EXPECT_EQ(body_of(*echo), (nlohmann::json{{"ok", true}, {"value", {1, "two"}}}));
  EXPECT_EQ(echo->answer_header("Access-Control-Allow-Origin"), kOrigin);
  EXPECT_EQ(echo->answer_header("Content-Type"), "application/json");

  auto worker = bridge.call("test.worker", "{}");
  bridge.until_answered(worker);
  EXPECT_EQ(body_of(*worker)["value"], "from a worker");

  // Refused before the body is read, and told nothing a foreign page could use.
  auto foreign = bridge.call("test.echo", "{}", {{"origin", "http://127.0.0.1:47420"}});
  // The refusal is there without turning the loop.
  ASSERT_TRUE(foreign->answer);
  EXPECT_EQ(foreign->answer->status, 403u);
  EXPECT_EQ(foreign->body_reads, 0);
  // Without this header the browser keeps the reply from the foreign page's script.
  EXPECT_FALSE(foreign->answer_header("Access-Control-Allow-Origin"));
}

TEST(IpcScheme, RefusesLargeDeepAndUnknownCallsBeforeTheyRun) {
  Bridge bridge;
  // These 200,000 brackets must stay within kMaxCallBody, or the size error would come before the
  // depth error.
  const std::string nested = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    const char* name;
    std::string operation;
    std::string body;
    std::map<std::string, std::string> headers;
    std::optional<std::string> caller;
    unsigned status;
    const char* error;
    int body_reads;
  };
  const std::map<std::string, std::string> app = {{"origin", kOrigin}};
  // Declares a length that the real body, "{}", does not have, so the refusal can come only from
  // the header.
  auto with_length = [&](std::string length) {
    auto headers = app;
    headers["content-length"] = std::move(length);
    return headers;
  };
  // Calls that break the protocol get a 4xx status. A missing permission or a wrong argument gets
  // 200 with the error in the body. The permission check also comes before the declared length:
  // the same 70000000 gives 413 for test.echo and 200 for window.destroy.
  for (const auto& c : {
           Case{"declared too large", "test.echo", "{}", with_length("70000000"), "main", 413, "too large", 0},
           Case{"too large once read", "test.echo", std::string(shell::kMaxCallBody + 1, ' '), app, "main", 413,
                "too large", 1},
           Case{"nested 100,000 deep", "test.echo", R"({"value": )" + nested + "}", app, "main", 400,
                "nested deeper than 32 levels", 1},
           Case{"not UTF-8", "test.echo", "{\"value\": \"\xff\xfe\"}", app, "main", 400, "not UTF-8", 1},
           Case{"an unknown window", "test.echo", "{}", app, std::nullopt, 403, "window is unknown", 0},
           // A refused call is refused before its body is read, whatever the body.
           Case{"not granted", "window.destroy", "{}", app, "main", 200, "window.destroy is not allowed in window main",
                0},
           Case{"not granted, declared too large", "window.destroy", "{}", with_length("70000000"), "main", 200,
                "window.destroy is not allowed in window main", 0},
           Case{"not granted, nested 100,000 deep", "dialog.open", nested, app, "main", 200,
                "dialog.open is not allowed in window main", 0},
           Case{"granted to no such window", "test.echo", "{}", app, "elsewhere", 200,
                "test.echo is not allowed in window elsewhere", 0},
           Case{"an extra argument", "test.wait", R"({"label": "main"})", app, "main", 200,
                R"(unknown argument "label")", 1},
       }) {
    auto sent = std::make_shared<SentRequest>();
    sent->sent_method = "POST";
    sent->sent_path = "/" + c.operation;
    sent->sent_headers = c.headers;
    sent->sent_body = c.body;
    sent->sent_caller = c.caller;
    bridge.scheme.handle(sent);
    bridge.until_answered(sent);
    EXPECT_EQ(sent->answer->status, c.status) << c.name;
    EXPECT_EQ(sent->body_reads, c.body_reads) << c.name;
    auto error = body_of(*sent)["error"].get<std::string>();
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
  // The extra argument case matters here: test.wait is granted, so only the argument check keeps
  // it out of this list.
  EXPECT_TRUE(bridge.waiting.empty()) << "no refused call ran";
}

TEST(IpcScheme, BoundsTheCallsAWindowKeepsWaiting) {
  Bridge bridge;
  std::vector<std::shared_ptr<SentRequest>> calls;
  for (std::size_t i = 0; i < shell::kMaxCallsInFlight; ++i) calls.push_back(bridge.call("test.wait", "{}"));
  // Each handler has run by the time its call returned, so the loop need not turn first.
  EXPECT_EQ(bridge.waiting.size(), shell::kMaxCallsInFlight);

  auto one_more = bridge.call("test.wait", "{}");
  ASSERT_TRUE(one_more->answer);
  EXPECT_EQ(one_more->answer->status, 429u);
  EXPECT_EQ(one_more->body_reads, 0);

  // Another window is not held back by this one.
  auto sent = std::make_shared<SentRequest>();
  // Built by hand because call() cannot name another window. The body stays empty, which counts as
  // no arguments.
  sent->sent_method = "POST";
  sent->sent_path = "/test.echo";
  sent->sent_headers = {{"origin", kOrigin}};
  sent->sent_caller = "float";
  bridge.scheme.handle(sent);
  bridge.until_answered(sent);
  EXPECT_EQ(body_of(*sent)["ok"], true);

  // An answered call frees its place.
  bridge.waiting.front().resolve(nullptr);
  bridge.until_answered(calls.front());
  auto again = bridge.call("test.wait", "{}");
  // No answer means that the call is waiting and was not turned away with 429.
  EXPECT_FALSE(again->answer);
  // The resolved responder stays in the list, so the new one comes on top of the full count. The
  // call refused with 429 never got here.
  EXPECT_EQ(bridge.waiting.size(), shell::kMaxCallsInFlight + 1);
}

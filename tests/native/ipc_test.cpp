/*
 * Checks the parts of a call as plain functions, without a window or a main loop. admit turns a
 * request into either a finished answer or an IpcCall, the router hands such a call to the
 * operation registered under its name, and the answer functions write the JSON that goes back.
 * Admission runs no operation, and its checks have a fixed order that the cases pin down by
 * breaking two rules at once. The router is tested apart from it and is given calls directly, so
 * no permission is checked there.
 */
#include <gtest/gtest.h>

#include <random>

#include "shell/ipc.h"

namespace {

constexpr const char* kOrigin = "app://localhost";

// Both windows may use event.emit, but only main has app.version. process.exit is granted to
// neither, which the refusal cases rely on.
shell::PermissionTable table() {
  return shell::PermissionTable(
      {{"main-window", {"main"}, {"app.version", "event.emit"}}, {"float-window", {"float"}, {"event.emit"}}});
}

// By default passes the method, origin and caller checks, so a test changes just the part it is
// about. The path carries the leading slash.
shell::IpcRequest request(std::string path, std::string body = "{}") {
  return {"POST", std::string(kOrigin), std::move(path), std::move(body), std::string("main")};
}

nlohmann::json body_of(const shell::IpcAnswer& answer) { return nlohmann::json::parse(answer.body); }

}  // namespace

TEST(IpcAdmit, RefusesBeforeAnythingRuns) {
  struct Case {
    const char* name;
    shell::IpcRequest request;
    unsigned status;
    const char* error;
  };
  // Each case starts from a fresh good request for app.version and breaks it by its own change.
  auto with = [](auto change) {
    auto r = request("/app.version");
    change(r);
    return r;
  };
  // The lookalike begins with the allowed origin, so a comparison by prefix would let it in.
  // "null" is the text browsers send for an origin they will not name, and it differs from a
  // missing header. The last two cases break two rules and still get the permission error, so that
  // check comes before the body is measured or parsed.
  std::vector<Case> cases = {
      {"GET", with([](auto& r) { r.method = "GET"; }), 405, "Only POST"},
      {"no origin", with([](auto& r) { r.origin.reset(); }), 403, "only from app://localhost"},
      {"null origin", with([](auto& r) { r.origin = "null"; }), 403, "only from"},
      {"player frame", with([](auto& r) { r.origin = "https://player.example.org"; }), 403, "only from"},
      {"lookalike origin", with([](auto& r) { r.origin = "app://localhost.evil"; }), 403, "only from"},
      {"unknown window", with([](auto& r) { r.caller.reset(); }), 403, "window is unknown"},
      {"bad name", with([](auto& r) { r.path = "/app version"; }), 400, "Malformed operation"},
      {"empty name", with([](auto& r) { r.path = "/"; }), 400, "Malformed operation"},
      {"not JSON", with([](auto& r) { r.body = "{oops"; }), 400, "not valid JSON"},
      {"not an object", with([](auto& r) { r.body = "[1]"; }), 400, "must be a JSON object"},
      {"not granted", with([](auto& r) { r.path = "/process.exit"; }), 200,
       "process.exit is not allowed in window main"},
      {"other window", with([](auto& r) { r.caller = "float"; }), 200, "app.version is not allowed in window float"},
      {"not granted, not JSON", with([](auto& r) { r.path = "/process.exit", r.body = "{oops"; }), 200,
       "process.exit is not allowed in window main"},
      {"not granted, too large", with([](auto& r) { r.path = "/process.exit", r.body.assign(2 << 20, ' '); }), 200,
       "process.exit is not allowed in window main"},
  };
  for (const auto& c : cases) {
    auto admitted = shell::admit(c.request, kOrigin, table());
    ASSERT_TRUE(std::holds_alternative<shell::IpcAnswer>(admitted)) << c.name;
    const auto& answer = std::get<shell::IpcAnswer>(admitted);
    EXPECT_EQ(answer.status, c.status) << c.name;
    auto json = body_of(answer);
    // Even an answer with status 200 says in its body that the call failed.
    EXPECT_EQ(json["ok"], false) << c.name;
    EXPECT_NE(json["error"].get<std::string>().find(c.error), std::string::npos) << c.name << ": " << json["error"];
  }
}

TEST(IpcAdmit, AdmitsGrantedServiceCallsAndEveryCommandName) {
  // An empty body is taken as an object with no arguments.
  auto service = shell::admit(request("/app.version", ""), kOrigin, table());
  ASSERT_TRUE(std::holds_alternative<shell::IpcCall>(service));
  EXPECT_TRUE(std::get<shell::IpcCall>(service).service);
  EXPECT_TRUE(std::get<shell::IpcCall>(service).args.is_object());

  // Commands are not permission-checked: any window of the app may call one.
  auto from_float = request("/some_command", R"({"a": 1})");
  // The table grants some_command to no window, and float still gets it admitted, with service
  // false telling it apart from the granted kind.
  from_float.caller = "float";
  auto command = shell::admit(from_float, kOrigin, table());
  ASSERT_TRUE(std::holds_alternative<shell::IpcCall>(command));
  EXPECT_FALSE(std::get<shell::IpcCall>(command).service);
  EXPECT_EQ(std::get<shell::IpcCall>(command).args["a"], 1);
}

TEST(IpcRouter, RoutesAndAnswersOnce) {
  shell::IpcRouter router;
  // Answers twice on purpose. The count of three answers for three calls below shows that the
  // second one went nowhere.
  router.add_service("app.version", {}, [](const shell::CallContext& call, const nlohmann::json&, shell::Responder r) {
    r.resolve("0.1.32 for " + call.caller);
    r.reject("a second answer is ignored");
  });
  // The responder is passed by value and ends with the handler, and its end sends the error
  // answer. The page is therefore not left waiting.
  router.add_service("event.emit", {}, [](const shell::CallContext&, const nlohmann::json&, shell::Responder) {
    // Drops the responder without answering.
  });
  std::vector<shell::IpcAnswer> answers;
  // Stands in for the page: each answer is added to the list in the order it arrives.
  auto collect = [&](const std::string& op) {
    return shell::Responder(op, [&](shell::IpcAnswer a) { answers.push_back(a); });
  };

  const auto none = nlohmann::json::object();
  router.route({"app.version", none, "main", true}, collect("app.version"));
  router.route({"event.emit", none, "main", true}, collect("event.emit"));
  // Nothing is registered under this name, and the router still has to answer.
  router.route({"dialog.open", none, "main", true}, collect("dialog.open"));
  ASSERT_EQ(answers.size(), 3u);
  // The places in the list match the order of the calls because each route call answers before it
  // returns.
  EXPECT_EQ(body_of(answers[0]), (nlohmann::json{{"ok", true}, {"value", "0.1.32 for main"}}));
  EXPECT_EQ(body_of(answers[1])["error"], "event.emit ended without an answer");
  EXPECT_EQ(body_of(answers[2])["error"], "dialog.open is not available in this shell");
}

TEST(IpcAnswers, TextsAreJsonEscapedNotPasted) {
  // U+2028 is allowed inside JSON text but has counted as a line end in JavaScript source, so it
  // must leave as an escape and still read back as the same character.
  auto answer = shell::ok_answer("</script><script>alert(1)</script>\"\u2028");
  auto json = body_of(answer);
  EXPECT_EQ(json["value"], "</script><script>alert(1)</script>\"\u2028");
  EXPECT_EQ(answer.body.find("\u2028"), std::string::npos) << "non-ASCII is escaped";
  // The byte 0xff never occurs in UTF-8, and the JSON library throws on such text by default. An
  // error message may hold outside bytes, so writing it must not fail.
  auto invalid = shell::error_answer(std::string("bad \xff utf-8"));
  EXPECT_NO_THROW(body_of(invalid));
}

TEST(IpcAdmit, ArbitraryBodiesAndPathsNeverThrow) {
  // Outside text: every byte string gets an answer or a call, never a crash.
  std::mt19937 random(20261216);
  // The generator starts from a fixed seed, so a failing round comes up again in the next run with
  // the same library.
  std::uniform_int_distribution<int> byte(0, 255), length(0, 64);
  const std::vector<std::string> seeds = {"{", "}", "[", "\"", "\\u", "null", "{\"a\":", "1e999", "{\"a\":{\"a\":"};
  for (int i = 0; i < 3000; ++i) {
    std::string body, path = "/";
    int n = length(random);
    for (int j = 0; j < n; ++j) {
      // Pieces 0, 7, 14 and so on are scraps of JSON and the rest are single random bytes. A body
      // of 8 pieces has two scraps, and any body that is not empty starts with one, which takes
      // the parser further than pure noise would.
      body += (j % 7 == 0) ? seeds[static_cast<std::size_t>(byte(random)) % seeds.size()]
                           : std::string(1, static_cast<char>(byte(random)));
    }
    // Adds 0 to 16 random bytes after the slash.
    for (int j = length(random) / 4; j > 0; --j) path += static_cast<char>(byte(random));
    auto r = request(path, body);
    // Parsing the answer is part of the check: a refusal must itself be valid JSON, whatever bytes
    // led to it.
    EXPECT_NO_THROW({
      auto admitted = shell::admit(r, kOrigin, table());
      if (auto* answer = std::get_if<shell::IpcAnswer>(&admitted)) (void)body_of(*answer);
    });
  }
}

TEST(IpcArguments, EachOperationTakesOnlyTheArgumentsItNames) {
  // The false makes label optional, while fullscreen is required by default.
  const shell::Arguments window_args{{{"label", shell::ArgKind::Text, false}, {"fullscreen", shell::ArgKind::Flag}}};
  struct Case {
    const char* args;
    const char* error;  // empty: they fit
  };
  // Optional means that label may be left out, not that it may be null. In the last case the name
  // holds a NUL and a quote, and the error shows them escaped, so a page cannot shape the message
  // with its names.
  for (const auto& c : {
           Case{R"({"fullscreen": true})", ""},
           Case{R"({"fullscreen": false, "label": "float"})", ""},
           Case{R"({})", R"(argument "fullscreen" is missing)"},
           Case{R"({"fullscreen": "yes"})", R"(argument "fullscreen" must be true or false)"},
           Case{R"({"fullscreen": true, "label": 7})", R"(argument "label" must be a text)"},
           Case{R"({"fullscreen": true, "label": null})", R"(argument "label" must be a text)"},
           Case{R"({"fullscreen": true, "extra": 1})", R"(unknown argument "extra")"},
           Case{R"({"fullscreen": true, "\u0000\"});": 1})", R"(unknown argument "\u0000\"});")"},
       }) {
    auto error = shell::argument_error(window_args, nlohmann::json::parse(c.args));
    EXPECT_EQ(error.value_or(""), c.error) << c.args;
  }
  // Names are shown cut: a page may send a megabyte of name.
  auto long_name = shell::argument_error({}, nlohmann::json{{std::string(100000, 'x'), 1}});
  // No arguments are declared here, so the name of 100,000 letters is unknown, and the whole
  // message stays under 100 bytes.
  ASSERT_TRUE(long_name);
  EXPECT_LT(long_name->size(), 100u);
}

TEST(IpcAdmit, DepthSizeAndEncodingAreCheckedBeforeParsing) {
  // The outer object is the first level, so depth 32 means that object and 31 arrays inside it.
  auto nested = [](std::size_t depth) {
    return R"({"payload": )" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
  };
  struct Case {
    std::string name, body;
    unsigned status;
    const char* error;  // empty: admitted
  };
  // The text around the letters takes 15 bytes, so kMaxCallBody - 16 letters make a body one byte
  // below the limit. The NUL case passes its length of 18 because a plain C string would end at
  // the NUL. In the bracket case the escaped quote does not end the text, so the bracket after it
  // is still not counted. A lone surrogate is written in ASCII and passes the encoding check, so
  // the parser has to refuse it.
  const std::vector<Case> cases = {
      {"32 deep", nested(32), 200, ""},
      {"33 deep", nested(33), 400, "nested deeper than 32 levels"},
      {"100,000 deep", nested(100000), 400, "nested deeper than 32 levels"},
      {"brackets inside texts do not count", R"({"payload": ")" + std::string(1000, '[') + R"(\"\\["})", 200, ""},
      {"a lone surrogate", R"({"payload": "\ud800"})", 400, "not valid JSON"},
      {"invalid UTF-8", "{\"payload\": \"\xc3\x28\"}", 400, "not UTF-8"},
      {"a NUL byte", std::string("{\"payload\": \"a\0b\"}", 18), 400, "not UTF-8"},
      {"just under the size limit", R"({"payload": ")" + std::string(shell::kMaxCallBody - 16, 'a') + R"("})", 200, ""},
      {"over the size limit", R"({"payload": ")" + std::string(shell::kMaxCallBody, 'a') + R"("})", 413, "too large"},
  };
  for (const auto& c : cases) {
    // Window main is granted event.emit, so only the body decides the outcome.
    auto admitted = shell::admit(request("/event.emit", c.body), kOrigin, table());
    // An admitted call has no answer yet, so the status of these cases is not compared.
    if (!*c.error) {
      EXPECT_TRUE(std::holds_alternative<shell::IpcCall>(admitted)) << c.name;
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<shell::IpcAnswer>(admitted)) << c.name;
    const auto& answer = std::get<shell::IpcAnswer>(admitted);
    EXPECT_EQ(answer.status, c.status) << c.name;
    EXPECT_NE(body_of(answer)["error"].get<std::string>().find(c.error), std::string::npos)
        << c.name << ": " << answer.body;
  }
}

// Bad input, for every operation the shell's own services register: wrong,
// missing, extra, huge, deeply nested or broken arguments get a clear error
// before any handler runs.
#include <gtest/gtest.h>

#include <random>

#include "shell_services.h"

namespace {

using nlohmann::json;
// Sent as the request's origin and also given to admission as the expected one, so no request here
// is refused for its origin.
constexpr const char* kOrigin = "app://localhost";

// The base class fills the router before this member is built, so the table grants every
// registered operation to the caller "main".
struct Registered : ShellServices {
  shell::PermissionTable permissions{{{"all", {"main"}, router.operations()}}};
};

// Gives a value that a rule of this kind accepts. NumberOrNull gets the number, since null is
// tried separately as one of the wrong values.
json sample(shell::ArgKind kind) {
  switch (kind) {
    case shell::ArgKind::Text:
      return "text";
    case shell::ArgKind::Flag:
      return true;
    case shell::ArgKind::Number:
    case shell::ArgKind::NumberOrNull:
      return 1.5;
    case shell::ArgKind::Any:
      return json{{"a", {1, "b", nullptr}}};
  }
  // Reached only for a value outside the listed kinds.
  return nullptr;
}

// nested(3) is "[[[]]]": as many arrays as asked for, each inside the one before.
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The call's answer when routed; it must come before any handler runs.
std::string refusal(const shell::IpcRouter& router, const std::string& operation, const json& args) {
  // Stays empty if the answer's body has no "error", so the callers' comparisons then fail with
  // the operation's name.
  std::string error;
  bool answered = false;
  router.route({operation, args, "main", true}, shell::Responder(operation, [&](shell::IpcAnswer answer) {
                 answered = true;
                 error = json::parse(answer.body).value("error", "");
               }));
  // The flag is read as soon as route returns, so an answer given later counts as none.
  EXPECT_TRUE(answered) << operation << " answered later: a handler ran";
  return error;
}

}  // namespace

TEST(ServiceArguments, EveryOperationRefusesWrongMissingAndExtraArguments) {
  Registered registered;
  // With no operations the loop below would check nothing and still pass.
  ASSERT_FALSE(registered.router.operations().empty());
  // One value of each JSON type, so each kind of rule meets the types it must refuse.
  const std::vector<json> values = {"text", true, 1.5, nullptr, json::array({1}), json::object({{"a", 1}})};
  for (const auto& operation : registered.router.operations()) {
    const auto& arguments = *registered.router.arguments_of(operation);
    json valid = json::object();
    for (const auto& rule : arguments.rules) valid[rule.name] = sample(rule.kind);
    // The unchanged sample has to pass first; only then can a refusal below be put down to the one
    // change made to it.
    EXPECT_FALSE(shell::argument_error(arguments, valid)) << operation << " " << valid;

    for (const auto& rule : arguments.rules) {
      if (rule.required) {
        json missing = valid;
        missing.erase(rule.name);
        EXPECT_EQ(refusal(registered.router, operation, missing), "argument \"" + rule.name + "\" is missing")
            << operation;
      }
      for (const auto& value : values) {
        json wrong = valid;
        wrong[rule.name] = value;
        // The value is judged alone against this one rule. For a Number, 1.5 gives no error and is
        // skipped, while "text" goes on to the router; Any has no wrong value to try.
        if (rule.kind == shell::ArgKind::Any ||
            shell::argument_error({{rule}}, json{{rule.name, value}}) == std::nullopt) {
          continue;  // a value of the right kind
        }
        EXPECT_NE(refusal(registered.router, operation, wrong).find("argument \"" + rule.name + "\" must be"),
                  std::string::npos)
            << operation << " " << wrong;
      }
    }
    json extra = valid;
    extra["unexpected"] = 1;
    EXPECT_EQ(refusal(registered.router, operation, extra), "unknown argument \"unexpected\"") << operation;
  }
}

TEST(ServiceArguments, EveryOperationRefusesHugeDeepAndBrokenBodiesAtAdmission) {
  Registered registered;
  // Everything but the operation and the body is fixed and valid, so the body alone decides the
  // outcome.
  auto admit = [&](const std::string& operation, const std::string& body) {
    return shell::admit({"POST", std::string(kOrigin), "/" + operation, body, std::string("main")}, kOrigin,
                        registered.permissions, registered.router.body_limit(operation));
  };
  // An admitted call holds no IpcAnswer, which makes the pointer null and the result false.
  auto refused_with = [&](const std::string& operation, const std::string& body, unsigned status) {
    auto admitted = admit(operation, body);
    auto* answer = std::get_if<shell::IpcAnswer>(&admitted);
    return answer && answer->status == status && json::parse(answer->body)["ok"] == false;
  };
  // A fixed seed makes the same damage on each run with the same standard library, so a failure
  // can be repeated.
  std::mt19937 random(20261216);
  for (const auto& operation : registered.router.operations()) {
    const auto& arguments = *registered.router.arguments_of(operation);
    std::vector<std::string> names;
    for (const auto& rule : arguments.rules) names.push_back(rule.name);
    // A name that no rule declares must meet the same limits, and it gives an operation without
    // arguments something to try.
    names.push_back("unexpected");
    for (const auto& name : names) {
      // dump adds the quotes and any escapes. The object around the key is a level of its own, so
      // kMaxArgumentDepth arrays inside it are one too many and kMaxArgumentDepth - 1 just fit.
      const std::string key = json(name).dump();
      // Deeper than the limit in any place: refused before parsing.
      EXPECT_TRUE(refused_with(operation, "{" + key + ": " + nested(shell::kMaxArgumentDepth) + "}", 400))
          << operation << " " << name;
      // These 200000 bytes of brackets must still be answered with 400 for their depth, not with
      // 413 for their size.
      EXPECT_TRUE(refused_with(operation, "{" + key + ": " + nested(100000) + "}", 400)) << operation << " " << name;
      // Larger than the operation allows: refused.
      EXPECT_TRUE(refused_with(operation, "{" + key + ": \"" + std::string(arguments.max_body, 'a') + "\"}", 413))
          << operation << " " << name;
      // Not UTF-8: refused.
      EXPECT_TRUE(refused_with(operation, "{" + key + ": \"\xff\xfe\"}", 400)) << operation << " " << name;
      // Within the limits: admitted, and then judged by the operation's rules.
      auto deep_enough = admit(operation, "{" + key + ": " + nested(shell::kMaxArgumentDepth - 1) + "}");
      ASSERT_TRUE(std::holds_alternative<shell::IpcCall>(deep_enough)) << operation << " " << name;
      // The rules may accept or refuse the value; only an exception fails the test.
      EXPECT_NO_THROW((void)shell::argument_error(arguments, std::get<shell::IpcCall>(deep_enough).args));
    }
    // Arbitrary damage to a good body: an answer or a call, never a crash.
    json valid = json::object();
    for (const auto& rule : arguments.rules) valid[rule.name] = sample(rule.kind);
    const std::string good = valid.dump();
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 200; ++i) {
      std::string body = good;
      // Makes one to four edits: i = 0 gives one, i = 3 gives four. An emptied body ends the loop,
      // because the remainder by its size below would divide by zero.
      for (int damage = 1 + i % 4; damage > 0 && !body.empty(); --damage) {
        std::size_t at = random() % body.size();
        switch (random() % 3) {
          case 0:
            // Can be any byte, so the body may stop being valid UTF-8.
            body[at] = static_cast<char>(byte(random));
            break;
          case 1:
            // Inserts 1 to 64 copies of one bracket, brace, quote or backslash, the characters
            // that change nesting and where strings end.
            body.insert(at, std::string(1 + random() % 64, "[{\"\\"[random() % 4]));
            break;
          default:
            // erase stops at the end of the body, so a count that reaches past it is harmless.
            body.erase(at, 1 + random() % 8);
        }
      }
      EXPECT_NO_THROW({
        auto admitted = admit(operation, body);
        if (auto* call = std::get_if<shell::IpcCall>(&admitted)) (void)shell::argument_error(arguments, call->args);
      }) << operation;
    }
  }
}

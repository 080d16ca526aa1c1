// The page -> native bridge without the toolkit: which requests are admitted,
// how a call is routed to a service or to the application's commands, and
// the JSON answers. The web view layer only feeds requests in and sends the
// answers back.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "permissions.h"

namespace shell {

// Limits every call meets at admission, whatever its operation.
inline constexpr std::size_t kMaxCallBody = 1024 * 1024;  // bytes, unless the operation allows more
inline constexpr std::size_t kMaxArgumentDepth = 32;      // arrays and objects inside one another
inline constexpr std::size_t kMaxCallsInFlight = 32;      // unanswered calls per window

struct IpcRequest {
  std::string method;
  std::optional<std::string> origin;  // the Origin header, when sent
  std::string path;                   // "/<operation>"
  std::string body;
  std::optional<std::string> caller;  // label of the calling window, when known
};

struct IpcAnswer {
  unsigned status = 200;
  std::string body;  // {"ok":true,"value":...} or {"ok":false,"error":"..."}
};

IpcAnswer ok_answer(const nlohmann::json& value);
IpcAnswer error_answer(const std::string& message, unsigned status = 200);

// An admitted call: its operation, its arguments (a JSON object) and caller.
struct IpcCall {
  std::string operation;
  nlohmann::json args;
  std::string caller;
  bool service = false;  // "service.operation" (permission-checked) or a command
};

// The first checks, made before the body is even read: POST, and an Origin
// that is exactly the app's own (a missing or "null" origin is refused).
std::optional<IpcAnswer> refuse_early(const std::string& method, const std::optional<std::string>& origin,
                                      const std::string& app_origin);

// The operation a request path names ("/<operation>"); empty when the path
// names none.
std::string operation_of(const std::string& path);

// The refusal of a service operation that no grant allows the calling window
// (the app's own commands are open to every window); nothing when allowed.
std::optional<IpcAnswer> refuse_ungranted(const std::string& operation, const std::string& caller,
                                          const PermissionTable& permissions);

// Everything that must hold before anything runs: POST, Origin exactly the
// app's own, a known calling window, a well-formed operation name, for
// service operations a grant for the calling window, and a body within the
// size limit that is a JSON object nested no deeper than kMaxArgumentDepth.
std::variant<IpcCall, IpcAnswer> admit(const IpcRequest& request, const std::string& app_origin,
                                       const PermissionTable& permissions, std::size_t max_body = kMaxCallBody);

// Answers one call exactly once. Dropping it unanswered rejects the call,
// so a page never waits forever.
class Responder {
 public:
  using Finish = std::function<void(IpcAnswer)>;
  Responder(std::string operation, Finish finish);
  Responder(Responder&&) noexcept;
  Responder& operator=(Responder&&) noexcept;
  Responder(const Responder&) = delete;
  Responder& operator=(const Responder&) = delete;
  ~Responder();

  void resolve(const nlohmann::json& value = nullptr);
  void reject(const std::string& message);

 private:
  void finish(IpcAnswer answer);
  std::string operation_;
  Finish finish_;
};

struct CallContext {
  std::string caller;  // label of the calling window
  std::string operation;
};

using ServiceHandler = std::function<void(const CallContext&, const nlohmann::json& args, Responder)>;

// The arguments an operation takes. A call with an argument of another kind,
// without a required one or with one not listed is refused before the
// handler runs. Numbers are finite.
enum class ArgKind { Text, Flag, Number, NumberOrNull, Any };
struct ArgRule {
  std::string name;
  ArgKind kind = ArgKind::Text;
  bool required = true;
};
struct Arguments {
  std::vector<ArgRule> rules;  // none: the operation takes no argument
  // Bodies beyond this are refused before they are read.
  std::size_t max_body = kMaxCallBody;
};

// What is wrong with `args` for an operation taking `arguments`: an unknown
// name first, then the rules in their order; nothing when they fit.
std::optional<std::string> argument_error(const Arguments& arguments, const nlohmann::json& args);

// A call of one of the application's own commands. The handler answers
// through `responder` and reports whether it knew the command; a command it
// does not know is rejected with "Command <name> not found".
struct CommandRequest {
  std::string name;
  nlohmann::json args;
  std::string caller;
  Responder& responder;
};
using CommandHandler = std::function<bool(CommandRequest&)>;

class IpcRouter {
 public:
  // Every service operation names the arguments it takes.
  void add_service(const std::string& operation, Arguments arguments, ServiceHandler handler);
  void set_command_handler(CommandHandler handler) { commands_ = std::move(handler); }
  bool has_service(const std::string& operation) const { return services_.contains(operation); }
  std::vector<std::string> operations() const;
  // The arguments a service operation takes; none for commands and unknown names.
  const Arguments* arguments_of(const std::string& operation) const;
  // The largest body a call of `operation` may carry.
  std::size_t body_limit(const std::string& operation) const;

  // Runs the call's service operation, once its arguments fit, or the
  // application's command.
  void route(IpcCall call, Responder responder) const;

 private:
  struct Service {
    Arguments arguments;
    ServiceHandler handler;
  };
  std::map<std::string, Service> services_;
  CommandHandler commands_;
};

}  // namespace shell

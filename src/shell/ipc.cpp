/*
 * Turns a page's request into a call, runs it and builds the JSON answer. A request goes through
 * admit, which yields either the call or the refusal to send; IpcRouter::route then checks a
 * service call's arguments against its rules and runs its handler, or offers a command to the
 * application's handler. A Responder travels with the call and carries the one answer back through
 * the function it was given. The early checks are also functions of their own, so that a caller
 * can refuse before reading a body; admit runs them again.
 */
#include "ipc.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "json_text.h"

namespace shell {

// The replace handler matters: without it dump would throw on a string that is not valid UTF-8,
// and the call would lose its answer.
IpcAnswer ok_answer(const nlohmann::json& value) {
  return {200,
          nlohmann::json{{"ok", true}, {"value", value}}.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace)};
}

// With the default status of 200, only "ok": false in the body marks the failure.
IpcAnswer error_answer(const std::string& message, unsigned status) {
  return {status, nlohmann::json{{"ok", false}, {"error", message}}.dump(-1, ' ', true,
                                                                         nlohmann::json::error_handler_t::replace)};
}

namespace {

bool valid_operation(const std::string& name) {
  if (name.empty() || name.size() > 128) return false;
  return std::all_of(name.begin(), name.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.' || c == '-' || c == ':'; });
}

// "service.operation"; the app's own commands are plain names.
bool is_service_operation(const std::string& operation) { return operation.find('.') != std::string::npos; }

}  // namespace

std::optional<IpcAnswer> refuse_early(const std::string& method, const std::optional<std::string>& origin,
                                      const std::string& app_origin) {
  if (method != "POST") return error_answer("Only POST calls are answered", 405);
  if (!origin || *origin != app_origin) return error_answer("Calls are accepted only from " + app_origin, 403);
  return std::nullopt;
}

// Takes off one leading slash and no more: "/a.b" gives "a.b", while "//a.b" leaves "/a.b", whose
// slash is no valid character, and so gives an empty name.
std::string operation_of(const std::string& path) {
  std::string operation = path.starts_with('/') ? path.substr(1) : path;
  return valid_operation(operation) ? operation : std::string();
}

// A name without a dot passes without a look at the table. The refusal keeps the default status of
// 200.
std::optional<IpcAnswer> refuse_ungranted(const std::string& operation, const std::string& caller,
                                          const PermissionTable& permissions) {
  if (!is_service_operation(operation)) return std::nullopt;
  if (permissions.allows(operation, caller, /*from_app_origin=*/true)) return std::nullopt;
  return error_answer(operation + " is not allowed in window " + caller);
}

std::variant<IpcCall, IpcAnswer> admit(const IpcRequest& request, const std::string& app_origin,
                                       const PermissionTable& permissions, std::size_t max_body) {
  if (auto refused = refuse_early(request.method, request.origin, app_origin)) return *refused;
  if (!request.caller) return error_answer("The calling window is unknown", 403);

  std::string operation = operation_of(request.path);
  if (operation.empty()) return error_answer("Malformed operation name", 400);
  // A refused call is refused before its arguments are even looked at.
  if (auto refused = refuse_ungranted(operation, *request.caller, permissions)) return *refused;
  if (request.body.size() > max_body) return error_answer("The arguments of " + operation + " are too large", 413);

  // An empty body counts as a call without arguments, so handlers are given an object either way.
  nlohmann::json args = nlohmann::json::object();
  if (!request.body.empty()) {
    auto parsed = parse_json_nested_at_most(request.body, kMaxArgumentDepth);
    if (!parsed) return error_answer("The arguments of " + operation + " " + parsed.error(), 400);
    args = std::move(parsed).value();
    if (!args.is_object()) return error_answer("The arguments of " + operation + " must be a JSON object", 400);
  }

  // Worked out before the return, which moves the name away in its first field.
  bool service = is_service_operation(operation);
  return IpcCall{std::move(operation), std::move(args), *request.caller, service};
}

Responder::Responder(std::string operation, Finish finish)
    : operation_(std::move(operation)), finish_(std::move(finish)) {}

// A moved-from std::function may still hold its target; the exchange surely empties it, so the
// source's destructor does not answer a call it no longer holds.
Responder::Responder(Responder&& other) noexcept
    : operation_(std::move(other.operation_)), finish_(std::exchange(other.finish_, nullptr)) {}

Responder& Responder::operator=(Responder&& other) noexcept {
  if (this != &other) {
    // The call held until now would lose its only way to an answer, so it is rejected first.
    if (finish_) finish(error_answer(operation_ + " ended without an answer"));
    operation_ = std::move(other.operation_);
    finish_ = std::exchange(other.finish_, nullptr);
  }
  return *this;
}

Responder::~Responder() {
  if (finish_) finish(error_answer(operation_ + " ended without an answer"));
}

void Responder::resolve(const nlohmann::json& value) { finish(ok_answer(value)); }
void Responder::reject(const std::string& message) { finish(error_answer(message)); }

// Empties finish_ before calling it, so a second answer, even one made from within the callback,
// does nothing.
void Responder::finish(IpcAnswer answer) {
  if (!finish_) return;
  auto once = std::exchange(finish_, nullptr);
  once(std::move(answer));
}

namespace {

bool is_finite_number(const nlohmann::json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

bool has_kind(const nlohmann::json& value, ArgKind kind) {
  switch (kind) {
    case ArgKind::Text:
      return value.is_string();
    case ArgKind::Flag:
      return value.is_boolean();
    case ArgKind::Number:
      return is_finite_number(value);
    case ArgKind::NumberOrNull:
      return value.is_null() || is_finite_number(value);
    case ArgKind::Any:
      return true;
  }
  return false;
}

const char* kind_text(ArgKind kind) {
  switch (kind) {
    case ArgKind::Text:
      return "a text";
    case ArgKind::Flag:
      return "true or false";
    case ArgKind::Number:
      return "a number";
    case ArgKind::NumberOrNull:
      return "a number or null";
    case ArgKind::Any:
      break;
  }
  return "a value";
}

// Names from outside are shown cut and JSON-quoted: they may be anything.
std::string quoted(const std::string& name) {
  constexpr std::size_t kShown = 64;
  // The cut counts bytes and may split a UTF-8 character; the replace handler below then puts a
  // replacement character there instead of throwing.
  std::string shown = name.size() > kShown ? name.substr(0, kShown) + "..." : name;
  return nlohmann::json(shown).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::optional<std::string> argument_error(const Arguments& arguments, const nlohmann::json& args) {
  if (!args.is_object()) return "the arguments must be a JSON object";
  for (const auto& [name, value] : args.items()) {
    auto rule = std::find_if(arguments.rules.begin(), arguments.rules.end(),
                             [&name](const ArgRule& r) { return r.name == name; });
    if (rule == arguments.rules.end()) return "unknown argument " + quoted(name);
  }
  // Only an absent argument may be skipped: an optional Text given as null is still refused, as
  // null is not a string.
  for (const auto& rule : arguments.rules) {
    auto value = args.find(rule.name);
    if (value == args.end()) {
      if (rule.required) return "argument " + quoted(rule.name) + " is missing";
      continue;
    }
    if (!has_kind(*value, rule.kind)) return "argument " + quoted(rule.name) + " must be " + kind_text(rule.kind);
  }
  return std::nullopt;
}

void IpcRouter::add_service(const std::string& operation, Arguments arguments, ServiceHandler handler) {
  // Adding a name again replaces its rules and its handler.
  services_[operation] = Service{std::move(arguments), std::move(handler)};
}

std::vector<std::string> IpcRouter::operations() const {
  std::vector<std::string> names;
  for (const auto& [name, service] : services_) names.push_back(name);
  return names;
}

const Arguments* IpcRouter::arguments_of(const std::string& operation) const {
  auto service = services_.find(operation);
  // Points into the map, whose entries stay in place when other operations are added.
  return service == services_.end() ? nullptr : &service->second.arguments;
}

std::size_t IpcRouter::body_limit(const std::string& operation) const {
  const Arguments* arguments = arguments_of(operation);
  return arguments ? arguments->max_body : kMaxCallBody;
}

void IpcRouter::route(IpcCall call, Responder responder) const {
  if (call.service) {
    auto service = services_.find(call.operation);
    if (service == services_.end()) {
      responder.reject(call.operation + " is not available in this shell");
      return;
    }
    if (auto wrong = argument_error(service->second.arguments, call.args)) {
      responder.reject(*wrong);
      return;
    }
    // The context and the arguments are passed by reference and end with this call, so a handler
    // that answers later must copy what it needs; the responder is its own to keep.
    service->second.handler(CallContext{call.caller, call.operation}, call.args, std::move(responder));
    return;
  }
  // The request only refers to route's responder: a command that answers later must move it out,
  // or it is rejected as unanswered when route returns.
  CommandRequest request{call.operation, std::move(call.args), call.caller, responder};
  // If the handler has already answered or taken the responder, this reject does nothing.
  if (!commands_ || !commands_(request)) responder.reject("Command " + call.operation + " not found");
}

}  // namespace shell

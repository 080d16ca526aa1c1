#include "ipc.h"

#include <algorithm>
#include <cctype>

namespace shell {

IpcAnswer ok_answer(const nlohmann::json& value) {
  return {200,
          nlohmann::json{{"ok", true}, {"value", value}}.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace)};
}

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

}  // namespace

std::optional<IpcAnswer> refuse_early(const std::string& method, const std::optional<std::string>& origin,
                                      const std::string& app_origin) {
  if (method != "POST") return error_answer("Only POST calls are answered", 405);
  if (!origin || *origin != app_origin) return error_answer("Calls are accepted only from " + app_origin, 403);
  return std::nullopt;
}

std::variant<IpcCall, IpcAnswer> admit(const IpcRequest& request, const std::string& app_origin,
                                       const PermissionTable& permissions) {
  if (auto refused = refuse_early(request.method, request.origin, app_origin)) return *refused;
  if (!request.caller) return error_answer("The calling window is unknown", 403);

  std::string operation = request.path.starts_with('/') ? request.path.substr(1) : request.path;
  if (!valid_operation(operation)) return error_answer("Malformed operation name", 400);

  nlohmann::json args = nlohmann::json::object();
  if (!request.body.empty()) {
    args = nlohmann::json::parse(request.body, nullptr, /*allow_exceptions=*/false);
    if (args.is_discarded()) return error_answer("The arguments of " + operation + " are not valid JSON", 400);
    if (!args.is_object()) return error_answer("The arguments of " + operation + " must be a JSON object", 400);
  }

  bool service = operation.find('.') != std::string::npos;
  if (service && !permissions.allows(operation, *request.caller, /*from_app_origin=*/true)) {
    return error_answer(operation + " is not allowed in window " + *request.caller);
  }
  return IpcCall{std::move(operation), std::move(args), *request.caller, service};
}

Responder::Responder(std::string operation, Finish finish)
    : operation_(std::move(operation)), finish_(std::move(finish)) {}

Responder::Responder(Responder&& other) noexcept
    : operation_(std::move(other.operation_)), finish_(std::exchange(other.finish_, nullptr)) {}

Responder& Responder::operator=(Responder&& other) noexcept {
  if (this != &other) {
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

void Responder::finish(IpcAnswer answer) {
  if (!finish_) return;
  auto once = std::exchange(finish_, nullptr);
  once(std::move(answer));
}

void IpcRouter::add_service(const std::string& operation, ServiceHandler handler) {
  services_[operation] = std::move(handler);
}

void IpcRouter::route(IpcCall call, Responder responder) const {
  if (call.service) {
    auto service = services_.find(call.operation);
    if (service == services_.end()) {
      responder.reject(call.operation + " is not available in this shell");
      return;
    }
    service->second(CallContext{call.caller, call.operation}, call.args, std::move(responder));
    return;
  }
  CommandRequest request{call.operation, std::move(call.args), call.caller, responder};
  if (!commands_ || !commands_(request)) responder.reject("Command " + call.operation + " not found");
}

}  // namespace shell

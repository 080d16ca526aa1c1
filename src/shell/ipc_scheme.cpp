#include "ipc_scheme.h"

#include <charconv>

namespace shell {
namespace {

constexpr const char* kJson = "application/json";

// A declared body length, or none when the header is not a plain number.
std::optional<std::size_t> declared_length(const std::optional<std::string>& header) {
  if (!header) return std::nullopt;
  std::size_t length = 0;
  auto [end, error] = std::from_chars(header->data(), header->data() + header->size(), length);
  if (error != std::errc() || end != header->data() + header->size()) return std::nullopt;
  return length;
}

// Counts one call of a window as in flight for as long as it lives.
class InFlight {
 public:
  InFlight(std::shared_ptr<std::map<std::string, std::size_t>> counts, std::string caller)
      : counts_(std::move(counts)), caller_(std::move(caller)) {
    ++(*counts_)[caller_];
  }
  InFlight(const InFlight&) = delete;
  InFlight& operator=(const InFlight&) = delete;
  ~InFlight() {
    if (auto found = counts_->find(caller_); found != counts_->end() && --found->second == 0) counts_->erase(found);
  }

 private:
  std::shared_ptr<std::map<std::string, std::size_t>> counts_;
  std::string caller_;
};

void send(SchemeRequest& request, const IpcAnswer& answer, const std::string& app_origin) {
  request.finish({answer.status, answer.body, {{"Content-Type", kJson}, {"Access-Control-Allow-Origin", app_origin}}});
}

}  // namespace

IpcScheme::IpcScheme(const IpcRouter& router, const PermissionTable& permissions, const TaskRuntime& runtime,
                     std::string app_origin)
    : router_(router),
      permissions_(permissions),
      runtime_(runtime),
      app_origin_(std::move(app_origin)),
      in_flight_(std::make_shared<std::map<std::string, std::size_t>>()) {}

void IpcScheme::answer(const std::shared_ptr<SchemeRequest>& request, const IpcAnswer& answer) const {
  send(*request, answer, app_origin_);
}

void IpcScheme::handle(std::shared_ptr<SchemeRequest> request) {
  if (auto refused = refuse_early(request->method(), request->header("Origin"), app_origin_)) {
    // No Access-Control-Allow-Origin: a foreign page learns nothing.
    request->finish({refused->status, refused->body, {{"Content-Type", kJson}}});
    return;
  }
  auto caller = request->caller();
  if (!caller) return answer(request, error_answer("The calling window is unknown", 403));
  std::string operation = operation_of(request->path());
  // Refused before the body is read: a refused call costs nothing.
  if (!operation.empty()) {
    if (auto refused = refuse_ungranted(operation, *caller, permissions_)) return answer(request, *refused);
  }
  std::size_t limit = router_.body_limit(operation);
  if (auto length = declared_length(request->header("Content-Length")); length && *length > limit) {
    return answer(request, error_answer("The call's arguments are too large", 413));
  }
  if (auto found = in_flight_->find(*caller); found != in_flight_->end() && found->second >= kMaxCallsInFlight) {
    return answer(request, error_answer("Too many calls of window " + *caller + " are waiting for an answer", 429));
  }
  auto call = std::make_shared<InFlight>(in_flight_, *caller);

  request->read_body(limit, [this, request, call, caller, limit](BodyRead read) {
    if (read.outcome == BodyRead::Outcome::TooLarge) {
      return answer(request, error_answer("The call's arguments are too large", 413));
    }
    if (read.outcome == BodyRead::Outcome::Failed) {
      return answer(request, error_answer("The call's body could not be read", 400));
    }
    IpcRequest ipc{request->method(), request->header("Origin"), request->path(), std::move(read.body), caller};
    auto admitted = admit(ipc, app_origin_, permissions_, limit);
    if (auto* refused = std::get_if<IpcAnswer>(&admitted)) return answer(request, *refused);

    auto admitted_call = std::get<IpcCall>(std::move(admitted));
    // The answer may come from a worker: it is carried to the main thread,
    // with the request and the in-flight count, which are only ever let go
    // of there.
    Responder responder(
        admitted_call.operation, [request, call, origin = app_origin_, &runtime = runtime_](IpcAnswer result) mutable {
          runtime.post_to_main([request = std::move(request), call = std::move(call), origin = std::move(origin),
                                result = std::move(result)] { send(*request, result, origin); });
        });
    try {
      router_.route(std::move(admitted_call), std::move(responder));
    } catch (...) {
      // Nothing unwinds into the engine. The responder went down with the
      // throw, and a dropped responder answers the page with an error.
    }
  });
}

}  // namespace shell

// A service whose operations are registered but not built yet: each call is
// refused with an error that says so, never answered as a success.
#pragma once

#include <string>
#include <vector>

#include "../application.h"

namespace shell {

class PendingService : public Service {
 public:
  PendingService(std::string name, std::vector<std::string> operations)
      : name_(std::move(name)), operations_(std::move(operations)) {}
  std::string name() const override { return name_; }
  void install(IpcRouter& router, AppHandle) override {
    for (const auto& operation : operations_) {
      router.add_service(operation, Arguments{},
                         [operation](const CallContext&, const nlohmann::json&, Responder responder) {
                           responder.reject(operation + " is not available yet");
                         });
    }
  }

 private:
  std::string name_;
  std::vector<std::string> operations_;
};

}  // namespace shell

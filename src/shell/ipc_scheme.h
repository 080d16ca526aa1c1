// The page -> native bridge over the ipc scheme: the request is checked
// (method, origin, size, calling window, permission, arguments) before
// anything runs, then routed; the answer may come later, from any thread.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "ipc.h"
#include "scheme_handler.h"
#include "task_runtime.h"

namespace shell {

class IpcScheme : public SchemeHandler {
 public:
  IpcScheme(const IpcRouter& router, const PermissionTable& permissions, const TaskRuntime& runtime,
            std::string app_origin);
  void handle(std::shared_ptr<SchemeRequest> request) override;

 private:
  void answer(const std::shared_ptr<SchemeRequest>& request, const IpcAnswer& answer) const;

  const IpcRouter& router_;
  const PermissionTable& permissions_;
  const TaskRuntime& runtime_;
  std::string app_origin_;
  // Unanswered calls per calling window; shared with the calls themselves,
  // which may end after this handler.
  std::shared_ptr<std::map<std::string, std::size_t>> in_flight_;
};

}  // namespace shell

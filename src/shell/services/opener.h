// The opener: shows an address with the system's default handler for its
// scheme, only when the address lies in the opener's scope.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "../application.h"

namespace shell {

// Opens `url` with the default handler of its scheme (no chosen
// application); `done` gets the outcome on the main loop.
void open_url(const UrlScope& scope, const std::string& url, std::function<void(Status)> done);

class OpenerService : public Service {
 public:
  std::string name() const override { return "opener"; }
  void install(IpcRouter& router, AppHandle app) override;
};

}  // namespace shell

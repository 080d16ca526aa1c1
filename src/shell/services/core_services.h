// The operations every shell answers: application information, events and
// window operations.
#pragma once

#include "../application.h"

namespace shell {

void install_core_services(IpcRouter& router, AppHandle app);

}  // namespace shell

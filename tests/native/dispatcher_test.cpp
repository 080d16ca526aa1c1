#include <gtest/gtest.h>

#include "lib/app_commands.h"
#include "shell/ipc.h"

namespace {

nlohmann::json call(const std::string& name, const std::string& caller) {
  shell::IpcRouter router;
  router.set_command_handler(dispatch_app_command);
  nlohmann::json answer;
  router.route({name, nlohmann::json::object(), caller, false},
               shell::Responder(name, [&](shell::IpcAnswer a) { answer = nlohmann::json::parse(a.body); }));
  return answer;
}

}  // namespace

TEST(Dispatcher, UnknownCommandsAreRejectedWithTheirName) {
  for (const char* name : {"open_float_windows", "Open_float_window", "quit", "x"}) {
    for (const char* caller : {"main", "float"}) {
      auto answer = call(name, caller);
      EXPECT_EQ(answer["ok"], false) << name;
      EXPECT_EQ(answer["error"], std::string("Command ") + name + " not found") << name;
    }
  }
}

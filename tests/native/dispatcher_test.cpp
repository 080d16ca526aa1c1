/*
 * Sends command names the application does not have through the real router and dispatcher, and
 * checks that the error names the command, whichever window calls.
 */
#include <gtest/gtest.h>

#include "lib/app_commands.h"
#include "shell/ipc.h"

namespace {

// The responder writes into a local variable, so the answer has to arrive before route() returns;
// without one the result is null.
nlohmann::json call(const std::string& name, const std::string& caller) {
  shell::IpcRouter router;
  // Commands it does not know never reach the application.
  router.set_command_handler([](shell::CommandRequest& request) {
    shell::AppHandle none(nullptr);
    return dispatch_app_command(none, request);
  });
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

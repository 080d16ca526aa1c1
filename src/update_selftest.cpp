/*
 * Makes one update attempt on the application's runtime and reports it as a single line on
 * standard output. Failures and standard exceptions become error texts, so they are printed too.
 */
#include "update_selftest.h"

#include <cstdio>
#include <exception>

#include "shell/services/updater.h"
#include "update_selftest_line.h"

shell::Result<std::string> run_update_selftest(const shell::AppHandle& app) {
  auto updater = shell::make_updater(app);
  if (!updater) return shell::Error{updater.error()};
  auto checked = updater.value().check();
  if (!checked) return shell::Error{"check: " + checked.error()};
  // A successful check that holds no update means there is nothing to install.
  if (!checked.value()) return std::string("up to date");
  const std::string version = checked.value()->version;
  if (auto installed = updater.value().download_and_install(*checked.value()); !installed) {
    return shell::Error{"install " + version + ": " + installed.error()};
  }
  return "installed " + version;
}

void start_update_selftest(shell::AppHandle app) {
  app.runtime().spawn([app] {
    shell::Result<std::string> outcome = shell::Error{"the self-test failed"};
    try {
      outcome = run_update_selftest(app);
    } catch (const std::exception& error) {
      outcome = shell::Error{error.what()};
    }
    std::string line = update_selftest_line(outcome);
    std::fwrite(line.data(), 1, line.size(), stdout);
    // Flushed before the exit is posted, so the line is out before the application ends.
    std::fflush(stdout);
    app.runtime().post_to_main([app] { app.exit(0); });
  });
}

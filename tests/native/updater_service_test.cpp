// The update service as the shell builds it from its context.
#include <gtest/gtest.h>

#include "shell/services/updater.h"
#include "update_support.h"

// The same context is tried twice and only the loopback switch differs, so the switch alone
// explains the two results.
TEST(UpdaterService, ReadsFeedsOverPlainHttpOnlyInBuildsForTests) {
  update_test::TempDir folder;
  auto key = update_test::make_key_pair(folder.path(), "key");
  shell::ShellContext context;
  context.name = "Orvello";
  context.version = "1.0.0";
  // No feed is fetched here: the address is judged when the updater is made, so nothing has to
  // listen on it.
  context.updater_settings = {{"endpoints", {"http://127.0.0.1:9/updates/latest-{{target}}.json"}},
                              {"pubkey", key.public_base64()}};
  auto product = shell::make_updater(context);
  ASSERT_FALSE(product);
  // The key is a real one, which leaves the address as the reason for the refusal.
  EXPECT_NE(product.error().find("is not an https address"), std::string::npos) << product.error();

  context.updates_over_loopback_http = true;
  auto for_tests = shell::make_updater(context);
  EXPECT_TRUE(for_tests) << for_tests.error();
}

// The file choosers open in the documents folder when it exists, else home.
#include "shell/start_folder.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <string>

#include "shell/gobject_ref.h"

namespace {

TEST(StartFolder, IsTheDocumentsFolderWhenItExistsElseHome) {
  // The six X's are replaced to make a new folder, so runs don't meet each other's files.
  shell::GCharPtr root(g_dir_make_tmp("orvello-start-folder-XXXXXX", nullptr));
  ASSERT_TRUE(root);
  const std::string home = root.get();
  // The name is not ASCII, so the path must come back with its bytes unchanged.
  const std::string documents = home + "/Документи";
  const std::string file = home + "/notes.txt";
  ASSERT_EQ(g_mkdir(documents.c_str(), 0700), 0);
  ASSERT_TRUE(g_file_set_contents(file.c_str(), "x", 1, nullptr));

  EXPECT_EQ(shell::start_folder(documents.c_str(), home), documents);
  EXPECT_EQ(shell::start_folder(nullptr, home), home) << "none configured";
  EXPECT_EQ(shell::start_folder((home + "/Missing").c_str(), home), home) << "configured but missing";
  // This path exists, so a check for existence alone would wrongly accept it.
  EXPECT_EQ(shell::start_folder(file.c_str(), home), home) << "a file, not a folder";

  // g_rmdir removes only empty folders, so the contents go before the folder itself.
  g_remove(file.c_str());
  g_rmdir(documents.c_str());
  g_rmdir(home.c_str());
}

}  // namespace

/*
 * Chooses between two candidate folders; the disk is tested on each call, so a documents folder
 * deleted meanwhile yields home.
 */
#include "start_folder.h"

#include <glib.h>

namespace shell {

std::string start_folder(const char* documents, const std::string& home) {
  if (documents && g_file_test(documents, G_FILE_TEST_IS_DIR)) return documents;
  return home;
}

std::string user_start_folder() {
  return start_folder(g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS), g_get_home_dir());
}

}  // namespace shell

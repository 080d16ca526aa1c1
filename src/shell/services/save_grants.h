// Which file each window may write: the path its save dialog answered most
// recently, good for one write by that window and no other. Main thread
// only.
#pragma once

#include <map>
#include <string>

#include "../result.h"

namespace shell {

class SaveGrants {
 public:
  void grant(const std::string& window, std::string path);
  void revoke(const std::string& window);
  // Uses up the window's grant whatever the outcome, so one choice in the
  // dialog allows at most one write attempt; succeeds only for the granted
  // path.
  Status redeem(const std::string& window, const std::string& path);

 private:
  std::map<std::string, std::string> paths_;
};

}  // namespace shell

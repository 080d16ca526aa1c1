/*
 * Keeps at most one pending path per window in a map: granting overwrites it, and redeeming takes
 * it out before comparing.
 */
#include "save_grants.h"

namespace shell {

void SaveGrants::grant(const std::string& window, std::string path) { paths_[window] = std::move(path); }

void SaveGrants::revoke(const std::string& window) { paths_.erase(window); }

Status SaveGrants::redeem(const std::string& window, const std::string& path) {
  auto found = paths_.find(window);
  if (found == paths_.end())
    return Error{"Writing \"" + path +
                 "\" is not allowed: no file chosen in this window's save dialog is waiting to be written"};
  // Moved out because the erase destroys the stored string; erasing before the comparison spends
  // the grant on a mismatch too.
  const std::string granted = std::move(found->second);
  paths_.erase(found);
  if (granted != path)
    return Error{"Writing \"" + path + "\" is not allowed: it is not the file chosen in this window's save dialog"};
  return success();
}

}  // namespace shell

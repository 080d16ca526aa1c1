// Values fixed when the program is built: the version (package.json) and
// addresses (config/build-settings.env, overridden by the environment of the
// front-end build). They are read from the built front end's own record, so
// the policy's hosts and the page's addresses agree.
#pragma once

#include <string>
#include <vector>

struct BuildSettings {
  std::string version;
  std::string apiOrigin;
  std::string playerHost;
  std::string playerOrigin;
  std::string liveStreamOrigin;
  std::string mediaCdnDomain;
  std::string thumbnailHost;
  std::vector<std::string> avatarHosts;
  std::string updatePubkey;
};

const BuildSettings& build_settings();

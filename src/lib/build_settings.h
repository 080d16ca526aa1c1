// Addresses fixed when the program is built (config/build-settings.env,
// overridden by the environment of the build). The front end is built from
// the same values, so the policy's hosts and the page's addresses agree.
#pragma once

#include <string>
#include <vector>

struct BuildSettings {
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

// The self-updater: reads the update feed, offers a strictly newer version,
// and installs it after its signature checks out. Synchronous: it runs on a
// worker thread, never on the main loop.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../result.h"
#include "archive.h"
#include "http.h"
#include "minisign.h"
#include "semver.h"

namespace shell::update {

// The system's name in feed addresses: "{{target}}" becomes this, and
// "{{arch}}" this machine's processor (kArch).
inline constexpr const char* kTarget = "linux";

struct UpdateOffer {
  std::string version;
  std::optional<std::string> notes;
  std::optional<std::string> date;
  std::string url;
  std::string signature;
};

struct UpdaterLimits {
  FetchLimits feed{1 << 20, std::chrono::seconds(15), std::chrono::seconds(30), 1, std::chrono::seconds(30)};
  FetchLimits archive{256u << 20, std::chrono::seconds(15), std::chrono::minutes(30), 1024, std::chrono::seconds(60)};
  UnpackLimits unpack{1u << 30, 10000};
  // What the new program has to answer its version in before it becomes
  // current: far more than it takes (0.1 s) on a loaded machine.
  std::chrono::milliseconds start{30000};
};

// What the updater knows of the program it updates.
struct RunningProgram {
  std::string name;
  std::string version;
  std::filesystem::path executable;  // resolved
};

class Updater {
 public:
  // From the configured settings, {"endpoints": [address...], "pubkey":
  // base64 of a minisign .pub file}. Without an address or a usable key
  // there is no updater, so nothing can ever be installed unsigned.
  static Result<Updater> create(const nlohmann::json& settings, RunningProgram program, UpdaterLimits limits = {},
                                PlainHttp plain_http = PlainHttp::Refused);

  // An update when the feed names a version strictly newer than the running
  // one; none when it names the same, an older or an unreadable version.
  Result<std::optional<UpdateOffer>> check() const;

  // Downloads the offer's archive, checks its signature, unpacks it beside
  // the installed versions and, once its program proves to run here (an ELF
  // of this machine that answers the offered version), makes it current.
  // Any failure leaves the installation as it was.
  Status download_and_install(const UpdateOffer& offer) const;

  const std::string& user_agent() const { return user_agent_; }

 private:
  Updater() = default;
  std::vector<std::string> endpoints_;
  PublicKey key_;
  SemVer current_;
  RunningProgram program_;
  UpdaterLimits limits_;
  PlainHttp plain_http_ = PlainHttp::Refused;
  std::string user_agent_;
};

}  // namespace shell::update

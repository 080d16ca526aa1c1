/*
 * Finds and installs updates for the running program. Updater::create turns the settings into
 * checked feed addresses, a public key and the parsed running version, and fails if one of them is
 * unusable. check asks the feeds in their configured order and turns the first valid answer into
 * an offer or into none. download_and_install takes such an offer through download, signature,
 * version, unpacking and a trial run, and switches versions only after these pass. Its steps share
 * one file descriptor, whose offset moves as they work.
 */
#include "updater.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "feed.h"
#include "installation.h"
#include "program_check.h"
#include "unique_fd.h"

namespace shell::update {
namespace {

namespace fs = std::filesystem;

// A feed address names the system ("{{target}}") and the processor
// ("{{arch}}"): a program for another processor would leave an installation
// that no longer starts.
std::string for_this_machine(std::string address) {
  for (auto [placeholder, value] : {std::pair<std::string_view, std::string_view>{"{{target}}", kTarget},
                                    std::pair<std::string_view, std::string_view>{"{{arch}}", kArch}}) {
    // The search resumes at the value just put in, which holds no placeholder itself, so the loop
    // ends; repeated placeholders are replaced too.
    for (auto at = address.find(placeholder); at != std::string::npos; at = address.find(placeholder, at)) {
      address.replace(at, placeholder.size(), value);
    }
  }
  return address;
}

// write may take fewer bytes than asked or be interrupted by a signal, so it is repeated until the
// whole piece is in the file.
Status write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t wrote = write(fd, data.data(), data.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return Error{std::string("cannot write the download: ") + std::strerror(errno)};
    data.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return success();
}

// The release tooling signs "version:<version>" into the trusted comment,
// so an old archive cannot be offered under a newer version's name.
bool names_version(const std::string& comment, const std::string& version) {
  // Whole words are compared: for version 1.2.0 the word "version:1.2.0-rc" does not match.
  std::istringstream words(comment);
  std::string word;
  while (words >> word)
    if (word == "version:" + version) return true;
  return false;
}

// A program for another processor, or one that does not start, would leave
// an installation that no longer starts.
Status runs_here(const fs::path& program, const std::string& version, std::chrono::milliseconds limit) {
  std::ifstream file(program, std::ios::binary);
  std::string header(64, '\0');
  file.read(header.data(), static_cast<std::streamsize>(header.size()));
  // A file shorter than 64 bytes leaves a shorter header, and one that cannot be opened an empty
  // one, instead of zeros that were never read.
  header.resize(static_cast<std::size_t>(file.gcount()));
  if (auto machine = runs_on_this_machine(header); !machine) return machine;
  return answers_version(program, version, limit);
}

// lstat does not follow links, so a symbolic link in the archive does not count as the program,
// even when it leads to one.
bool is_program(const fs::path& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR);
}

}  // namespace

Result<Updater> Updater::create(const nlohmann::json& settings, RunningProgram program, UpdaterLimits limits,
                                PlainHttp plain_http) {
  Updater updater;
  if (settings.is_object() && settings.contains("endpoints") && settings["endpoints"].is_array()) {
    for (const auto& endpoint : settings["endpoints"]) {
      if (!endpoint.is_string()) return Error{"an update feed address is not a text"};
      // Placeholders are filled in before the check, so the address checked is the one fetched
      // later. One bad address fails the whole configuration.
      auto address = for_this_machine(endpoint.get<std::string>());
      if (auto allowed = fetch_allowed(address, plain_http); !allowed) return Error{"update feed: " + allowed.error()};
      updater.endpoints_.push_back(std::move(address));
    }
  }
  if (updater.endpoints_.empty()) return Error{"no update feed is configured"};

  std::string pubkey;
  if (settings.contains("pubkey") && settings["pubkey"].is_string()) pubkey = settings["pubkey"].get<std::string>();
  if (pubkey.empty()) return Error{"no public key is configured for updates"};
  auto key = parse_public_key_base64(pubkey);
  if (!key) return Error{"the configured public key for updates cannot be read: " + key.error()};
  updater.key_ = key.value();

  auto current = parse_semver(program.version);
  if (!current) return Error{"the running version \"" + program.version + "\" is not a semantic version"};
  updater.current_ = *current;
  updater.user_agent_ = program.name + "/" + program.version + " (" + kTarget + "; updater)";
  updater.program_ = std::move(program);
  updater.limits_ = limits;
  updater.plain_http_ = plain_http;
  return updater;
}

// Goes on to the next address only when a feed cannot be read or is not valid. The first valid
// feed decides, even when it offers no update. If every address fails, the error is that of the
// last one.
Result<std::optional<UpdateOffer>> Updater::check() const {
  std::string failure;
  for (const auto& address : endpoints_) {
    auto text = fetch_text(address, limits_.feed, plain_http_, user_agent_);
    if (!text) {
      failure = "cannot read the update feed " + text.error();
      continue;
    }
    auto entry = read_feed(text.value());
    // An archive address that may not be fetched makes the feed invalid here, so the next one gets
    // its turn, instead of failing at installation.
    if (entry) {
      if (auto allowed = fetch_allowed(entry.value().url, plain_http_); !allowed) {
        entry = Error{"\"url\": " + allowed.error()};
      }
    }
    if (!entry) {
      failure = "the update feed " + address + " is not valid: " + entry.error();
      continue;
    }
    auto offered = parse_semver(entry.value().version);
    // With 1.2.0 running, 1.2.0, 1.2.0-rc.1 and 1.2.0+b2 give no offer; 1.2.1 does.
    if (!offered || compare(*offered, current_) <= 0) return std::optional<UpdateOffer>{};
    auto& feed = entry.value();
    return std::optional<UpdateOffer>{UpdateOffer{std::move(feed.version), std::move(feed.notes),
                                                  std::move(feed.pub_date), std::move(feed.url),
                                                  std::move(feed.signature)}};
  }
  return Error{failure};
}

// The order matters: the archive is unpacked only once its signature and version have passed, and
// the installation is switched only once the unpacked program has answered. The lock is taken
// before the download file is opened and stays in scope until the method returns.
Status Updater::download_and_install(const UpdateOffer& offer) const {
  auto installation = find_installation(program_.executable);
  if (!installation) return Error{installation.error()};
  auto signature = parse_signature(offer.signature);
  if (!signature) return Error{"the update's signature cannot be read: " + signature.error()};
  auto lock = lock_installation(installation.value());
  if (!lock) return Error{lock.error()};

  auto file = open_download_file(installation.value());
  if (!file) return Error{file.error()};
  int fd = file.value().get();
  auto downloaded = fetch(offer.url, limits_.archive, plain_http_, user_agent_,
                          [fd](std::string_view piece) { return write_all(fd, piece); });
  if (!downloaded) return Error{"cannot download " + downloaded.error()};

  if (auto verified = verify_file(key_, signature.value(), fd); !verified) {
    return Error{"the signature does not verify: " + verified.error()};
  }
  if (!names_version(signature.value().trusted_comment, offer.version)) {
    return Error{"the signature is not for version " + offer.version};
  }

  auto folder = new_version_folder(installation.value(), offer.version);
  if (!folder) return Error{folder.error()};
  // From here on a failure must also remove the new folder. A failed removal is ignored so that
  // the first reason is the one reported.
  auto discard = [&](std::string reason) -> Status {
    std::error_code ignored;
    fs::remove_all(folder.value(), ignored);
    return Error{std::move(reason)};
  };
  // Download and verification used the same descriptor, so its offset need not be at the start,
  // where unpacking has to begin.
  if (lseek(fd, 0, SEEK_SET) != 0) return discard(std::string("cannot read the download: ") + std::strerror(errno));
  if (auto unpacked = unpack_tar_gz(fd, folder.value(), limits_.unpack); !unpacked) {
    return discard("cannot unpack the update: " + unpacked.error());
  }
  fs::path program = folder.value() / installation.value().program;
  if (!is_program(program)) return discard("the update holds no program \"" + installation.value().program + "\"");
  if (auto runs = runs_here(program, offer.version, limits_.start); !runs) {
    return discard("the update's program cannot run here: " + runs.error());
  }
  if (auto current = make_current(installation.value(), folder.value()); !current) return discard(current.error());
  // Comes last, since until make_current succeeds the old version is still the one in use.
  remove_other_versions(installation.value());
  return success();
}

}  // namespace shell::update

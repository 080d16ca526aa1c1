/*
 * Works on the folder layout that holds the installed versions: finds it from the running program,
 * locks it, supplies a download file and an empty version folder inside it, and switches the
 * `current` link. The functions share no state but the Installation passed in and the folder
 * itself. None of them takes the lock on its own, so a caller holds the result of
 * lock_installation across the steps that change something. Old versions are removed separately,
 * after the switch.
 */
#include "installation.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

namespace shell::update {
namespace {

namespace fs = std::filesystem;

std::string in_quotes(const fs::path& path) { return "\"" + path.string() + "\""; }
std::string system_error() { return std::strerror(errno); }

std::string random_suffix() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::string suffix;
  // sizeof counts the terminating zero, hence the minus one: 36 characters to choose from.
  for (int i = 0; i < 8; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
  return suffix;
}

// Flushes as far as it can: a path that cannot be opened or synced is passed over without an
// error.
void sync_path(const fs::path& path, int flags) {
  UniqueFd fd(open(path.c_str(), flags | O_CLOEXEC));
  if (fd) (void)fsync(fd.get());
}

// Every file and folder of the new version reaches the disk before the link
// names it, so a crash cannot leave `current` pointing at half a version.
void sync_tree(const fs::path& folder) {
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    // Opening a link would follow it and flush its target, which may lie outside the folder.
    if (it->is_symlink(error)) continue;
    sync_path(it->path(), it->is_directory(error) ? O_RDONLY | O_DIRECTORY : O_RDONLY);
  }
  // The iterator does not yield the folder itself, whose own entries need flushing too.
  sync_path(folder, O_RDONLY | O_DIRECTORY);
}

}  // namespace

Result<Installation> find_installation(const fs::path& executable) {
  fs::path running = executable.parent_path();
  fs::path versions = running.parent_path();
  // symlink_status looks at `current` itself rather than at what it points to. For
  // /opt/app/versions/a/prog, the running folder is /opt/app/versions/a and the root /opt/app.
  if (versions.filename() != "versions" || !fs::is_symlink(fs::symlink_status(versions.parent_path() / "current"))) {
    return Error{"the program " + in_quotes(executable) + " is not installed in a folder that can be updated"};
  }
  return Installation{versions.parent_path(), running, executable.filename().string()};
}

Result<UniqueFd> lock_installation(const Installation& installation) {
  fs::path path = installation.root / ".lock";
  // flock belongs to this open file, so a second open is refused even within one process, and
  // closing the descriptor releases it. O_CLOEXEC keeps a started program from holding the lock
  // on. The file itself stays behind.
  UniqueFd fd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (!fd) return Error{"cannot lock " + in_quotes(path) + ": " + system_error()};
  if (flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return Error{"another update of this installation is running"};
    return Error{"cannot lock " + in_quotes(path) + ": " + system_error()};
  }
  return fd;
}

Result<UniqueFd> open_download_file(const Installation& installation) {
  UniqueFd fd(open(installation.root.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (fd) return fd;
  // File systems without unnamed files: a named one, unlinked at once.
  std::string name = (installation.root / ".download-XXXXXX").string();
  fd = UniqueFd(mkostemp(name.data(), O_CLOEXEC));
  if (!fd) return Error{"cannot create a file in " + in_quotes(installation.root) + ": " + system_error()};
  // The open descriptor keeps the data usable; the space is freed once it is closed, even after a
  // crash.
  unlink(name.c_str());
  return fd;
}

Result<fs::path> new_version_folder(const Installation& installation, std::string_view version) {
  // The name is only for people reading the folder; keep it tame.
  std::string label(version.substr(0, 64));
  // Replacing the slash keeps the label a single path component: 1.2.0+a/b becomes 1.2.0_a_b.
  std::replace_if(
      label.begin(), label.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '.'; }, '_');
  std::error_code error;
  // The error is not looked at because mkdtemp then fails and reports it.
  fs::create_directories(installation.root / "versions", error);
  std::string name = (installation.root / "versions" / (label + "-XXXXXX")).string();
  if (!mkdtemp(name.data())) {
    return Error{"cannot create a folder in " + in_quotes(installation.root / "versions") + ": " + system_error()};
  }
  return fs::path(name);
}

Status make_current(const Installation& installation, const fs::path& version_folder) {
  sync_tree(version_folder);
  // Only the folder's name is used, so it must lie directly in `versions`. The relative target
  // keeps the link valid when the whole installation is moved.
  fs::path target = fs::path("versions") / version_folder.filename();
  fs::path link;
  for (int attempt = 0;; ++attempt) {
    link = installation.root / (".current-" + random_suffix());
    if (symlink(target.c_str(), link.c_str()) == 0) break;
    // Only a name already taken is worth another try, up to eleven in all.
    if (errno != EEXIST || attempt == 10)
      return Error{"cannot create a link in " + in_quotes(installation.root) + ": " + system_error()};
  }
  // symlink cannot overwrite an existing name but rename can, in one step, so `current` exists
  // throughout.
  if (rename(link.c_str(), installation.current_link().c_str()) != 0) {
    // Taken before unlink, which may change errno.
    std::string reason = system_error();
    unlink(link.c_str());
    return Error{"cannot replace " + in_quotes(installation.current_link()) + ": " + reason};
  }
  // The rename is an entry in the root folder, so that folder is flushed as well.
  sync_path(installation.root, O_RDONLY | O_DIRECTORY);
  return success();
}

void remove_other_versions(const Installation& installation) {
  std::error_code error;
  fs::path current = fs::read_symlink(installation.current_link(), error).filename();
  // Collected first, because removing entries during the walk could upset the iterator.
  std::vector<fs::path> others;
  for (const auto& entry : fs::directory_iterator(installation.root / "versions", error)) {
    auto name = entry.path().filename();
    // The running version may no longer be current after an update, yet its process may still need
    // its files.
    if (name != current && name != installation.running.filename()) others.push_back(entry.path());
  }
  for (const auto& path : others) fs::remove_all(path, error);
}

}  // namespace shell::update

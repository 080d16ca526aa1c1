// The installed layout that updates work on:
//
//   <folder>/current -> versions/<id>     the version that starts
//   <folder>/versions/<id>/<program>      one folder per installed version
//
// A new version is unpacked into a new folder beside the others and becomes
// current when a new link replaces `current` by a rename, which is atomic:
// until then, and whenever a step fails, the old version stays current and
// whole. The program is started as <folder>/current/<program>.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "../result.h"
#include "unique_fd.h"

namespace shell::update {

struct Installation {
  std::filesystem::path root;
  std::filesystem::path running;  // the version folder this process runs from
  std::string program;            // the program's file name

  std::filesystem::path current_link() const { return root / "current"; }
  std::filesystem::path launch_path() const { return current_link() / program; }
};

// The installation that the program at `executable` (a resolved path) runs
// from, or an error saying it runs from none.
Result<Installation> find_installation(const std::filesystem::path& executable);

// The right to change the installation, held until it goes; a second
// updater, in this process or another, is refused meanwhile.
Result<UniqueFd> lock_installation(const Installation& installation);

// An unlinked file in the installation's folder for a download.
Result<UniqueFd> open_download_file(const Installation& installation);

// A new, empty folder for `version` beside the installed versions.
Result<std::filesystem::path> new_version_folder(const Installation& installation, std::string_view version);

// Makes `version_folder` current: its files are flushed to disk, then the
// link is replaced in one rename.
Status make_current(const Installation& installation, const std::filesystem::path& version_folder);

// Removes every version folder but the current one and the running one.
void remove_other_versions(const Installation& installation);

}  // namespace shell::update

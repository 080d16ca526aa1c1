/*
 * Streams a tar archive through libarchive from a descriptor to disk, vetting each entry's header
 * before any of that entry is written. Names are reduced to clean relative parts, hard links,
 * symbolic links and other types get their own test, and entry count and declared size go into
 * running totals. The entry is then given an absolute path and limited permissions and copied
 * block by block. A last walk over the finished tree resolves the links on disk, which the text
 * checks cannot do. The first failure ends the unpacking and leaves what was written.
 */
#include "archive.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace shell::update {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxName = 4096;

using Reader = std::unique_ptr<struct archive, decltype(&archive_read_free)>;
using Writer = std::unique_ptr<struct archive, decltype(&archive_write_free)>;

std::string in_quotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::vector<std::string> components(std::string_view path) {
  std::vector<std::string> parts;
  while (!path.empty()) {
    auto end = path.find('/');
    auto part = path.substr(0, end);
    // Turns "./a//b/" into "a" and "b"; ".." is kept, because each caller treats it differently.
    if (!part.empty() && part != ".") parts.emplace_back(part);
    if (end == std::string_view::npos) break;
    path.remove_prefix(end + 1);
  }
  return parts;
}

// A name inside the folder, with "." and empty parts dropped; empty for the
// folder itself.
Result<fs::path> relative_name(std::string_view name) {
  if (name.empty()) return Error{"an entry has no name"};
  if (name.size() > kMaxName) return Error{"an entry's name is too long"};
  if (name.front() == '/') return Error{"entry " + in_quotes(name) + " has an absolute name"};
  fs::path relative;
  for (const auto& part : components(name)) {
    if (part == "..") return Error{"entry " + in_quotes(name) + " names a parent folder"};
    // Appending an absolute path would discard the earlier parts, but a component holds no "/", so
    // this only extends the name.
    relative /= part;
  }
  return relative;
}

// A symbolic link's target, read from where the link lies, must stay in the
// folder.
Status link_stays_inside(const fs::path& link, std::string_view target) {
  auto refuse = [&] { return Error{"link " + in_quotes(link.string()) + " leads out of the folder"}; };
  if (target.empty() || target.size() > kMaxName || target.front() == '/') return refuse();
  // The folder reached so far, as parts below the root. For a link "a/l" it starts as "a": target
  // "../b" ends at "b", while "../../b" finds nothing left to pop and is refused.
  std::vector<std::string> at;
  for (const auto& part : link.parent_path()) at.push_back(part.string());
  for (const auto& part : components(target)) {
    if (part != "..") {
      at.push_back(part);
    } else if (at.empty()) {
      return refuse();
    } else {
      at.pop_back();
    }
  }
  return success();
}

bool inside(const fs::path& root, const fs::path& path) {
  // Compares whole components, so "/tmp/u" contains "/tmp/u/x" but not "/tmp/ux", which a string
  // prefix test would accept.
  auto [root_end, _] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return root_end == root.end();
}

// Links may chain (a link through another link): once everything is
// written, every link must still resolve inside the folder.
Status links_resolve_inside(const fs::path& root) {
  std::error_code error;
  // The iterator does not follow links to folders by default, so the walk stays in the tree and
  // cannot loop through a link.
  for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    if (!it->is_symlink(error)) continue;
    // Catches what the text check accepts: with "a/l" pointing to "..", a link "a/m" to "l/.."
    // reads as "a" but resolves to the root's parent.
    auto resolved = fs::weakly_canonical(it->path(), error);
    if (error || !inside(root, resolved)) {
      return Error{"link " + in_quotes(it->path().lexically_relative(root).string()) + " leads out of the folder"};
    }
  }
  if (error) return Error{"cannot read the unpacked folder: " + error.message()};
  return success();
}

}  // namespace

Status unpack_tar_gz(int fd, const fs::path& into_given, const UnpackLimits& limits) {
  std::error_code error;
  // The folder's own path holds no links, so the secure-symlink check below
  // concerns only what the archive makes.
  fs::path into = fs::canonical(into_given, error);
  if (error) return Error{"cannot use " + in_quotes(into_given.string()) + ": " + error.message()};

  Reader reader(archive_read_new(), archive_read_free);
  archive_read_support_filter_gzip(reader.get());
  archive_read_support_format_tar(reader.get());
  if (archive_read_open_fd(reader.get(), fd, 1 << 16) != ARCHIVE_OK) {
    return Error{std::string("the archive cannot be read: ") + archive_error_string(reader.get())};
  }
  Writer writer(archive_write_disk_new(), archive_write_free);
  // These options make libarchive itself refuse to write through symbolic links, to accept ".." in
  // a path or to replace existing files, besides the checks made here.
  archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_PERM |
                                                   ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                   ARCHIVE_EXTRACT_NO_OVERWRITE);
  auto write_failed = [&] { return Error{std::string("cannot unpack: ") + archive_error_string(writer.get())}; };

  std::uint64_t entries = 0, bytes = 0;
  // Holds cleaned names, so "a//b" and "./a/b" count as the same entry.
  std::set<fs::path> names;
  for (;;) {
    archive_entry* entry = nullptr;
    int read = archive_read_next_header(reader.get(), &entry);
    if (read == ARCHIVE_EOF) break;
    if (read != ARCHIVE_OK) {
      return Error{std::string("the archive cannot be read: ") + archive_error_string(reader.get())};
    }
    // libarchive also reads a tar without compression, so enabling gzip alone does not require it.
    if (archive_filter_code(reader.get(), 0) != ARCHIVE_FILTER_GZIP) return Error{"the archive is not gzip-compressed"};
    if (++entries > limits.max_entries) {
      return Error{"the archive holds more than " + std::to_string(limits.max_entries) + " entries"};
    }
    const char* pathname = archive_entry_pathname(entry);
    const std::string raw_name = pathname ? pathname : "";
    auto name = relative_name(raw_name);
    if (!name) return Error{name.error()};
    if (name.value().empty()) continue;  // the folder itself
    // A later entry must not replace an earlier one (a file by a link, say).
    if (!names.insert(name.value()).second) return Error{"entry " + in_quotes(raw_name) + " is given twice"};

    auto type = archive_entry_filetype(entry);
    // A hard link names its target from the archive's root, not from the link's own folder, so it
    // is checked like an entry name.
    if (const char* hardlink = archive_entry_hardlink(entry)) {
      auto target = relative_name(hardlink);
      if (!target || target.value().empty()) return Error{"link " + in_quotes(raw_name) + " leads out of the folder"};
      // Only to a file already unpacked, reached without passing a link.
      fs::path target_path = into / target.value();
      // The path equals its canonical form only if no part of it is a link. A missing target gives
      // an empty path and is refused too.
      if (fs::canonical(target_path, error) != target_path || !fs::is_regular_file(fs::symlink_status(target_path))) {
        return Error{"link " + in_quotes(raw_name) + " leads out of the folder"};
      }
      // Made absolute, since a relative target would be looked up from the process's working
      // folder.
      archive_entry_set_hardlink(entry, target_path.c_str());
    } else if (type == AE_IFLNK) {
      const char* target = archive_entry_symlink(entry);
      if (auto stays = link_stays_inside(name.value(), target ? target : ""); !stays) return stays;
    } else if (type != AE_IFREG && type != AE_IFDIR) {
      return Error{"entry " + in_quotes(raw_name) + " is not a file, a folder or a link"};
    }
    if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0) {
      // Declared sizes are added before the entry is written, so the one that passes the limit
      // puts no data on disk.
      bytes += static_cast<std::uint64_t>(archive_entry_size(entry));
    }
    if (bytes > limits.max_bytes) {
      return Error{"the archive unpacks to more than " + std::to_string(limits.max_bytes) + " bytes"};
    }
    // Never set-id bits, never writable by others; always usable by us.
    auto perm = archive_entry_perm(entry) & 0755;
    // A file marked 04777 becomes 0755 and one marked 0444 becomes 0644; a folder marked 0555
    // becomes 0755, so that entries can still be created in it.
    archive_entry_set_perm(entry, perm | (type == AE_IFDIR ? 0700 : 0600));
    archive_entry_set_pathname(entry, (into / name.value()).c_str());

    if (archive_write_header(writer.get(), entry) != ARCHIVE_OK) return write_failed();
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    std::uint64_t written = 0;
    for (;;) {
      int got = archive_read_data_block(reader.get(), &block, &size, &offset);
      if (got == ARCHIVE_EOF) break;
      if (got != ARCHIVE_OK) {
        return Error{std::string("the archive cannot be read: ") + archive_error_string(reader.get())};
      }
      // The header's size bounds the data; this holds even if it lied.
      written += size;
      // An entry that declares no size counts as 0, so its first byte of data is refused.
      if (written > static_cast<std::uint64_t>(std::max<la_int64_t>(archive_entry_size(entry), 0))) {
        return Error{"entry " + in_quotes(raw_name) + " holds more data than it declares"};
      }
      if (archive_write_data_block(writer.get(), block, size, offset) != ARCHIVE_OK) return write_failed();
    }
    if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK) return write_failed();
  }
  // libarchive puts off some folder attributes, such as times, until the close, so it must succeed
  // before the tree counts as finished.
  if (archive_write_close(writer.get()) != ARCHIVE_OK) return write_failed();
  return links_resolve_inside(into);
}

}  // namespace shell::update

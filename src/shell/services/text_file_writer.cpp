#include "text_file_writer.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "../gobject_ref.h"

namespace shell {
namespace {

Error failure(const std::string& path, int error) {
  return Error{"Could not write \"" + path + "\": " + g_strerror(error)};
}

// The temporary file: closed and removed unless it took the target's name.
class TempFile {
 public:
  explicit TempFile(std::string path_template) : path_(std::move(path_template)) {
    fd_ = mkostemp(path_.data(), O_CLOEXEC);
    created_ = fd_ >= 0;
  }
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (created_ && !renamed_) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // Closes the file; false (with errno set) when its last writes failed.
  bool close() {
    int result = ::close(fd_);
    fd_ = -1;
    return result == 0;
  }
  void renamed() { renamed_ = true; }

 private:
  std::string path_;
  int fd_ = -1;
  bool created_ = false;
  bool renamed_ = false;
};

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The start of the target's name, cut between characters, so that a left
// temporary file (after a crash) says what it was for.
std::string temp_prefix(const std::string& name) {
  std::size_t cut = std::min<std::size_t>(name.size(), 64);
  while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

}  // namespace

Status write_text_file(const std::string& path, std::string_view text) {
  if (text.size() > kMaxTextFileBytes) return Error{"The text is too large to write: more than 16 MiB"};
  if (!g_utf8_validate_len(text.data(), text.size(), nullptr)) return Error{"The text to write is not UTF-8 text"};
  if (path.find('\0') != std::string::npos || !g_path_is_absolute(path.c_str()))
    return Error{"Could not write \"" + path + "\": not an absolute path"};

  mode_t mode = 0600;
  struct stat existing {};
  if (::lstat(path.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) return failure(path, EISDIR);
    // Overwriting a file needs leave to write it, as writing in place would.
    if (S_ISREG(existing.st_mode)) {
      if (::access(path.c_str(), W_OK) != 0) return failure(path, errno);
      mode = existing.st_mode & 0777;
    }
  } else if (errno != ENOENT) {
    return failure(path, errno);
  }

  GCharPtr folder(g_path_get_dirname(path.c_str()));
  GCharPtr name(g_path_get_basename(path.c_str()));
  TempFile temp(std::string(folder.get()) + "/." + temp_prefix(name.get()) + ".XXXXXX");
  if (temp.fd() < 0) return failure(path, errno);
  if (!write_all(temp.fd(), text) || ::fchmod(temp.fd(), mode) != 0 || ::fsync(temp.fd()) != 0 || !temp.close())
    return failure(path, errno);
  if (::rename(temp.path().c_str(), path.c_str()) != 0) return failure(path, errno);
  temp.renamed();

  // The new name is on the disk only once the folder is; the file is
  // already complete either way, so a failure here changes nothing.
  int dir = ::open(folder.get(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return success();
}

}  // namespace shell

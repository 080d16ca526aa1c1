// What the updater's tests share: throw-away folders, real minisign keys and
// signatures, archives made with libarchive, and a loopback HTTP server.
#pragma once

#include <archive.h>
#include <archive_entry.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace update_test {

namespace fs = std::filesystem;

// Owns one folder from construction to destruction. It can't be copied, because the first copy
// destroyed would remove the folder under the other.
class TempDir {
 public:
  TempDir() {
    std::string name = (fs::temp_directory_path() / "orvello-update-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a buffer it may change. canonical
    // resolves symbolic links, so these paths match ones the tested code has resolved.
    path_ = fs::canonical(mkdtemp(name.data()));
  }
  ~TempDir() {
    // With an error code, a failed removal is passed over instead of throwing out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// Replaces an existing file. The stream is a temporary that closes at the end of its statement, so
// the bytes can be read back at once.
inline void write_file(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string.
inline std::string read_file(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs a program and fails the test unless it ends with 0.
inline void run(std::vector<std::string> argv) {
  // The pointers refer to the strings in argv, which was taken by value and lives until the call
  // has ended; the null marks the end of the list.
  std::vector<char*> args;
  for (auto& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  gint status = 0;
  gchar* error_text = nullptr;
  GError* error = nullptr;
  gboolean ran = g_spawn_sync(nullptr, args.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                              &error_text, &status, &error);
  // A program that could not be started sets error; one that ran and failed explains itself on its
  // standard error. The text is copied before both are freed.
  std::string problem = error ? error->message : (error_text ? error_text : "");
  g_free(error_text);
  if (error) g_error_free(error);
  // ASSERT_TRUE returns from the function it stands in, which is why run answers nothing.
  ASSERT_TRUE(ran && g_spawn_check_wait_status(status, nullptr)) << argv[0] << ": " << problem;
}

// A minisign key pair made by Debian's minisign, without a password.
struct KeyPair {
  fs::path public_file, secret_file;
  std::string public_text() const { return read_file(public_file); }
  // Encodes the whole public key file, comment line included, which is the form the updater's
  // settings take.
  std::string public_base64() const {
    std::string text = public_text();
    gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(text.data()), text.size());
    std::string out(encoded);
    g_free(encoded);
    return out;
  }
};

inline KeyPair make_key_pair(const fs::path& folder, const std::string& name) {
  KeyPair pair{folder / (name + ".pub"), folder / (name + ".key")};
  // -W leaves out the password, so minisign doesn't stop to ask for one, and -f replaces key files
  // that already exist.
  run({"minisign", "-G", "-W", "-f", "-p", pair.public_file.string(), "-s", pair.secret_file.string()});
  return pair;
}

// Signs `file` with minisign and answers the .minisig text.
inline std::string sign(const KeyPair& key, const fs::path& file, const std::string& trusted_comment,
                        bool legacy = false) {
  // The signature lies beside the file: release.tar.gz gets release.tar.gz.minisig.
  fs::path signature = file.string() + ".minisig";
  // The text after -t becomes the trusted comment, which the signature covers too, so it cannot be
  // changed afterwards without notice.
  std::vector<std::string> argv{"minisign", "-S",           "-s", key.secret_file.string(),
                                "-m",       file.string(),  "-x", signature.string(),
                                "-t",       trusted_comment};
  // -l asks for the older form, which signs the file itself and not a hash of it.
  if (legacy) argv.push_back("-l");
  run(argv);
  return read_file(signature);
}

// One entry of an archive made for a test.
struct Entry {
  std::string name;
  // The defaults let a plain file be written as just its name, type and contents.
  mode_t type = AE_IFREG;
  std::string data = {};      // a file's contents
  std::string link = {};      // a symbolic link's target
  std::string hardlink = {};  // for a hard link: the file it names
  mode_t perm = 0644;
};

// A tar archive of `entries`, gzip-compressed unless `gzip` is false.
inline std::string make_archive(const std::vector<Entry>& entries, bool gzip = true) {
  struct archive* writer = archive_write_new();
  archive_write_set_format_pax_restricted(writer);
  if (gzip) archive_write_add_filter_gzip(writer);
  // The finished archive has to fit into these 16 MiB; libarchive keeps the number of bytes
  // written in used.
  std::vector<char> buffer(16 << 20);
  size_t used = 0;
  archive_write_open_memory(writer, buffer.data(), buffer.size(), &used);
  for (const auto& item : entries) {
    archive_entry* entry = archive_entry_new();
    // The name is stored as given, so a test can make an entry such as "../escape".
    archive_entry_set_pathname(entry, item.name.c_str());
    archive_entry_set_filetype(entry, item.type);
    archive_entry_set_perm(entry, item.perm);
    if (!item.link.empty()) archive_entry_set_symlink(entry, item.link.c_str());
    if (!item.hardlink.empty()) archive_entry_set_hardlink(entry, item.hardlink.c_str());
    if (item.type == AE_IFCHR) archive_entry_set_rdev(entry, makedev(1, 3));
    // The tar header carries the size, so it is set before the header is written; entries without
    // data get 0.
    archive_entry_set_size(entry, static_cast<la_int64_t>(item.data.size()));
    archive_write_header(writer, entry);
    if (!item.data.empty()) archive_write_data(writer, item.data.data(), item.data.size());
    archive_entry_free(entry);
  }
  // Closing writes out what is still buffered and the end of the archive, so used is complete only
  // after it.
  archive_write_close(writer);
  archive_write_free(writer);
  return std::string(buffer.data(), used);
}

// A loopback HTTP server: answers each request with what `respond` returns
// for its path. "hang" keeps the connection open without an answer;
// "cut" sends the headers and half of the body, then closes; "endless"
// sends the body over and over until the client goes away.
struct Answer {
  int status = 200;
  std::string body;
  std::map<std::string, std::string> headers = {};
  enum class How { Whole, Hang, Cut, NoLength, Endless } how = How::Whole;
};

// One thread takes a connection, answers one request and goes on to the next. respond runs on that
// thread, so whatever it shares with the test needs a lock.
class LoopbackServer {
 public:
  using Respond = std::function<Answer(const std::string& path)>;

  explicit LoopbackServer(Respond respond) : respond_(std::move(respond)) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is left at 0, so the kernel picks a free one; getsockname then tells which, for
    // url().
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 16);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // A byte written to this pipe wakes the thread out of poll when the server is destroyed.
    if (pipe2(stop_, O_CLOEXEC) != 0) std::abort();
    // Started last, when the socket is listening and the port is known, so url() can be used as
    // soon as the constructor returns.
    thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackServer() {
    (void)write(stop_[1], "x", 1);
    // The thread must have ended before the descriptors it uses are closed.
    thread_.join();
    for (int fd : held_) close(fd);
    close(listener_);
    close(stop_[0]);
    close(stop_[1]);
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::vector<std::string> user_agents() const {
    std::lock_guard lock(mutex_);
    return user_agents_;
  }
  // The body bytes sent for endless answers so far.
  std::size_t endless_bytes() const { return endless_bytes_; }

 private:
  void serve() {
    for (;;) {
      pollfd fds[] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) continue;
      // Looked at before the listener, so a stop wins over a client that is still waiting.
      if (fds[1].revents) return;
      int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) handle(client);
    }
  }

  void handle(int client) {
    std::string request;
    char chunk[4096];
    // Headers may arrive in several pieces; the blank line ends them. A request body is not waited
    // for.
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t got = read(client, chunk, sizeof chunk);
      if (got <= 0) {
        close(client);
        return;
      }
      request.append(chunk, static_cast<size_t>(got));
    }
    std::istringstream lines(request);
    std::string method, path, line;
    lines >> method >> path;
    while (std::getline(lines, line)) {
      if (line.rfind("User-Agent: ", 0) == 0) {
        std::lock_guard lock(mutex_);
        // The prefix is 12 characters long and getline leaves the "\r" at the end, hence 13.
        // "User-Agent: ab\r" has 15, so 2 are kept: "ab".
        user_agents_.push_back(line.substr(12, line.size() - 13));
      }
    }
    Answer answer = respond_(path);
    if (answer.how == Answer::How::Hang) {
      // Kept open until the destructor closes it, so the client sees neither an answer nor an end.
      held_.push_back(client);
      return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\nConnection: close\r\n";
    for (const auto& [name, value] : answer.headers) head += name + ": " + value + "\r\n";
    if (answer.how == Answer::How::Endless) {
      // Sent without a length, so the client can't tell from the headers how much will come.
      send_all(client, head + "\r\n");
      while (send_all(client, answer.body)) endless_bytes_ += answer.body.size();
      close(client);
      return;
    }
    // A cut answer still announces its full length: for 10 bytes it says 10 and sends 5, which
    // lets the client notice. NoLength leaves the closing of the connection to mark the end.
    if (answer.how != Answer::How::NoLength) head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    std::string body = answer.how == Answer::How::Cut ? answer.body.substr(0, answer.body.size() / 2) : answer.body;
    send_all(client, head + "\r\n" + body);
    close(client);
  }

  static bool send_all(int fd, const std::string& data) {
    for (size_t at = 0; at < data.size();) {
      // send may take only part of the data, so the loop goes on from there. MSG_NOSIGNAL turns a
      // closed connection into an error instead of a SIGPIPE that would end the test program.
      ssize_t sent = send(fd, data.data() + at, data.size() - at, MSG_NOSIGNAL);
      if (sent <= 0) return false;
      at += static_cast<size_t>(sent);
    }
    return true;
  }

  Respond respond_;
  int listener_ = -1;
  int stop_[2] = {-1, -1};
  int port_ = 0;
  std::thread thread_;
  std::vector<int> held_;
  mutable std::mutex mutex_;
  std::vector<std::string> user_agents_;
  // Atomic because the server's thread adds to it while the test's thread may read it.
  std::atomic<std::size_t> endless_bytes_ = 0;
};

}  // namespace update_test

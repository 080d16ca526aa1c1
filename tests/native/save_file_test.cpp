// The display-free half of saving a file for a page: the proposed name and
// filters, the one-shot write grant, and the replace-by-rename writer.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "shell/services/save_dialog_request.h"
#include "shell/services/save_grants.h"
#include "shell/services/text_file_writer.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class Folder {
 public:
  Folder() : path_(fs::temp_directory_path() / ("save-file-test-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directory(path_);
  }
  ~Folder() { fs::remove_all(path_); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(path_)) found.insert(entry.path().filename().string());
    return found;
  }

 private:
  fs::path path_;
};

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void put(const std::string& path, const std::string& text, mode_t mode) {
  std::ofstream(path, std::ios::binary) << text;
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

mode_t mode_of(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const std::string kBackup = "{\n  \"kind\": \"backup\",\n  \"title\": \"Вечірнє служіння — 7 ✓\"\n}\n";

}  // namespace

TEST(ProposedFileName, OnlyAPlainVisibleNameIsProposed) {
  using namespace std::string_literals;
  for (const std::string& name : {"orvello-library-2025-01-31.json"s, "бекап бібліотеки.json"s, "a..b.json"s,
                                  "back\\slash.json"s, std::string(255, 'a')}) {
    EXPECT_TRUE(shell::is_plain_file_name(name)) << testing::PrintToString(name);
  }
  for (const std::string& name :
       {""s, "."s, ".."s, ".profile"s, "../backup.json"s, "folder/backup.json"s, "/etc/passwd"s, "backup/"s,
        "bell\a.json"s, "tab\t.json"s, "line\n.json"s, "del\x7f.json"s, "nul\0.json"s, "c1\xc2\x85.json"s,
        "spoof\u202Enosj.exe"s, "para\u2029.json"s, "\xff\xfe.json"s, std::string(256, 'a')}) {
    EXPECT_FALSE(shell::is_plain_file_name(name)) << testing::PrintToString(name);
  }
}

TEST(SaveDialogRequest, ReadsTheNameAndFiltersOrNamesTheProblem) {
  auto read = shell::read_save_dialog_request({{"title", "Резервна копія бібліотеки"},
                                               {"defaultPath", "orvello-library-2025-01-31.json"},
                                               {"filters", {{{"name", "JSON"}, {"extensions", {"json"}}}}}});
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value().title, "Резервна копія бібліотеки");
  EXPECT_EQ(read.value().default_name, "orvello-library-2025-01-31.json");
  ASSERT_EQ(read.value().filters.size(), 1u);
  EXPECT_EQ(read.value().filters[0].name, "JSON");
  EXPECT_EQ(read.value().filters[0].extensions, std::vector<std::string>{"json"});

  auto bare = shell::read_save_dialog_request({{"defaultPath", nullptr}, {"title", nullptr}});
  ASSERT_TRUE(bare) << bare.error();
  EXPECT_FALSE(bare.value().title);
  EXPECT_FALSE(bare.value().default_name);
  EXPECT_TRUE(bare.value().filters.empty());

  struct Case {
    json args;
    const char* error;
  };
  const json none = json::array();
  json seventeen = json::array();
  for (int i = 0; i < 17; ++i) seventeen.push_back({{"name", "JSON"}, {"extensions", {"json"}}});
  for (const auto& c : {
           Case{{{"title", 7}}, "\"title\" must be a text of 1 to 200 bytes"},
           Case{{{"title", ""}}, "\"title\" must be a text of 1 to 200 bytes"},
           Case{{{"title", std::string(201, 'a')}}, "\"title\" must be a text of 1 to 200 bytes"},
           Case{{{"title", "Save\nthis"}}, "without control characters"},
           Case{{{"title", "Save \u202Egnp.exe"}}, "without control characters"},
           Case{{{"defaultPath", 7}}, "\"defaultPath\" must be a text"},
           Case{{{"defaultPath", "../../.bashrc"}}, "\"defaultPath\" must be a plain file name"},
           Case{{{"defaultPath", "/tmp/backup.json"}}, "\"defaultPath\" must be a plain file name"},
           Case{{{"filters", "json"}}, "\"filters\" must be a list"},
           Case{{{"filters", seventeen}}, "\"filters\" must be a list of at most 16"},
           Case{{{"filters", {"JSON"}}}, "each of \"filters\""},
           Case{{{"filters", {{{"name", "JSON"}}}}}, "each of \"filters\""},
           Case{{{"filters", {{{"name", ""}, {"extensions", {"json"}}}}}}, "each of \"filters\""},
           Case{{{"filters", {{{"name", "JSON\u202E"}, {"extensions", {"json"}}}}}}, "each of \"filters\""},
           Case{{{"filters", {{{"name", "JSON"}, {"extensions", none}}}}}, "each of \"filters\""},
           Case{{{"filters", {{{"name", "All"}, {"extensions", {"*"}}}}}}, "each of \"filters\""},
           Case{{{"filters", {{{"name", "JSON"}, {"extensions", {"json/.."}}}}}}, "each of \"filters\""},
           Case{{{"filters", {{{"name", "JSON"}, {"extensions", {1}}}}}}, "each of \"filters\""},
       }) {
    auto refused = shell::read_save_dialog_request(c.args);
    ASSERT_FALSE(refused) << c.args.dump();
    EXPECT_TRUE(contains(refused.error(), c.error)) << c.args.dump() << ": " << refused.error();
  }
}

TEST(SaveGrants, AChoiceAllowsOneWriteOfThatPathByThatWindow) {
  shell::SaveGrants grants;
  grants.grant("main", "/home/user/backup.json");
  EXPECT_FALSE(grants.redeem("float", "/home/user/backup.json"));
  ASSERT_TRUE(grants.redeem("main", "/home/user/backup.json"));
  auto second = grants.redeem("main", "/home/user/backup.json");
  ASSERT_FALSE(second);
  EXPECT_TRUE(contains(second.error(), "no file chosen in this window's save dialog is waiting")) << second.error();
}

TEST(SaveGrants, AnyAttemptUsesTheChoiceUp) {
  shell::SaveGrants grants;
  grants.grant("main", "/home/user/backup.json");
  auto other = grants.redeem("main", "/home/user/.bashrc");
  ASSERT_FALSE(other);
  EXPECT_TRUE(contains(other.error(), "it is not the file chosen in this window's save dialog")) << other.error();
  EXPECT_FALSE(grants.redeem("main", "/home/user/backup.json"));
}

TEST(SaveGrants, OnlyTheLatestChoiceCounts) {
  shell::SaveGrants grants;
  grants.grant("main", "/home/user/first.json");
  grants.grant("main", "/home/user/second.json");
  EXPECT_FALSE(grants.redeem("main", "/home/user/first.json"));

  grants.grant("main", "/home/user/first.json");
  grants.grant("main", "/home/user/second.json");
  EXPECT_TRUE(grants.redeem("main", "/home/user/second.json"));

  grants.grant("main", "/home/user/first.json");
  grants.revoke("main");
  EXPECT_FALSE(grants.redeem("main", "/home/user/first.json"));
}

TEST(TextFileWriter, ANewFileHoldsTheExactTextForItsOwnerOnly) {
  Folder folder;
  const std::string path = folder / "backup.json";
  // Even a process that would make files readable by all gets a private one.
  mode_t before = ::umask(0);
  auto written = shell::write_text_file(path, kBackup);
  ::umask(before);
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(read(path), kBackup);
  EXPECT_EQ(mode_of(path), 0600u);
  EXPECT_EQ(folder.names(), std::set<std::string>{"backup.json"});
}

TEST(TextFileWriter, AnExistingFileIsReplacedAndKeepsItsMode) {
  Folder folder;
  const std::string path = folder / "backup.json";
  put(path, "an older and much longer backup than the new one", 0640);
  ASSERT_TRUE(shell::write_text_file(path, kBackup));
  EXPECT_EQ(read(path), kBackup);
  EXPECT_EQ(mode_of(path), 0640u);
  EXPECT_EQ(folder.names(), std::set<std::string>{"backup.json"});
}

TEST(TextFileWriter, ALinkIsReplacedNotWrittenThrough) {
  Folder folder;
  put(folder / "elsewhere.json", "not ours", 0644);
  fs::create_symlink(folder / "elsewhere.json", folder / "backup.json");
  ASSERT_TRUE(shell::write_text_file(folder / "backup.json", kBackup));
  EXPECT_FALSE(fs::is_symlink(folder / "backup.json"));
  EXPECT_EQ(read(folder / "backup.json"), kBackup);
  EXPECT_EQ(mode_of(folder / "backup.json"), 0600u);
  EXPECT_EQ(read(folder / "elsewhere.json"), "not ours");
}

TEST(TextFileWriter, RefusesWhatItCannotWriteWholeAndLeavesTheFolderAsItWas) {
  Folder folder;
  put(folder / "backup.json", "old", 0600);
  fs::create_directory(folder / "folder.json");
  using namespace std::string_literals;
  struct Case {
    std::string path;
    std::string text;
    const char* error;
  };
  for (const auto& c : {
           Case{folder / "backup.json", std::string(shell::kMaxTextFileBytes + 1, 'a'), "too large"},
           Case{folder / "backup.json", "caf\xe9", "not UTF-8"},
           Case{"backup.json", kBackup, "not an absolute path"},
           Case{folder / "backup.json\0.sh"s, kBackup, "not an absolute path"},
           Case{folder / "folder.json", kBackup, "Is a directory"},
           Case{folder / "missing/backup.json", kBackup, "No such file or directory"},
       }) {
    auto written = shell::write_text_file(c.path, c.text);
    ASSERT_FALSE(written) << c.error;
    EXPECT_TRUE(contains(written.error(), c.error)) << written.error();
  }
  EXPECT_EQ(read(folder / "backup.json"), "old");
  EXPECT_EQ(folder.names(), (std::set<std::string>{"backup.json", "folder.json"}));
  // The largest text allowed is written.
  const std::string largest(shell::kMaxTextFileBytes, 'a');
  ASSERT_TRUE(shell::write_text_file(folder / "backup.json", largest));
  EXPECT_EQ(fs::file_size(folder / "backup.json"), shell::kMaxTextFileBytes);
}

// The disk fills up halfway through the text: a file-size limit makes the
// write fail the way a full disk does, part of the text already written.
TEST(TextFileWriter, AWriteThatFailsHalfwayKeepsTheOldFile) {
  Folder folder;
  const std::string path = folder / "backup.json";
  put(path, "old", 0600);
  auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit small = previous;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  auto written = shell::write_text_file(path, std::string(64 * 1024, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previous_handler);
  ASSERT_FALSE(written);
  EXPECT_TRUE(contains(written.error(), "File too large")) << written.error();
  EXPECT_EQ(read(path), "old");
  EXPECT_EQ(folder.names(), std::set<std::string>{"backup.json"});
}

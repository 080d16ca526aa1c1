/*
 * Tests unpack_tar_gz on archives built in memory, each unpacked into a fresh temporary folder.
 * One test checks that well-formed entries arrive with the right content, links and modes. The
 * other runs a table of archives that must be refused, and after each one looks into a sibling
 * folder to see that nothing was written there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "shell/update/archive.h"
#include "shell/update/unique_fd.h"
#include "update_support.h"

using namespace shell::update;
using namespace update_test;

namespace {

// One MiB of data and 100 entries, roomy enough that only the cases about limits come near them.
constexpr UnpackLimits kLimits{1 << 20, 100};

// A folder to unpack into, with a sibling "outside" that hostile archives
// aim at.
struct Scene {
  // Has to stay the first member: the two paths below are initialised from it, in order of
  // declaration.
  TempDir folder;
  fs::path into = folder / "into";
  fs::path outside = folder / "outside";
  Scene() {
    fs::create_directories(into);
    fs::create_directories(outside);
  }
  shell::Status unpack(const std::string& archive, UnpackLimits limits = kLimits) const {
    // The archive lies beside "into" and "outside", so it shows up in neither folder.
    write_file(folder / "archive.tar.gz", archive);
    UniqueFd fd(open((folder / "archive.tar.gz").c_str(), O_RDONLY | O_CLOEXEC));
    return unpack_tar_gz(fd.get(), into, limits);
  }
};

}  // namespace

// The link "up" climbs out of "share" but ends inside the root, so a ".." in a target must not be
// refused by itself. "share/same" is a hard link, which is why it is compared with fs::equivalent
// and not by content.
TEST(Archive, UnpacksFilesFoldersAndLinksThatStayInside) {
  Scene scene;
  auto status = scene.unpack(make_archive({
      {"./", AE_IFDIR, "", "", "", 0755},
      {"./orvello", AE_IFREG, "program", "", "", 06777},
      {"share/", AE_IFDIR},
      {"share/data.txt", AE_IFREG, "data", "", "", 0666},
      {"share/again", AE_IFLNK, "", "data.txt"},
      {"up", AE_IFLNK, "", "share/../orvello"},
      {"share/same", AE_IFREG, "", "", "share/data.txt"},
  }));
  ASSERT_TRUE(status) << status.error();
  EXPECT_EQ(read_file(scene.into / "orvello"), "program");
  EXPECT_EQ(read_file(scene.into / "share/again"), "data");
  EXPECT_EQ(read_file(scene.into / "up"), "program");
  EXPECT_TRUE(fs::equivalent(scene.into / "share/same", scene.into / "share/data.txt"));
  struct stat program, data;
  ASSERT_EQ(stat((scene.into / "orvello").c_str(), &program), 0);
  ASSERT_EQ(stat((scene.into / "share/data.txt").c_str(), &data), 0);
  // Executable stays executable; set-id bits and others' write access go.
  EXPECT_EQ(program.st_mode & 07777, 0755u);
  EXPECT_EQ(data.st_mode & 07777, 0644u);
}

TEST(Archive, RefusesHostileArchives) {
  // A valid first entry in most of the cases, so that the refusal has to come from what follows
  // it.
  Entry program{"orvello", AE_IFREG, "program"};
  const std::string big(3000, 'x');
  std::vector<Entry> many;
  // 101 entries are one more than kLimits allows.
  for (int i = 0; i < 101; ++i) many.push_back({"f" + std::to_string(i), AE_IFREG, "x"});
  // Each case holds a function and not a finished archive, because some need the path of
  // "outside", which exists only once the loop has made the scene.
  const std::tuple<const char*, std::function<std::string(const fs::path& outside)>, UnpackLimits> cases[] = {
      {"an absolute name",
       [&](const fs::path& outside) {
         return make_archive({program, {(outside / "abs").string(), AE_IFREG, "x"}});
       },
       kLimits},
      {"a parent folder",
       [&](const fs::path&) {
         return make_archive({program, {"../outside/up", AE_IFREG, "x"}});
       },
       kLimits},
      {"a parent folder inside the name",
       [&](const fs::path&) {
         // The name starts inside, but the two ".." cancel "a" and then leave the root, so looking
         // at the first part alone would miss it.
         return make_archive({program, {"a/../../outside/up", AE_IFREG, "x"}});
       },
       kLimits},
      {"a link to an absolute path",
       [&](const fs::path& outside) {
         return make_archive({program, {"l", AE_IFLNK, "", outside.string()}});
       },
       kLimits},
      {"a link to a parent folder",
       [&](const fs::path&) {
         return make_archive({program, {"l", AE_IFLNK, "", "../outside"}});
       },
       kLimits},
      {"links that lead out together",
       [&](const fs::path&) {
         // Read as plain text, s/p/../.. ends at the root and looks harmless. Followed on disk, p
         // is s itself, so the first ".." reaches the root and the second leaves it.
         return make_archive({program, {"s/", AE_IFDIR}, {"s/p", AE_IFLNK, "", "."}, {"s/q", AE_IFLNK, "", "p/../.."}});
       },
       kLimits},
      {"a file written through a link",
       [&](const fs::path&) {
         // The same pair of links, now used as a folder: s/q leads to the parent of "into", so the
         // last entry would land in "outside".
         return make_archive({program,
                              {"s/", AE_IFDIR},
                              {"s/p", AE_IFLNK, "", "."},
                              {"s/q", AE_IFLNK, "", "p/../.."},
                              {"s/q/outside/through", AE_IFREG, "x"}});
       },
       kLimits},
      {"a hard link to an absolute path",
       [&](const fs::path& outside) {
         // The target really exists, so the refusal cannot come from a missing file.
         write_file(outside / "secret", "secret");
         return make_archive({program, {"h", AE_IFREG, "", "", (outside / "secret").string()}});
       },
       kLimits},
      {"a hard link to a parent folder",
       [&](const fs::path& outside) {
         write_file(outside / "secret", "secret");
         return make_archive({program, {"h", AE_IFREG, "", "", "../outside/secret"}});
       },
       kLimits},
      {"a device file",
       [&](const fs::path&) {
         return make_archive({program, {"null", AE_IFCHR}});
       },
       kLimits},
      {"a pipe",
       [&](const fs::path&) {
         return make_archive({program, {"fifo", AE_IFIFO}});
       },
       kLimits},
      {"a file given twice",
       [&](const fs::path&) {
         // The second entry reuses the name of the program with another type, a link in place of a
         // file.
         return make_archive({program, {"orvello", AE_IFLNK, "", "elsewhere"}});
       },
       kLimits},
      {"more bytes than the limit",
       [&](const fs::path&) {
         // The 3000 bytes of "big" alone exceed the limit of 2000 set for this case.
         return make_archive({program, {"big", AE_IFREG, big}});
       },
       UnpackLimits{2000, 100}},
      {"more entries than the limit", [&](const fs::path&) { return make_archive(many); }, kLimits},
      {"an uncompressed tar", [&](const fs::path&) { return make_archive({program}, /*gzip=*/false); }, kLimits},
      {"a cut archive",
       [&](const fs::path&) {
         // 100000 bytes stay below the limit of kLimits, so only the missing half can cause the
         // refusal.
         std::string whole = make_archive({program, {"big", AE_IFREG, std::string(100000, 'y')}});
         return whole.substr(0, whole.size() / 2);
       },
       kLimits},
      {"no archive at all", [&](const fs::path&) { return std::string("<html>Not found</html>"); }, kLimits},
  };
  for (const auto& [what, make, limits] : cases) {
    Scene scene;
    auto status = scene.unpack(make(scene.outside), limits);
    // EXPECT and not ASSERT, so one failing case does not hide those after it.
    EXPECT_FALSE(status) << what;
    // A refusal is not enough, since an entry could be written before the error is found. Only
    // "secret", which the hard link cases put there themselves, may be present.
    std::vector<fs::path> outside(fs::directory_iterator(scene.outside), fs::directory_iterator{});
    for (const auto& path : outside) {
      EXPECT_EQ(path.filename(), "secret") << what << ": " << path << " was written outside";
    }
  }
}

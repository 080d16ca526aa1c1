/*
 * Drives the updater from feed to installed release against a loopback server and a throw-away
 * installation. A test publishes an archive, which signs it, serves it and writes the feed that
 * offers it; check then reads the feed, and download_and_install fetches, verifies, unpacks and
 * switches. Results are read from the error text and from the folders on disk, above all the
 * "current" link. The server answers from a table of routes shared with the test under a mutex, so
 * a route has to be set before the updater asks for it.
 */
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>

#include "shell/update/installation.h"
#include "shell/update/program_check.h"
#include "shell/update/updater.h"
#include "update_support.h"

using namespace shell::update;
using namespace update_test;
using nlohmann::json;

namespace {

// These are scripts, not ELF programs, so the new one also serves as a program the updater must
// refuse.
const std::string kOldProgram = "#!/bin/sh\necho old\n";
const std::string kNewProgram = "#!/bin/sh\necho new\n";
// Where the feed is read from on this machine.
const std::string kFeedPath = std::string("/updates/latest-linux-") + kArch + ".json";

// An installed program (version 1.0.0, in an update folder), a feed server on
// loopback and two key pairs made by minisign: the configured one and another.
class UpdaterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Made once for the whole suite, since each pair means running minisign; the tests only read
    // them.
    keys = new TempDir();
    ours = make_key_pair(keys->path(), "ours");
    theirs = make_key_pair(keys->path(), "theirs");
  }
  static void TearDownTestSuite() { delete keys; }

  void SetUp() override {
    // Builds the layout an update needs: the program in app/versions/old and app/current pointing
    // at that folder.
    fs::create_directories(folder / "app/versions/old");
    write_file(program(), kOldProgram);
    fs::permissions(program(), fs::perms::owner_all);
    // The target is relative, so current_target() reads exactly "versions/old" until an update
    // changes it.
    fs::create_directory_symlink("versions/old", folder / "app/current");
  }

  // Goes through the version's own folder and not through "current", so it still names the old
  // program after a switch.
  fs::path program() const { return folder / "app/versions/old/orvello"; }
  fs::path root() const { return folder / "app"; }

  json settings() const {
    // The updater fills in both placeholders, which turns this address into the one for kFeedPath.
    return {{"endpoints", {server.url("/updates/latest-{{target}}-{{arch}}.json")}}, {"pubkey", ours.public_base64()}};
  }

  Updater updater(UpdaterLimits limits = {}) const {
    auto made =
        Updater::create(settings(), RunningProgram{"Orvello", "1.0.0", program()}, limits, PlainHttp::ToLoopback);
    EXPECT_TRUE(made) << made.error();
    return std::move(made).value();
  }

  void serve(const std::string& path, Answer answer) {
    // The server's thread looks routes up while a test may be replacing them.
    std::lock_guard lock(mutex);
    routes[path] = std::move(answer);
  }

  void serve_feed(const json& feed) { serve(kFeedPath, {200, feed.dump()}); }

  // A signed release of `version` served at /release.tar.gz; answers the
  // feed that offers it.
  json publish(const std::string& version, const std::string& archive, const KeyPair& key,
               const std::string& signed_version = "", bool legacy = false) {
    // The archive is signed from disk and served from memory, both from the same bytes. A test
    // that wants them to differ replaces the route afterwards.
    write_file(folder / "release.tar.gz", archive);
    // The trusted comment names the version, for example "version:1.0.1". Only a given
    // signed_version makes it differ from the version in the feed.
    std::string signature =
        sign(key, folder / "release.tar.gz", "version:" + (signed_version.empty() ? version : signed_version), legacy);
    serve("/release.tar.gz", {200, archive});
    json feed = {{"version", version}, {"url", server.url("/release.tar.gz")}, {"signature", signature}};
    serve_feed(feed);
    return feed;
  }

  // Reads the link's own text without following it.
  std::string current_target() const { return fs::read_symlink(root() / "current").string(); }
  std::vector<std::string> entries(const fs::path& path) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path)) names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }

  static inline TempDir* keys = nullptr;
  static inline KeyPair ours, theirs;
  TempDir folder;
  std::mutex mutex;
  std::map<std::string, Answer> routes;
  // Declared last, so it is built after the folder, the mutex and the routes and destroyed before
  // them; its thread has ended by the time they go.
  LoopbackServer server{[this](const std::string& path) {
    std::lock_guard lock(mutex);
    auto found = routes.find(path);
    // The answer is copied while the lock is held, so a later serve() cannot change it during
    // sending.
    return found == routes.end() ? Answer{404, "not found"} : found->second;
  }};
};

// The program a release holds: an ELF of this machine that answers the
// version beside it.
const std::string& release_program() {
  // Read on first use and kept for the following calls.
  static const std::string program = read_file(FAKE_PROGRAM);
  return program;
}

std::string release_archive(const std::string& version = "1.0.1", const std::string& program = release_program(),
                            mode_t perm = 0755) {
  // The version file is what the program answers from when the updater tries it, so giving another
  // version here makes a release that contradicts its feed.
  return make_archive({{"orvello", AE_IFREG, program, "", "", perm},
                       {"version", AE_IFREG, version + "\n"},
                       {"README", AE_IFREG, "notes"}});
}

// The release program built for another processor.
std::string foreign_program() {
  std::string program = release_program();
  // Picks whichever of the two processors this machine is not: on x86_64 the header will say
  // EM_AARCH64, otherwise EM_X86_64.
  std::uint16_t other = std::string(kArch) == "x86_64" ? EM_AARCH64 : EM_X86_64;
  // Only the machine field of the ELF header changes. memcpy is used because a string's bytes need
  // not be aligned for the header's type.
  std::memcpy(program.data() + offsetof(Elf64_Ehdr, e_machine), &other, sizeof other);
  return program;
}

}  // namespace

TEST_F(UpdaterTest, NeedsAFeedAddressAndAUsablePublicKey) {
  KeyPair bad{keys->path() / "bad.pub", {}};
  write_file(bad.public_file, "untrusted comment: minisign public key 0\nRWQAAAAA\n");
  // Each case spoils one thing and keeps the rest usable, so the expected words belong to that one
  // cause.
  const std::tuple<const char*, json, std::string, const char*> cases[] = {
      {"no settings", json::object(), "1.0.0", "no update feed is configured"},
      {"no address", {{"endpoints", json::array()}, {"pubkey", ours.public_base64()}}, "1.0.0", "no update feed"},
      {"plain http",
       {{"endpoints", {"http://updates.example.org/f.json"}}, {"pubkey", ours.public_base64()}},
       "1.0.0",
       "not an https address"},
      {"an address that is no text", {{"endpoints", {12}}, {"pubkey", ours.public_base64()}}, "1.0.0", "not a text"},
      {"no key", {{"endpoints", {"https://h/f.json"}}}, "1.0.0", "no public key is configured"},
      {"an empty key", {{"endpoints", {"https://h/f.json"}}, {"pubkey", ""}}, "1.0.0", "no public key is configured"},
      {"a key that is no base64",
       {{"endpoints", {"https://h/f.json"}}, {"pubkey", "%%%"}},
       "1.0.0",
       "public key for updates cannot be read"},
      {"a key of the wrong length",
       {{"endpoints", {"https://h/f.json"}}, {"pubkey", bad.public_base64()}},
       "1.0.0",
       "public key for updates cannot be read"},
      {"a running version that is no version", settings(), "one", "not a semantic version"},
  };
  for (const auto& [what, config, version, expected] : cases) {
    // All of these must fail when the updater is made, before any feed is asked for.
    auto made = Updater::create(config, RunningProgram{"Orvello", version, program()}, {}, PlainHttp::ToLoopback);
    ASSERT_FALSE(made) << what;
    EXPECT_NE(made.error().find(expected), std::string::npos) << what << ": " << made.error();
  }
}

TEST_F(UpdaterTest, OffersOnlyAStrictlyNewerVersion) {
  // A pre-release of a later version counts as newer, while 1.0.0-rc.1 comes before the running
  // 1.0.0 and build metadata changes nothing. A version that cannot be parsed gives no offer, not
  // an error.
  const std::pair<const char*, bool> cases[] = {
      {"1.0.1", true},  {"2.0.0-rc.1", true},  {"1.0.0", false},  {"1.0.0+build.7", false},
      {"0.9.9", false}, {"1.0.0-rc.1", false}, {"latest", false}, {"", false},
  };
  for (auto [version, offered] : cases) {
    // The address and signature only have to be present and well formed: check neither downloads
    // the archive nor verifies it.
    serve_feed({{"version", version},
                {"notes", "- One\n- Two"},
                {"pubDate", "2026-03-01T12:00:00Z"},
                {"url", "https://updates.example.org/a.tar.gz"},
                {"signature", "s"}});
    auto checked = updater().check();
    // Success alone doesn't mean there is an update; the value inside is empty when nothing newer
    // is offered.
    ASSERT_TRUE(checked) << version << ": " << checked.error();
    ASSERT_EQ(checked.value().has_value(), offered) << version;
    if (offered) {
      EXPECT_EQ(checked.value()->version, version);
      EXPECT_EQ(checked.value()->notes, "- One\n- Two");
      EXPECT_EQ(checked.value()->date, "2026-03-01T12:00:00Z");
    }
  }
  // The name and version in the header are those of the RunningProgram the updater was made with.
  for (const auto& agent : server.user_agents()) EXPECT_EQ(agent, "Orvello/1.0.0 (linux; updater)");
}

TEST_F(UpdaterTest, ACheckThatCannotReadTheFeedFailsClearly) {
  // A feed that would be offered as it stands, so the cases built from it fail only through how it
  // is sent.
  const json good = {{"version", "1.0.1"}, {"url", "https://h/a.tar.gz"}, {"signature", "s"}};
  UpdaterLimits tight;
  // Small limits let the oversized answers stay short and end the one that never comes after 300
  // ms.
  tight.feed.max_bytes = 1000;
  tight.feed.total_timeout = std::chrono::milliseconds(300);
  // The added spaces leave the JSON valid, so only the size can be refused. Without a length the
  // updater has to count the bytes as they arrive.
  const std::tuple<const char*, Answer, const char*> cases[] = {
      {"not found", {404, "gone"}, "the server answered 404"},
      {"a server error", {500, "oops"}, "the server answered 500"},
      {"not JSON", {200, "<html>"}, "is not valid: it is not JSON"},
      {"no address", {200, R"({"version": "1.0.1", "signature": "s"})"}, "\"url\" is missing"},
      {"an archive over plain http",
       {200, R"({"version": "1.0.1", "url": "http://h/a", "signature": "s"})"},
       "\"url\": \"http://h/a\" is not an https address"},
      {"too large", {200, good.dump() + std::string(2000, ' ')}, "larger than 1000 bytes"},
      {"too large, without a length",
       {200, good.dump() + std::string(2000, ' '), {}, Answer::How::NoLength},
       "larger than 1000 bytes"},
      {"an answer that never comes", {200, good.dump(), {}, Answer::How::Hang}, "timed out"},
      {"redirected to plain http",
       {302, "", {{"Location", "http://updates.example.org/f.json"}}},
       "is not an https address"},
  };
  for (const auto& [what, answer, expected] : cases) {
    serve(kFeedPath, answer);
    // Made anew for each case, so nothing carries over from the one before.
    auto checked = updater(tight).check();
    ASSERT_FALSE(checked) << what;
    EXPECT_NE(checked.error().find(expected), std::string::npos) << what << ": " << checked.error();
  }

  // Nothing is expected to listen on port 1, so the connection itself fails and the error has to
  // name the address.
  auto unreachable = Updater::create({{"endpoints", {"http://127.0.0.1:1/f.json"}}, {"pubkey", ours.public_base64()}},
                                     RunningProgram{"Orvello", "1.0.0", program()}, {}, PlainHttp::ToLoopback)
                         .value()
                         .check();
  ASSERT_FALSE(unreachable);
  EXPECT_NE(unreachable.error().find("cannot read the update feed http://127.0.0.1:1/f.json"), std::string::npos)
      << unreachable.error();
}

TEST_F(UpdaterTest, ReadsNoMoreThanTheHeadOfAnErrorOrARedirect) {
  // Endless bodies behind a failure and a redirect: each is left at once,
  // whatever the limits of time would allow.
  const std::string chunk(64 * 1024, 'x');
  // Twenty seconds would let a great deal through, so reading on until the time is up would show
  // in the byte count. All three endless answers together must stay below 64u << 20, which is
  // 67108864 bytes.
  UpdaterLimits patient;
  patient.feed.total_timeout = patient.archive.total_timeout = std::chrono::seconds(20);
  serve(kFeedPath, {500, chunk, {}, Answer::How::Endless});
  auto failed = updater(patient).check();
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().find("the server answered 500"), std::string::npos) << failed.error();

  json feed = publish("1.0.1", release_archive(), ours);
  // publish has just put the feed at this path, so the redirect has to replace it afterwards; the
  // feed itself moves to /feed.json.
  serve(kFeedPath, {302, chunk, {{"Location", "/feed.json"}}, Answer::How::Endless});
  serve("/feed.json", {200, feed.dump()});
  auto moved = updater(patient).check();
  ASSERT_TRUE(moved) << moved.error();
  EXPECT_EQ(moved.value()->version, "1.0.1");

  serve("/release.tar.gz", {404, chunk, {}, Answer::How::Endless});
  // The offer is built by hand from the feed, so the install is tried without another check.
  auto missing = updater(patient).download_and_install(
      UpdateOffer{feed["version"], std::nullopt, std::nullopt, feed["url"], feed["signature"]});
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("the server answered 404"), std::string::npos) << missing.error();
  // A failed download must not have switched versions.
  EXPECT_EQ(current_target(), "versions/old");
  // What the kernel's buffers hold, never what the time allows.
  EXPECT_LT(server.endless_bytes(), 64u << 20);
}

TEST_F(UpdaterTest, FollowsRedirectsAndFallsBackToTheNextAddress) {
  serve("/moved.json", {200, R"({"version": "1.0.1", "url": "https://h/a.tar.gz", "signature": "s"})"});
  // The Location has no host, so it must be resolved against the address that sent it.
  serve(kFeedPath, {301, "", {{"Location", "/moved.json"}}});
  // The first address refuses the connection and the second redirects, so a single check has to
  // get past both.
  auto made = Updater::create(
      {{"endpoints", {"http://127.0.0.1:1/f.json", server.url("/updates/latest-{{target}}-{{arch}}.json")}},
       {"pubkey", ours.public_base64()}},
      RunningProgram{"Orvello", "1.0.0", program()}, {}, PlainHttp::ToLoopback);
  ASSERT_TRUE(made) << made.error();
  auto checked = made.value().check();
  ASSERT_TRUE(checked) << checked.error();
  // The feed was read; this makes sure it also held an offer before the offer is used.
  ASSERT_TRUE(checked.value());
  EXPECT_EQ(checked.value()->version, "1.0.1");
}

TEST_F(UpdaterTest, InstallsASignedReleaseBesideTheRunningOne) {
  // The second round installs over the result of the first, while the running program is still the
  // one in versions/old.
  for (const std::string version : {"1.0.1", "1.0.2"}) {
    publish(version, release_archive(version), ours);
    // Says again that 1.0.0 is running, so both versions count as newer.
    auto up = updater();
    auto checked = up.check();
    ASSERT_TRUE(checked && checked.value()) << (checked ? "no offer" : checked.error());
    auto installed = up.download_and_install(*checked.value());
    ASSERT_TRUE(installed) << installed.error();

    // The link's target is relative to the update folder, so the two are joined to get the real
    // path.
    fs::path current = root() / current_target();
    EXPECT_EQ(current.parent_path().filename(), "versions");
    // Only the start of the folder's name is fixed: the version and a dash, with an ending the
    // test leaves open.
    EXPECT_TRUE(current.filename().string().starts_with(version + "-")) << current;
    // Read through "current", which shows that the link leads to a complete release.
    EXPECT_EQ(read_file(root() / "current/orvello"), release_program());
    EXPECT_EQ(read_file(root() / "current/version"), version + "\n");
    EXPECT_EQ(read_file(root() / "current/README"), "notes");
    // The running version stays until it has ended; the one before is gone.
    EXPECT_EQ(read_file(program()), kOldProgram);
    // Digits sort before letters, so the new folder comes ahead of "old". In the second round this
    // also shows that the folder of 1.0.1 has been removed.
    EXPECT_EQ(entries(root() / "versions"), (std::vector<std::string>{current.filename().string(), "old"}));
  }
}

TEST_F(UpdaterTest, AFailedInstallLeavesTheInstallationAsItWas) {
  const std::string good = release_archive();
  UpdaterLimits tight;
  // Far smaller than a release archive, so a correctly signed one fails on its size alone.
  tight.archive.max_bytes = 50;
  struct Case {
    const char* what;
    // A function and not a finished feed, because the cases share the same routes: each has to set
    // them just before its own install.
    std::function<json()> publish;
    const char* expected;
    UpdaterLimits limits = {};
  };
  const Case cases[] = {
      {"a file other than the signed one",
       [&] {
         auto feed = publish("1.0.1", good, ours);
         // Replaces the served archive after signing, so the feed still carries the signature of
         // the good one.
         serve("/release.tar.gz", {200, release_archive("1.0.1", "#!/bin/sh\necho evil\n")});
         return feed;
       },
       "the signature does not verify"},
      {"a release signed by another key", [&] { return publish("1.0.1", good, theirs); },
       "not with the configured key"},
      {"a signature made for another version", [&] { return publish("1.0.1", good, ours, "0.0.1"); },
       "the signature is not for version 1.0.1"},
      {"a signature in minisign's legacy form", [&] { return publish("1.0.1", good, ours, "", true); },
       "the signature is not in the prehashed form"},
      {"an unreadable signature",
       [&] {
         auto feed = publish("1.0.1", good, ours);
         // Only the feed is altered; the archive it points to is the good one.
         feed["signature"] = "not a signature";
         return feed;
       },
       "the update's signature cannot be read"},
      {"a download cut short",
       [&] {
         auto feed = publish("1.0.1", good, ours);
         // The headers promise the whole archive but half of it arrives.
         serve("/release.tar.gz", {200, good, {}, Answer::How::Cut});
         return feed;
       },
       "cannot download"},
      {"a missing archive",
       [&] {
         auto feed = publish("1.0.1", good, ours);
         serve("/release.tar.gz", {404, "gone"});
         return feed;
       },
       "the server answered 404"},
      {"an archive over the size limit", [&] { return publish("1.0.1", good, ours); }, "larger than 50 bytes", tight},
      {"a hostile archive",
       [&] {
         // Signed with the configured key and for the right version, so the signature can't be
         // what stops it; the refusal has to come from unpacking.
         return publish("1.0.1",
                        make_archive({{"orvello", AE_IFREG, kNewProgram, "", "", 0755}, {"../escape", AE_IFREG, "x"}}),
                        ours);
       },
       "cannot unpack the update"},
      {"an archive without the program",
       [&] {
         // The entry can be run but has another name, and the program is looked for by the name of
         // the running one.
         return publish("1.0.1", make_archive({{"other", AE_IFREG, kNewProgram, "", "", 0755}}), ours);
       },
       "the update holds no program \"orvello\""},
      {"a program that may not be run",
       [&] { return publish("1.0.1", release_archive("1.0.1", release_program(), 0644), ours); },
       "the update holds no program"},
      {"a program for another processor",
       [&] { return publish("1.0.1", release_archive("1.0.1", foreign_program()), ours); },
       "the update's program cannot run here: it is a program for "},
      {"a script in the program's place", [&] { return publish("1.0.1", release_archive("1.0.1", kNewProgram), ours); },
       "the update's program cannot run here: it is not an ELF program"},
      {"a program that does not start",
       [&] {
         // The real program without the version file beside it: it passes as an ELF for this
         // machine but has nothing to answer when tried.
         return publish("1.0.1", make_archive({{"orvello", AE_IFREG, release_program(), "", "", 0755}}), ours);
       },
       "the update's program cannot run here: it does not start: it ended without answering"},
      {"a program of another version", [&] { return publish("1.0.1", release_archive("1.0.0"), ours); },
       "the update's program cannot run here: it says it is version \"1.0.0\""},
  };
  for (const auto& test : cases) {
    json feed = test.publish();
    // Skips check, so what the feed says reaches the install directly.
    UpdateOffer offer{feed["version"], std::nullopt, std::nullopt, feed["url"], feed["signature"]};
    auto installed = updater(test.limits).download_and_install(offer);
    ASSERT_FALSE(installed) << test.what;
    // The text is compared because a case refused for some other reason would otherwise pass too.
    EXPECT_NE(installed.error().find(test.expected), std::string::npos) << test.what << ": " << installed.error();
    EXPECT_EQ(current_target(), "versions/old") << test.what;
    // No half-made version folder may stay behind.
    EXPECT_EQ(entries(root() / "versions"), std::vector<std::string>{"old"}) << test.what;
    // The lock file is the one thing an attempt may leave; a left-over download or unpacking
    // folder would show up here.
    EXPECT_EQ(entries(root()), (std::vector<std::string>{".lock", "current", "versions"})) << test.what;
    // Together with the two listings above, this finds the escaped file in "versions", in the
    // update folder or beside it.
    EXPECT_FALSE(fs::exists(folder / "escape")) << test.what;
  }
}

TEST_F(UpdaterTest, InstallsOnlyIntoAnUpdateFolderAndOneAtATime) {
  json feed = publish("1.0.1", release_archive(), ours);
  UpdateOffer offer{feed["version"], std::nullopt, std::nullopt, feed["url"], feed["signature"]};

  // The program lies directly in a folder, without "versions" and "current" around it.
  write_file(folder / "loose/orvello", kOldProgram);
  auto loose = Updater::create(settings(), RunningProgram{"Orvello", "1.0.0", folder / "loose/orvello"}, {},
                               PlainHttp::ToLoopback);
  auto refused = loose.value().download_and_install(offer);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("is not installed in a folder that can be updated"), std::string::npos)
      << refused.error();

  // Starts from the program's path and finds the update folder around it, as the lock below needs.
  auto installation = find_installation(program());
  ASSERT_TRUE(installation) << installation.error();
  {
    // Held by this same process, so the lock has to keep out a second update within one program
    // too. It is released at the end of the block.
    auto held = lock_installation(installation.value());
    ASSERT_TRUE(held) << held.error();
    auto busy = updater().download_and_install(offer);
    ASSERT_FALSE(busy);
    EXPECT_NE(busy.error().find("another update of this installation is running"), std::string::npos) << busy.error();
    EXPECT_EQ(current_target(), "versions/old");
  }
  // The same offer now succeeds, which shows that the two refusals came from the folder and the
  // lock and not from the release.
  EXPECT_TRUE(updater().download_and_install(offer));
}

TEST(FetchAllowed, HttpsAnywhereAndPlainHttpOnlyToLoopbackInBuildsForTests) {
  // Loopback covers the whole 127 range, the name localhost and the IPv6 address ::1, and the
  // scheme may be in capitals.
  const char* loopback[] = {"http://127.0.0.1:8080/f.json", "http://127.5.6.7/f", "http://localhost:9/f",
                            "http://[::1]:9/f", "HTTP://127.0.0.1/f"};
  const char* never[] = {"http://updates.example.org/f.json",
                         "http://127.0.0.1.example.org/f",
                         "http://[::2]/f",
                         "http://10.0.0.1/f",
                         "http://localhost.example.org/f",
                         "ftp://updates.example.org/f",
                         "file:///etc/passwd",
                         "not an address",
                         ""};
  // The https and "never" addresses must give the same result under both settings; only the
  // loopback ones may change.
  for (auto plain_http : {PlainHttp::Refused, PlainHttp::ToLoopback}) {
    EXPECT_TRUE(fetch_allowed("https://updates.example.org/f.json", plain_http));
    EXPECT_TRUE(fetch_allowed("https://127.0.0.1/f.json", plain_http));
    for (const char* url : loopback)
      EXPECT_EQ(bool(fetch_allowed(url, plain_http)), plain_http == PlainHttp::ToLoopback) << url;
    for (const char* url : never) EXPECT_FALSE(fetch_allowed(url, plain_http)) << url;
  }
}

TEST_F(UpdaterTest, AProductBuildReadsNoFeedOverPlainHttp) {
  // Leaves out the last two arguments, so this checks the default: plain HTTP is refused even to
  // loopback.
  auto made = Updater::create(settings(), RunningProgram{"Orvello", "1.0.0", program()});
  ASSERT_FALSE(made);
  // The message shows the address with its placeholders filled in, not as the settings have it.
  EXPECT_EQ(made.error(), "update feed: \"" + server.url(kFeedPath) + "\" is not an https address");
}

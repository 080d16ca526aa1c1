/*
 * Tests the parsing and checking of detached signatures and public keys, using two key pairs and
 * one archive of random bytes that the suite creates once and shares. Signatures are made per test
 * from that archive, then passed on as they are or after a targeted edit of their lines or bytes.
 * Signature text must go through parse_signature before verify or verify_file can judge it, so
 * each refusal belongs to one of those two stages. The last test replaces the chosen edits with
 * thousands of seeded random ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <sodium.h>

#include "shell/update/minisign.h"
#include "shell/update/unique_fd.h"
#include "update_support.h"

using namespace shell::update;
using namespace update_test;
using shell::Error;
using shell::Status;

namespace {

// Both key pairs and the archive are built once and then only read. A test that wants other
// content alters a string copy, because a change to the file on disk would reach every test that
// runs after it.
class Minisign : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = new TempDir();
    ours = make_key_pair(folder->path(), "ours");
    theirs = make_key_pair(folder->path(), "theirs");
    std::string contents(300000, '\0');
    // The fixed seed makes the archive identical in each run, so a failure can be repeated. Each
    // byte keeps the low eight bits of one generated number.
    std::mt19937 random(7);
    for (auto& byte : contents) byte = static_cast<char>(random());
    write_file(*folder / "archive.tar.gz", contents);
  }
  static void TearDownTestSuite() { delete folder; }

  // Calls value() without a check, so it relies on the generated key text being readable;
  // ReadsPublicKeysAndRefusesBadOnes is where that is asserted.
  static PublicKey our_key() { return parse_public_key(ours.public_text()).value(); }
  static std::string archive() { return read_file(*folder / "archive.tar.gz"); }

  // A pointer, so that the folder is created in SetUpTestSuite and not during static
  // initialization; TearDownTestSuite deletes it.
  static inline TempDir* folder = nullptr;
  static inline KeyPair ours, theirs;
};

// Runs both stages on signature text. The "parse: " prefix shows in a failure message that the
// text never got as far as verification.
Status verify_text(const PublicKey& key, const std::string& signature_text, const std::string& message) {
  auto signature = parse_signature(signature_text);
  if (!signature) return Error{"parse: " + signature.error()};
  return verify(key, signature.value(), message);
}

// The newline that ends the text adds no entry: "a\nb\n" gives two lines, while "a\nb\n\n" gives
// three, the last one empty. A signature file therefore has its four lines at indexes 0 to 3.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Ends each line with a newline, the last one included, so it undoes lines() for text that ends in
// a newline.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

}  // namespace

TEST_F(Minisign, VerifiesThePrehashedFormOfTheSignedFile) {
  std::string text = sign(ours, *folder / "archive.tar.gz", "version:1.2.3 file:archive.tar.gz");
  auto signature = parse_signature(text);
  ASSERT_TRUE(signature) << signature.error();
  EXPECT_EQ(signature.value().trusted_comment, "version:1.2.3 file:archive.tar.gz");
  auto checked = verify(our_key(), signature.value(), archive());
  EXPECT_TRUE(checked) << checked.error();

  // The same signature is checked a second time through a descriptor, since verify_file reads the
  // content itself where verify is handed it in memory. Both ways must accept the same file.
  UniqueFd fd(open((*folder / "archive.tar.gz").c_str(), O_RDONLY | O_CLOEXEC));
  auto from_file = verify_file(our_key(), signature.value(), fd.get());
  EXPECT_TRUE(from_file) << from_file.error();
}

// A signature line with its two algorithm letters changed.
std::string relabelled(const std::string& signature_text, char second) {
  auto all = lines(signature_text);
  gsize length = 0;
  guchar* bytes = g_base64_decode(all[1].c_str(), &length);
  bytes[1] = static_cast<guchar>(second);
  gchar* encoded = g_base64_encode(bytes, length);
  all[1] = encoded;
  g_free(encoded);
  g_free(bytes);
  return joined(all);
}

TEST_F(Minisign, RefusesTheLegacyFormEvenWhenItWouldVerify) {
  // The prehashed signature of the archive claimed in the legacy form is a
  // valid legacy signature of the archive's 64-byte digest: whoever can
  // publish that digest as a file could have it installed.
  std::string prehashed = sign(ours, *folder / "archive.tar.gz", "version:1.2.3");
  // Recomputes the unkeyed 64-byte hash that the prehashed form signs. It is turned into a string
  // with an explicit length, because a digest may contain zero bytes.
  std::array<unsigned char, 64> digest;
  std::string contents = archive();
  crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(contents.data()),
                     contents.size(), nullptr, 0);
  const std::string digest_file(reinterpret_cast<const char*>(digest.data()), digest.size());
  const std::pair<const char*, std::string> cases[] = {
      {"a prehashed signature relabelled as legacy", relabelled(prehashed, 'd')},
      {"a legacy signature made by minisign", sign(ours, *folder / "archive.tar.gz", "version:1.2.3", true)},
  };
  // The refusal must already come from parsing, with its exact reason. verify_text then confirms
  // that the digest, the one message such a label could fit, is not accepted either.
  for (const auto& [what, text] : cases) {
    auto signature = parse_signature(text);
    ASSERT_FALSE(signature) << what;
    EXPECT_EQ(signature.error(), "the signature is not in the prehashed form") << what;
    EXPECT_FALSE(verify_text(our_key(), text, digest_file)) << what;
  }
}

TEST_F(Minisign, RefusesWhatTheKeyDidNotSign) {
  std::string good = sign(ours, *folder / "archive.tar.gz", "version:1.2.3");
  std::string by_them = sign(theirs, *folder / "archive.tar.gz", "version:1.2.3");
  // Only the comment line differs, so the signature over the file still matches. What catches the
  // change is the global signature on the fourth line, which covers the trusted comment too.
  auto changed_comment = lines(good);
  changed_comment[2] = "trusted comment: version:9.9.9";
  std::string changed_file = archive();
  // Flipping one bit guarantees a different byte and keeps the length, so the size cannot give the
  // change away.
  changed_file[1000] ^= 1;

  const std::tuple<const char*, std::string, std::string, const char*> cases[] = {
      {"another key", by_them, archive(), "not with the configured key"},
      {"a changed trusted comment", joined(changed_comment), archive(), "trusted comment"},
      {"a changed file", good, changed_file, "does not match the file"},
      {"an empty file", good, "", "does not match the file"},
  };
  // Each case names a part of its expected message, so a refusal for some other reason fails the
  // test as well.
  for (const auto& [what, signature, message, expected] : cases) {
    auto checked = verify_text(our_key(), signature, message);
    ASSERT_FALSE(checked) << what;
    EXPECT_NE(checked.error().find(expected), std::string::npos) << what << ": " << checked.error();
  }
}

TEST_F(Minisign, RefusesUnreadableSignatureFiles) {
  std::string good = sign(ours, *folder / "archive.tar.gz", "version:1.2.3");
  auto all = lines(good);
  // Each case breaks one thing in an otherwise good file. The cuts at 40 and 60 characters fall on
  // multiples of four, so what remains is well-formed base64 of 30 and 45 bytes: decoding succeeds
  // and the length has to be checked.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"garbage", "this is not a signature\n"},
      {"truncated to three lines", joined({all[0], all[1], all[2]})},
      {"cut inside the signature line", joined({all[0], all[1].substr(0, 40), all[2], all[3]})},
      {"cut inside the global signature", joined({all[0], all[1], all[2], all[3].substr(0, 60)})},
      {"no untrusted comment", joined({"comment: x", all[1], all[2], all[3]})},
      {"no trusted comment", joined({all[0], all[1], "comment: x", all[3]})},
      {"signature line not base64", joined({all[0], std::string(all[1].size(), '!'), all[2], all[3]})},
      {"an extra line", good + "one more\n"},
  };
  for (const auto& [what, text] : cases) EXPECT_FALSE(parse_signature(text)) << what;
  EXPECT_TRUE(parse_signature(joined(all) + "\n\n")) << "trailing empty lines are not lines";
}

TEST_F(Minisign, ReadsPublicKeysAndRefusesBadOnes) {
  auto key = parse_public_key(ours.public_text());
  ASSERT_TRUE(key) << key.error();
  auto from_base64 = parse_public_key_base64(ours.public_base64());
  ASSERT_TRUE(from_base64) << from_base64.error();
  EXPECT_EQ(from_base64.value().key, key.value().key);
  // minisign names its key by the id it prints in the comment line, a hex
  // number without leading zeros.
  std::string id = key_id_text(key.value().id);
  // Strips leading zeros but keeps one digit: "00AB" becomes "AB". For "0000" the search finds
  // nothing, the minimum picks 3, and "0" is left. The search below includes the space and the
  // newline around the id, so a part of a longer number does not match.
  id.erase(0, std::min(id.find_first_not_of('0'), id.size() - 1));
  EXPECT_NE(ours.public_text().find(" " + id + "\n"), std::string::npos) << id;

  auto all = lines(ours.public_text());
  gsize length = 0;
  guchar* decoded = g_base64_decode(all[1].c_str(), &length);
  const std::vector<guchar> bytes(decoded, decoded + length);
  g_free(decoded);
  auto encoded = [](std::vector<guchar> data) {
    gchar* text = g_base64_encode(data.data(), data.size());
    std::string out(text);
    g_free(text);
    return out;
  };
  // The bad keys are built from the decoded bytes and encoded again, so they are valid base64 and
  // can be refused only for their length or their algorithm letters.
  std::string short_key = encoded({bytes.begin(), bytes.end() - 1});
  auto longer = bytes;
  longer.push_back(0);
  std::string long_key = encoded(longer);
  auto other = bytes;
  other[1] = 'D';
  std::string other_algorithm = encoded(other);

  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"only the key line", all[1] + "\n"},
      {"a key one byte short", joined({all[0], short_key})},
      {"a key one byte long", joined({all[0], long_key})},
      {"another algorithm", joined({all[0], other_algorithm})},
      {"not base64", joined({all[0], "RWQ***"})},
  };
  for (const auto& [what, text] : cases) EXPECT_FALSE(parse_public_key(text)) << what;
  for (const char* text : {"", "not base64 at all", "dW50cnVzdGVkIGNvbW1lbnQ6IHgK"}) {
    EXPECT_FALSE(parse_public_key_base64(text)) << text;
  }
}

TEST_F(Minisign, SurvivesMangledFiles) {
  // A seeded fuzz: every mangled signature or key file is read or refused,
  // and whatever is read is never accepted for a file it did not sign.
  const std::string signature = sign(ours, *folder / "archive.tar.gz", "version:1.2.3");
  const std::string key = ours.public_text();
  // The signature was made for all 300000 bytes, so it must fail for these 1000 even when the
  // edits leave it intact.
  const std::string message = archive().substr(0, 1000);
  std::mt19937 random(20240601);
  for (int round = 0; round < 4000; ++round) {
    // Odd rounds mangle the signature and even rounds the key, 2000 of each, with one to eight
    // edits a round.
    std::string text = round % 2 ? signature : key;
    int edits = 1 + static_cast<int>(random() % 8);
    // An erase or a cut at position 0 can empty the text; stopping there keeps the modulo below
    // from dividing by zero.
    for (int i = 0; i < edits && !text.empty(); ++i) {
      std::size_t at = random() % text.size();
      switch (random() % 4) {
        case 0:
          text[at] = static_cast<char>(random());
          break;
        case 1:
          text.erase(at, 1 + random() % 16);
          break;
        case 2:
          text.insert(at, std::string(1 + random() % 16, static_cast<char>(random())));
          break;
        default:
          text = text.substr(0, at);
          break;
      }
    }
    if (round % 2) {
      auto parsed = parse_signature(text);
      if (parsed) {
        EXPECT_FALSE(verify(our_key(), parsed.value(), message)) << text;
      }
    } else {
      (void)parse_public_key(text);
    }
  }
}

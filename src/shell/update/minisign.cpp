/*
 * Reads minisign keys and signatures from text and checks them against a message in memory or an
 * open file. Parsing splits the text into lines, decodes the base64 and cuts the bytes at fixed
 * offsets into PublicKey and Signature, which own their data. verify and verify_file differ only
 * in how they feed the BLAKE2b-512 hash; both end in verify_digest, where the decision is made. A
 * parsed Signature has been checked for form only and proves nothing until one of them succeeds.
 */
#include "minisign.h"

#include <sodium.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

namespace shell::update {
namespace {

constexpr std::string_view kUntrusted = "untrusted comment: ";
constexpr std::string_view kTrusted = "trusted comment: ";
// Far above what minisign writes; keeps a hostile file from costing much.
constexpr std::size_t kMaxLine = 8192;

// Checking signatures needs nothing that sodium_init can fail to set up.
void init_sodium() {
  // A static local is initialised once, even with several threads calling at the same time;
  // sodium_init returns 1 rather than an error if the library was already set up.
  static const bool ready = sodium_init() >= 0;
  (void)ready;
}

// Lines split at "\n" (a "\r" before it is dropped); trailing empty lines
// are not lines.
std::vector<std::string_view> lines_of(std::string_view text) {
  // The lines are views into `text` and must not outlive it. "a\r\nb\n" gives "a" and "b"; an
  // empty line in the middle is kept and counts towards the number the parsers expect.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    auto end = text.find('\n');
    auto line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text) {
  if (text.size() > kMaxLine) return std::nullopt;
  // Room for whole groups of four characters plus a partial one: a 56-character key line gets 45
  // bytes, of which 42 are used.
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  // No characters are given to ignore, so a space or line break inside is not skipped. As `end` is
  // passed, libsodium reports where it stopped instead of failing on leftovers; comparing it with
  // the end of the text refuses them.
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

// Reads N bytes without a check, so callers compare the decoded size first.
template <std::size_t N>
void copy_into(std::array<std::uint8_t, N>& to, const std::uint8_t* from) {
  std::memcpy(to.data(), from, N);
}

Status verify_digest(const PublicKey& key, const Signature& signature, const std::uint8_t* digest, std::size_t length) {
  // The key id is only a label that gives a clearer message for the wrong key; the proof is in the
  // two checks below.
  if (signature.key_id != key.id) {
    return Error{"it was made with key " + key_id_text(signature.key_id) + ", not with the configured key " +
                 key_id_text(key.id)};
  }
  if (crypto_sign_verify_detached(signature.signature.data(), digest, length, key.key.data()) != 0) {
    return Error{"the signature does not match the file"};
  }
  // The global signature is made over the 64 raw signature bytes followed by the comment text, so
  // a comment of 20 bytes gives 84 bytes to check. Without this check the trusted comment could be
  // altered unnoticed.
  std::string covered(reinterpret_cast<const char*>(signature.signature.data()), signature.signature.size());
  covered += signature.trusted_comment;
  if (crypto_sign_verify_detached(signature.global_signature.data(),
                                  reinterpret_cast<const unsigned char*>(covered.data()), covered.size(),
                                  key.key.data()) != 0) {
    return Error{"the trusted comment does not match its signature"};
  }
  return success();
}

}  // namespace

std::string key_id_text(const KeyId& id) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  // The id is stored with its lowest byte first and printed as one number, so the bytes go
  // backwards: 01 02 03 04 05 06 07 08 becomes 0807060504030201.
  for (auto byte = id.rbegin(); byte != id.rend(); ++byte) {
    text += kHex[*byte >> 4];
    text += kHex[*byte & 0xF];
  }
  return text;
}

Result<PublicKey> parse_public_key(std::string_view file_text) {
  auto lines = lines_of(file_text);
  if (lines.size() != 2 || !lines[0].starts_with(kUntrusted)) {
    return Error{"a public key is an untrusted comment line and a key line"};
  }
  auto bytes = decode_base64(lines[1]);
  if (!bytes) return Error{"the key line is not base64"};
  // Two bytes of algorithm, eight of key id and 32 of key make 42, which gives the offsets 2 and
  // 10 below.
  if (bytes->size() != 42) return Error{"the key is " + std::to_string(bytes->size()) + " bytes long, not 42"};
  if ((*bytes)[0] != 'E' || (*bytes)[1] != 'd') return Error{"the key is not an Ed25519 key"};
  PublicKey key;
  copy_into(key.id, bytes->data() + 2);
  copy_into(key.key, bytes->data() + 10);
  return key;
}

Result<PublicKey> parse_public_key_base64(std::string_view base64_text) {
  auto text = decode_base64(base64_text);
  if (!text) return Error{"it is not base64"};
  // The view points into `text`, which lives until the call returns; the key that comes back holds
  // copies.
  return parse_public_key(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
}

Result<Signature> parse_signature(std::string_view file_text) {
  auto lines = lines_of(file_text);
  if (lines.size() != 4 || !lines[0].starts_with(kUntrusted) || !lines[2].starts_with(kTrusted)) {
    return Error{"a signature is an untrusted comment, a signature line, a trusted comment and a global signature"};
  }
  // The other lines in use get this limit from decode_base64; the comment is not decoded and needs
  // its own.
  if (lines[2].size() > kMaxLine) return Error{"the trusted comment is too long"};
  auto signature_bytes = decode_base64(lines[1]);
  // Two bytes of algorithm, eight of key id and 64 of signature make 74.
  if (!signature_bytes || signature_bytes->size() != 74) return Error{"the signature line is not 74 bytes of base64"};
  auto global_bytes = decode_base64(lines[3]);
  if (!global_bytes || global_bytes->size() != 64) return Error{"the global signature is not 64 bytes of base64"};

  std::string_view algorithm(reinterpret_cast<const char*>(signature_bytes->data()), 2);
  // Case matters: "Ed" signs the file itself and "ED" its hash. verify_digest is given a hash, so
  // only the second form may pass.
  if (algorithm == "Ed") return Error{"the signature is not in the prehashed form"};
  if (algorithm != "ED") return Error{"unknown signature algorithm"};
  Signature signature;
  copy_into(signature.key_id, signature_bytes->data() + 2);
  copy_into(signature.signature, signature_bytes->data() + 10);
  // Stored without its prefix, because the global signature does not cover the prefix.
  signature.trusted_comment = std::string(lines[2].substr(kTrusted.size()));
  copy_into(signature.global_signature, global_bytes->data());
  return signature;
}

Status verify(const PublicKey& key, const Signature& signature, std::string_view message) {
  init_sodium();
  // 64 bytes, the digest length that the prehashed form signs; another length would make valid
  // signatures fail.
  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest;
  crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const std::uint8_t*>(message.data()),
                     message.size(), nullptr, 0);
  return verify_digest(key, signature, digest.data(), digest.size());
}

Status verify_file(const PublicKey& key, const Signature& signature, int fd) {
  init_sodium();
  crypto_generichash_state state;
  crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
  std::vector<std::uint8_t> buffer(1 << 16);
  for (off_t at = 0;;) {
    // pread takes its own offset, so the file is read from the start wherever the descriptor
    // stands, and its position is left alone. A short read is fine, as `at` moves on by what was
    // got.
    ssize_t got = pread(fd, buffer.data(), buffer.size(), at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Error{std::string("cannot read the file: ") + std::strerror(errno)};
    if (got == 0) break;
    crypto_generichash_update(&state, buffer.data(), static_cast<std::size_t>(got));
    at += got;
  }
  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest;
  crypto_generichash_final(&state, digest.data(), digest.size());
  return verify_digest(key, signature, digest.data(), digest.size());
}

}  // namespace shell::update

// Minisign public keys and signatures: reading their files and checking a
// signature with libsodium. Only the prehashed form ("ED", over the file's
// BLAKE2b-512), the one the release tooling makes, is read: a prehashed
// signature relabelled as the legacy form ("Ed", over the file itself)
// would verify the 64-byte digest as a file. The global signature then
// covers the signature and its trusted comment.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "../result.h"

namespace shell::update {

using KeyId = std::array<std::uint8_t, 8>;

struct PublicKey {
  KeyId id;
  std::array<std::uint8_t, 32> key;
};

struct Signature {
  KeyId key_id;
  std::array<std::uint8_t, 64> signature;
  std::string trusted_comment;  // the text after "trusted comment: "
  std::array<std::uint8_t, 64> global_signature;
};

// The text of a minisign .pub file: an untrusted comment and the key line.
Result<PublicKey> parse_public_key(std::string_view file_text);
// A .pub file given as the base64 of its whole text.
Result<PublicKey> parse_public_key_base64(std::string_view base64_text);
// The text of a .minisig file.
Result<Signature> parse_signature(std::string_view file_text);

// The key id as minisign prints it.
std::string key_id_text(const KeyId& id);

// Checks the signature of `message` with `key`: the key ids agree, the
// signature covers the message's hash and the global signature covers the
// signature with its trusted comment.
Status verify(const PublicKey& key, const Signature& signature, std::string_view message);
// The same for the contents of the file open at `fd` (read from its start).
Status verify_file(const PublicKey& key, const Signature& signature, int fd);

}  // namespace shell::update

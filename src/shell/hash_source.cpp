/*
 * Digests a text with SHA-256 and returns it base64-encoded, in the quoted form a content policy
 * lists.
 */
#include "hash_source.h"

#include <glib.h>

#include <array>

#include "gobject_ref.h"

namespace shell {

std::string sha256_hash_source(std::string_view text) {
  GHandle<GChecksum, g_checksum_free> checksum(g_checksum_new(G_CHECKSUM_SHA256));
  g_checksum_update(checksum.get(), reinterpret_cast<const guchar*>(text.data()), static_cast<gssize>(text.size()));
  std::array<guint8, 32> digest{};
  // Goes in as the buffer's room, comes back as the bytes written.
  gsize length = digest.size();
  g_checksum_get_digest(checksum.get(), digest.data(), &length);
  GCharPtr encoded(g_base64_encode(digest.data(), length));
  return std::string("'sha256-") + encoded.get() + "'";
}

}  // namespace shell

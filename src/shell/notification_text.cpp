#include "notification_text.h"

#include <glib.h>

#include "gobject_ref.h"

namespace shell {
namespace {

// Embeddings, overrides and isolates: they would let a text show its words
// in another order than they were sent in.
bool reorders_text(gunichar c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); }

// Texts from a page are valid UTF-8 (the bridge refuses others); anything
// that is not is replaced, never passed on.
std::string plain(const std::string& text) {
  GCharPtr valid(g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size())));
  std::string kept;
  for (const char* at = valid.get(); *at;) {
    const char* next = g_utf8_next_char(at);
    if (!reorders_text(g_utf8_get_char(at))) kept.append(at, next);
    at = next;
  }
  return kept;
}

std::string cut(const std::string& text, std::size_t max_characters) {
  std::string kept = plain(text);
  const char* start = kept.c_str();
  if (static_cast<std::size_t>(g_utf8_strlen(start, -1)) <= max_characters) return kept;
  const char* end = g_utf8_offset_to_pointer(start, static_cast<glong>(max_characters - 1));
  return std::string(start, end) + "\u2026";
}

std::string escaped(const std::string& text) {
  GCharPtr markup(g_markup_escape_text(text.c_str(), static_cast<gssize>(text.size())));
  return markup.get();
}

}  // namespace

NotificationTexts notification_texts(const std::string& title, const std::string& body, bool server_reads_markup) {
  NotificationTexts texts{cut(title, kMaxNotificationTitle), cut(body, kMaxNotificationBody)};
  // A summary is plain text to every server; only bodies may be read as markup.
  if (server_reads_markup) texts.body = escaped(texts.body);
  return texts;
}

}  // namespace shell

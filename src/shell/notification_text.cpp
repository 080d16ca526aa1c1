#include "notification_text.h"

#include <glib.h>

#include "gobject_ref.h"

namespace shell {
namespace {

// Texts from a page are valid UTF-8 (the bridge refuses others); anything
// that is not is replaced, never passed on.
std::string cut(const std::string& text, std::size_t max_characters) {
  GCharPtr valid(g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size())));
  const char* start = valid.get();
  if (static_cast<std::size_t>(g_utf8_strlen(start, -1)) <= max_characters) return start;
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
  if (server_reads_markup) texts = {escaped(texts.title), escaped(texts.body)};
  return texts;
}

}  // namespace shell

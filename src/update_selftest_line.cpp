/*
 * Formats an outcome as one printable line, escaping its text character by character so that a
 * line break inside it cannot split the output.
 */
#include "update_selftest_line.h"

#include <glib.h>

#include <cstdio>

namespace {

std::string quoted(const std::string& text) {
  std::string out = "\"";
  const char* at = text.data();
  const char* end = text.data() + text.size();
  while (at < end) {
    if (*at == '\0') {  // the UTF-8 reader below stops at a nul
      out += "\\0";
      ++at;
      continue;
    }
    gunichar c = g_utf8_get_char_validated(at, end - at);
    // GLib answers -1 for an invalid sequence and -2 for one cut off by the end. Only one byte is
    // skipped, so reading resumes at the next one.
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      out += "\uFFFD";  // a byte that is not UTF-8
      ++at;
      continue;
    }
    const char* next = g_utf8_next_char(at);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
          char escape[16];
          std::snprintf(escape, sizeof escape, "\\u{%x}", c);
          out += escape;
        } else {
          out.append(at, next);
        }
    }
    at = next;
  }
  return out + "\"";
}

}  // namespace

std::string update_selftest_line(const shell::Result<std::string>& outcome) {
  std::string debug = outcome ? "Ok(" + quoted(outcome.value()) + ")" : "Err(" + quoted(outcome.error()) + ")";
  return "update selftest: " + debug + "\n";
}

/*
 * Decides from addresses, status and headers alone, without keeping state. One check covers the
 * start of a navigation, one a move inside the shown document, and one the response, while the
 * content rules are handed over as JSON text. The response check and the content rules both tie
 * the top frame to the app's origin.
 */
#include "navigation_rules.h"

#include <glib.h>
#include <nlohmann/json.hpp>

namespace shell {
namespace {

bool under_origin(std::string_view uri, std::string_view origin) {
  return uri.size() > origin.size() && uri.starts_with(origin) && uri[origin.size()] == '/';
}

// Keeps characters of the origin literal in the filter: "a.b" becomes "a\.b", which no longer
// matches "axb".
std::string regex_escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (std::string_view(".^$*+?()[]{}|\\").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

bool navigation_allowed(std::string_view uri) {
  if (!g_ascii_strncasecmp(std::string(uri).c_str(), "about:", 6)) {
    return g_ascii_strcasecmp(std::string(uri).c_str(), "about:srcdoc") == 0;
  }
  return true;
}

bool moves_within_document(std::string_view uri, std::string_view shown) {
  auto fragment = uri.find('#');
  if (fragment == std::string_view::npos || shown.empty()) return false;
  return uri.substr(0, fragment) == shown.substr(0, shown.find('#'));
}

ResponseVerdict response_verdict(std::string_view uri, bool top_frame, bool would_download, unsigned status,
                                 std::string_view app_origin) {
  if (would_download) return ResponseVerdict::Refuse;
  // The top frame holds the app's page; frames hold anything but it.
  if (under_origin(uri, app_origin) != top_frame) return ResponseVerdict::Refuse;
  // Frames are exempt, so a site's own error page can still show in one.
  if (top_frame && status != 200) return ResponseVerdict::Refuse;
  return ResponseVerdict::Show;
}

bool is_attachment(std::string_view content_disposition) {
  // Parameters are cut off first, so "Attachment; filename=x" still counts.
  std::string_view kind = content_disposition.substr(0, content_disposition.find(';'));
  while (!kind.empty() && g_ascii_isspace(kind.front())) kind.remove_prefix(1);
  while (!kind.empty() && g_ascii_isspace(kind.back())) kind.remove_suffix(1);
  return g_ascii_strcasecmp(std::string(kind).c_str(), "attachment") == 0;
}

std::string top_frame_content_rules(std::string_view app_origin) {
  const nlohmann::json document_in_top_frame = {{"resource-type", {"document"}}, {"load-context", {"top-frame"}}};
  auto trigger = [&](const std::string& filter) {
    auto t = document_in_top_frame;
    t["url-filter"] = filter;
    return t;
  };
  // The order matters: the first rule blocks every top-frame document, and the second lifts that
  // block for the app's origin. Swapped, the app's own page would be blocked too.
  nlohmann::json rules = nlohmann::json::array({
      {{"trigger", trigger(".*")}, {"action", {{"type", "block"}}}},
      {{"trigger", trigger("^" + regex_escaped(app_origin) + "/")}, {"action", {{"type", "ignore-previous-rules"}}}},
  });
  return rules.dump();
}

}  // namespace shell

// The texts a notification carries: cut to what a notification can show,
// without the controls that reorder text, and the body escaped for a server
// that reads markup.
#pragma once

#include <cstddef>
#include <string>

namespace shell {

inline constexpr std::size_t kMaxNotificationTitle = 256;  // characters
inline constexpr std::size_t kMaxNotificationBody = 2048;  // characters

struct NotificationTexts {
  std::string title;
  std::string body;
};

// Drops the bidirectional embeddings, overrides and isolates, cuts each
// text at a character boundary (ending it with "…" when cut) and, when the
// server reads markup in bodies, escapes the body so it shows as written.
NotificationTexts notification_texts(const std::string& title, const std::string& body, bool server_reads_markup);

}  // namespace shell

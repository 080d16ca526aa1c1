// Where a window's frames may go. The top frame shows only the app's own
// pages; no page of the app ever runs inside a frame; nothing is ever
// downloaded. No engine here: the web view asks these rules.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// Whether any frame may start a navigation to `uri`. An about: address other
// than a frame's own srcdoc text is refused: about:blank would replace the
// app's page without a request the top-frame rules could see, and a frame
// refused it keeps the empty document it starts with.
bool navigation_allowed(std::string_view uri);

// Whether a navigation to `uri` only moves within the document the window
// shows at `shown` (the same address but for its fragment). Such a move is
// refused: the engine does not say whether the page or a frame's script
// (top.location = "...#/float") asked for it, and the app's page moves
// between its routes with the history API, which asks no one.
bool moves_within_document(std::string_view uri, std::string_view shown);

// What a window does with a frame's document once its response is in. The
// top frame shows only a page of the app's origin that was served (200):
// one the asset scheme refused, as asked for by another page, leaves the
// window's page in place.
enum class ResponseVerdict { Show, Refuse };
ResponseVerdict response_verdict(std::string_view uri, bool top_frame, bool would_download, unsigned status,
                                 std::string_view app_origin);

// Whether a response asks to be saved rather than shown.
bool is_attachment(std::string_view content_disposition);

// Content rules (the engine's content-blocker form) that stop, before the
// request leaves, every top-frame document load that is not under the app's
// origin.
std::string top_frame_content_rules(std::string_view app_origin);

}  // namespace shell

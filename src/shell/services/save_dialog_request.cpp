/*
 * Turns the JSON arguments of the save dialog into a typed request, or into an error for the first
 * one that breaks a rule. Each argument may be missing or null, which both leave its field unset.
 * Titles, file names and filter names pass one check for displayable text, and extensions a
 * stricter one, because they become patterns.
 */
#include "save_dialog_request.h"

#include <glib.h>

#include <algorithm>

namespace shell {
namespace {

// The byte limits count UTF-8 bytes, not characters: 100 letters "é" fill a title. The limits for
// title, file name, filters and extensions per filter are repeated in the error texts below and
// must change with them.
constexpr std::size_t kMaxTitleBytes = 200;
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::size_t kMaxFilterNameBytes = 100;
constexpr std::size_t kMaxFilters = 16;
constexpr std::size_t kMaxExtensions = 16;
constexpr std::size_t kMaxExtensionBytes = 16;

// Valid UTF-8 without NUL, control, format (bidirectional overrides among
// them) or line-breaking characters: text that shows as what it is.
bool is_shown_text(std::string_view text) {
  // Must come first: the stepping below is defined only for valid UTF-8. Empty text passes, so
  // callers test for it themselves.
  if (!g_utf8_validate_len(text.data(), text.size(), nullptr)) return false;
  for (const char* p = text.data(); p < text.data() + text.size(); p = g_utf8_next_char(p)) {
    switch (g_unichar_type(g_utf8_get_char(p))) {
      case G_UNICODE_CONTROL:
      // Also covers the zero width joiner, so an emoji joined from several is refused.
      case G_UNICODE_FORMAT:
      case G_UNICODE_LINE_SEPARATOR:
      case G_UNICODE_PARAGRAPH_SEPARATOR:
        return false;
      default:
        break;
    }
  }
  return true;
}

// Extensions become "*.<extension>" patterns: letters, digits and "_+-"
// only, so none can widen the pattern.
bool is_plain_extension(std::string_view extension) {
  // "gz" passes; "tar.gz" fails on its dot and "*" on the wildcard.
  return !extension.empty() && extension.size() <= kMaxExtensionBytes &&
         std::all_of(extension.begin(), extension.end(),
                     [](char c) { return g_ascii_isalnum(c) || c == '_' || c == '+' || c == '-'; });
}

Result<FileFilter> read_filter(const nlohmann::json& filter) {
  const Error malformed{"each of \"filters\" must be {\"name\": text, \"extensions\": [1 to 16 plain extensions]}"};
  // The order matters: indexing a constant object by a missing key is undefined, so contains comes
  // before each lookup.
  if (!filter.is_object() || !filter.contains("name") || !filter["name"].is_string() ||
      !filter.contains("extensions") || !filter["extensions"].is_array())
    return malformed;
  FileFilter read{filter["name"].get<std::string>(), {}};
  if (read.name.empty() || read.name.size() > kMaxFilterNameBytes || !is_shown_text(read.name)) return malformed;
  const auto& extensions = filter["extensions"];
  if (extensions.empty() || extensions.size() > kMaxExtensions) return malformed;
  for (const auto& extension : extensions) {
    // One bad extension refuses the filter, and with it the whole request.
    if (!extension.is_string() || !is_plain_extension(extension.get<std::string>())) return malformed;
    read.extensions.push_back(extension.get<std::string>());
  }
  return read;
}

}  // namespace

bool is_plain_file_name(std::string_view name) {
  // Emptiness is tested before front(), which needs a character. Refusing a leading dot rules out
  // "." and ".." as well as hidden files: "backup.json" passes, ".backup" and "a/b.json" do not.
  return !name.empty() && name.size() <= kMaxNameBytes && name.front() != '.' &&
         name.find('/') == std::string_view::npos && is_shown_text(name);
}

Result<SaveDialogRequest> read_save_dialog_request(const nlohmann::json& args) {
  SaveDialogRequest request;
  if (args.contains("title") && !args["title"].is_null()) {
    const auto& title = args["title"];
    // The type is tested first because get throws on anything but a string.
    if (!title.is_string() || title.get<std::string>().empty() || title.get<std::string>().size() > kMaxTitleBytes ||
        !is_shown_text(title.get<std::string>()))
      return Error{"argument \"title\" must be a text of 1 to 200 bytes without control characters"};
    request.title = title.get<std::string>();
  }
  if (args.contains("defaultPath") && !args["defaultPath"].is_null()) {
    if (!args["defaultPath"].is_string()) return Error{"argument \"defaultPath\" must be a text"};
    // Despite the argument's name, only a file name is accepted, never a folder.
    std::string name = args["defaultPath"].get<std::string>();
    if (!is_plain_file_name(name))
      return Error{
          "argument \"defaultPath\" must be a plain file name: visible, at most 255 bytes, without \"/\" or "
          "control characters"};
    request.default_name = std::move(name);
  }
  if (args.contains("filters") && !args["filters"].is_null()) {
    const auto& filters = args["filters"];
    // An empty list is accepted and means no filters.
    if (!filters.is_array() || filters.size() > kMaxFilters)
      return Error{"argument \"filters\" must be a list of at most 16 filters"};
    for (const auto& filter : filters) {
      auto read = read_filter(filter);
      if (!read) return Error{read.error()};
      request.filters.push_back(std::move(read).value());
    }
  }
  return request;
}

}  // namespace shell

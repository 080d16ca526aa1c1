// What a page may ask of the save dialog: its title, a proposed file name
// and file-type filters, all checked before any dialog opens. The name only ever fills
// the dialog's name field, so it must be a plain name: a "/" or ".." there
// would make the dialog save somewhere the user did not look.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../result.h"

namespace shell {

struct FileFilter {
  std::string name;                     // shown in the dialog, e.g. "JSON"
  std::vector<std::string> extensions;  // without the dot, e.g. "json"
};

struct SaveDialogRequest {
  std::optional<std::string> title;  // the shell's own when none
  std::optional<std::string> default_name;
  std::vector<FileFilter> filters;
};

// One visible file name: UTF-8, 1 to 255 bytes, no "/", no control or
// format characters, not starting with "." (so never "." or "..").
bool is_plain_file_name(std::string_view name);

// Reads {"title"?: text, "defaultPath"?: text, "filters"?: [{"name": text,
// "extensions": [text]}]}; anything malformed is refused with the problem
// named.
Result<SaveDialogRequest> read_save_dialog_request(const nlohmann::json& args);

}  // namespace shell

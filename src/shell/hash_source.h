// Content-security-policy hash sources: 'sha256-<base64 digest>'.
#pragma once

#include <string>
#include <string_view>

namespace shell {

std::string sha256_hash_source(std::string_view text);

}  // namespace shell

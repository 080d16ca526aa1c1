// The content-security policy record and the header built from it.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace shell {

// Directive name -> its sources. The order of directives carries no meaning.
using ContentSecurityPolicy = std::map<std::string, std::vector<std::string>>;

// The header text: every directive with its sources, the hash sources added
// to script-src. A directive left with no source says 'none', so the header
// stays valid when a host is not configured.
std::string csp_header(const ContentSecurityPolicy& policy, const std::vector<std::string>& script_hashes);

}  // namespace shell

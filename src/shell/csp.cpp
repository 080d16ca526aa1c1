/*
 * Builds the header from a copy of the policy, so one page's hashes never reach another's header.
 */
#include "csp.h"

namespace shell {

std::string csp_header(const ContentSecurityPolicy& policy, const std::vector<std::string>& script_hashes) {
  ContentSecurityPolicy served = policy;
  // Creates script-src if the policy lacks it; without hashes it then reads 'none'.
  auto& scripts = served["script-src"];
  scripts.insert(scripts.end(), script_hashes.begin(), script_hashes.end());
  std::string header;
  for (const auto& [directive, sources] : served) {
    if (!header.empty()) header += "; ";
    header += directive;
    if (sources.empty()) header += " 'none'";
    for (const auto& source : sources) header += " " + source;
  }
  return header;
}

}  // namespace shell

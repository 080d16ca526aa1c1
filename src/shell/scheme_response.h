// Answering a request of one of the shell's URI schemes.
#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <utility>
#include <vector>

namespace shell {

using Headers = std::vector<std::pair<std::string, std::string>>;

// Finishes the request with a status, a body and the given headers. Once
// headers are set WebKit ignores the response's own content type, so
// Content-Type must be among them.
void finish_scheme_request(WebKitURISchemeRequest* request, unsigned status, const std::string& body,
                           const Headers& headers);

}  // namespace shell

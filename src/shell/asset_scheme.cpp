// The app's own origin: the packed front end, each HTML page with the
// content-security policy and the hashes of the scripts it may run.
#include "app_state.h"
#include "hash_source.h"
#include "scheme_response.h"

namespace shell {

void AppState::serve_asset(WebKitURISchemeRequest* request) {
  const char* path = webkit_uri_scheme_request_get_path(request);
  auto key = asset_key_for_path(path ? path : "");
  auto body = key ? context.assets->get(*key) : std::nullopt;
  if (!body) {
    finish_scheme_request(request, 404, "Not found",
                          {{"Content-Type", "text/plain; charset=utf-8"}, {"X-Content-Type-Options", "nosniff"}});
    return;
  }
  Headers headers = {{"Content-Type", content_type_for(*key)}, {"X-Content-Type-Options", "nosniff"}};
  if (key->ends_with(".html")) {
    auto hashes = context.assets->hash_sources(*key);
    if (Window* window = window_of(webkit_uri_scheme_request_get_web_view(request))) {
      hashes.push_back(sha256_hash_source(window->label_script()));
    }
    headers.emplace_back("Content-Security-Policy", csp_header(context.csp, hashes));
  }
  finish_scheme_request(request, 200, *body, headers);
}

}  // namespace shell

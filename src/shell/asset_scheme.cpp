#include "asset_scheme.h"

#include "hash_source.h"
#include "window_layout.h"

namespace shell {

bool from_app_page(const SchemeRequest& request, const std::string& app_origin) {
  auto origin = request.header("Origin");
  if (origin && *origin != app_origin) return false;
  auto referer = request.header("Referer");
  if (referer && !referer->starts_with(app_origin + "/")) return false;
  if (origin || referer) return true;
  return request.header("Upgrade-Insecure-Requests").has_value();
}

AssetScheme::AssetScheme(std::shared_ptr<const AssetProvider> assets, ContentSecurityPolicy csp, std::string app_origin)
    : assets_(std::move(assets)), csp_(std::move(csp)), app_origin_(std::move(app_origin)) {}

void AssetScheme::handle(std::shared_ptr<SchemeRequest> request) {
  const Headers plain = {{"Content-Type", "text/plain; charset=utf-8"}, {"X-Content-Type-Options", "nosniff"}};
  // Images too: an image of ours in another page would tell which build
  // this is. The engine sends images with neither Origin nor Referer, so
  // the app asks for its own in CORS mode, which carries its origin.
  if (!from_app_page(*request, app_origin_)) return request->finish({403, "Forbidden", plain});
  auto key = asset_key_for_path(request->path());
  auto body = key ? assets_->get(*key) : std::nullopt;
  if (!body) return request->finish({404, "Not found", plain});

  Headers headers = {{"Content-Type", content_type_for(*key)}, {"X-Content-Type-Options", "nosniff"}};
  if (key->ends_with(".html")) {
    // Never inside a frame. The engine does not apply this header to a
    // custom scheme: the window refuses our pages in frames itself.
    headers.emplace_back("X-Frame-Options", "DENY");
    auto hashes = assets_->hash_sources(*key);
    if (auto caller = request->caller()) hashes.push_back(sha256_hash_source(label_script(*caller)));
    headers.emplace_back("Content-Security-Policy", csp_header(csp_, hashes));
  }
  request->finish({200, std::move(*body), std::move(headers)});
}

}  // namespace shell

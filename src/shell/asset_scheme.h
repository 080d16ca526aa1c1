// The app's own origin: the packed front end, each HTML page with the
// content-security policy and the hashes of the scripts it may run.
#pragma once

#include <memory>
#include <string>

#include "asset_table.h"
#include "csp.h"
#include "scheme_handler.h"

namespace shell {

// Whether a request for an asset comes from one of the app's own pages. The
// engine applies no Cross-Origin-Resource-Policy (nor X-Frame-Options) to a
// custom scheme's answers, so the request's own headers decide: an Origin
// must be the app's, a Referer must lie under it, and a request with neither
// must be a navigation (the window's own load of its page); a page of
// another origin that hides its referrer is left with no way in. The app's
// pages ask for their images in CORS mode ("crossorigin"), so that these
// carry its Origin too.
bool from_app_page(const SchemeRequest& request, const std::string& app_origin);

class AssetScheme : public SchemeHandler {
 public:
  AssetScheme(std::shared_ptr<const AssetProvider> assets, ContentSecurityPolicy csp, std::string app_origin);
  void handle(std::shared_ptr<SchemeRequest> request) override;

 private:
  std::shared_ptr<const AssetProvider> assets_;
  ContentSecurityPolicy csp_;
  std::string app_origin_;
};

}  // namespace shell

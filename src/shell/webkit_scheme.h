// Serving a URI scheme of a WebKit web context with a `SchemeHandler`: the
// engine's requests adapted to `SchemeRequest`.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>

#include "scheme_handler.h"

namespace shell {

// Names the window whose own page a web view shows, if any.
using CallerOf = std::function<std::optional<std::string>(WebKitWebView*)>;

// Serves `scheme` with `handler`, which must live as long as `context`.
void serve_scheme(WebKitWebContext* context, const char* scheme, SchemeHandler& handler, CallerOf caller_of);

}  // namespace shell

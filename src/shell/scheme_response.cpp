/*
 * Wraps the body in a memory stream, attaches status and headers to a WebKit response, and
 * finishes the request with it before returning.
 */
#include "scheme_response.h"

#include "gobject_ref.h"

namespace shell {

void finish_scheme_request(WebKitURISchemeRequest* request, unsigned status, const std::string& body,
                           const Headers& headers) {
  // The bytes are copied here, so the caller's body need not outlive the call.
  GBytes* bytes = g_bytes_new(body.data(), body.size());
  auto stream = adopt(g_memory_input_stream_new_from_bytes(bytes));
  // The stream holds its own reference, so this one can be dropped.
  g_bytes_unref(bytes);
  auto response = adopt(webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(body.size())));
  webkit_uri_scheme_response_set_status(response.get(), status, nullptr);
  SoupMessageHeaders* soup_headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // Appending keeps repeated names as separate headers.
  for (const auto& [name, value] : headers) soup_message_headers_append(soup_headers, name.c_str(), value.c_str());
  // Takes ownership of the headers.
  webkit_uri_scheme_response_set_http_headers(response.get(), soup_headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace shell

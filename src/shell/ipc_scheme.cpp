// The page -> native bridge over the ipc scheme: the request is checked
// (method, origin, calling window, permission) before anything runs, then
// routed; the answer may come later, from asynchronous work.
#include "app_state.h"
#include "scheme_response.h"

namespace shell {
namespace {

constexpr gsize kMaxIpcBody = 64 * 1024 * 1024;

std::optional<std::string> origin_of(WebKitURISchemeRequest* request) {
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* origin = headers ? soup_message_headers_get_one(headers, "Origin") : nullptr;
  if (!origin) return std::nullopt;
  return std::string(origin);
}

// Reads an IPC request's body in chunks, refusing one that grows too large.
// Each read owns the reader until it hands it to the next one.
struct BodyReader {
  GRef<WebKitURISchemeRequest> request;
  GRef<GInputStream> stream;
  std::string body;
  AppState* app;

  static void start(AppState* app, WebKitURISchemeRequest* request) {
    auto reader = std::make_unique<BodyReader>(
        BodyReader{retain(request), adopt(webkit_uri_scheme_request_get_http_body(request)), {}, app});
    if (!reader->stream) return done(std::move(reader));
    next(std::move(reader));
  }

  static void next(std::unique_ptr<BodyReader> reader) {
    GInputStream* stream = reader->stream.get();
    g_input_stream_read_bytes_async(stream, 64 * 1024, G_PRIORITY_DEFAULT, nullptr, &BodyReader::on_read,
                                    reader.release());
  }

  static void on_read(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<BodyReader> self(static_cast<BodyReader*>(data));
    GError* error = nullptr;
    GBytesPtr chunk(g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, &error));
    GErrorPtr owned(error);
    const Headers headers = {{"Content-Type", "application/json"}, {"Access-Control-Allow-Origin", kAppOrigin}};
    if (!chunk) {
      finish_scheme_request(self->request.get(), 400, error_answer("The call's body could not be read", 400).body,
                            headers);
      return;
    }
    gsize size = 0;
    auto* bytes = static_cast<const char*>(g_bytes_get_data(chunk.get(), &size));
    if (size > 0) self->body.append(bytes, size);
    if (self->body.size() > kMaxIpcBody) {
      finish_scheme_request(self->request.get(), 413, error_answer("The call's arguments are too large", 413).body,
                            headers);
      return;
    }
    if (size == 0) return done(std::move(self));
    next(std::move(self));
  }

  static void done(std::unique_ptr<BodyReader> reader) {
    reader->app->handle_ipc(reader->request.get(), std::move(reader->body));
  }
};

}  // namespace

void AppState::serve_ipc(WebKitURISchemeRequest* request) {
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  if (auto refused = refuse_early(method ? method : "", origin_of(request), kAppOrigin)) {
    // No Access-Control-Allow-Origin: a foreign page learns nothing.
    finish_scheme_request(request, refused->status, refused->body, {{"Content-Type", "application/json"}});
    return;
  }
  BodyReader::start(this, request);
}

void AppState::handle_ipc(WebKitURISchemeRequest* request, std::string body) {
  Headers headers = {{"Content-Type", "application/json"}, {"Access-Control-Allow-Origin", kAppOrigin}};
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  const char* path = webkit_uri_scheme_request_get_path(request);
  IpcRequest ipc{method ? method : "", origin_of(request), path ? path : "", std::move(body), std::nullopt};
  if (Window* window = window_of(webkit_uri_scheme_request_get_web_view(request))) ipc.caller = window->label();

  auto admitted = admit(ipc, kAppOrigin, context.permissions);
  if (auto* refused = std::get_if<IpcAnswer>(&admitted)) {
    finish_scheme_request(request, refused->status, refused->body, headers);
    return;
  }
  auto call = std::get<IpcCall>(std::move(admitted));
  auto pending = std::make_shared<GRef<WebKitURISchemeRequest>>(retain(request));
  Responder responder(call.operation, [pending, headers, runtime = runtime.get()](IpcAnswer answer) {
    runtime->post_to_main([pending, headers, answer = std::move(answer)] {
      finish_scheme_request(pending->get(), answer.status, answer.body, headers);
    });
  });
  try {
    router.route(std::move(call), std::move(responder));
  } catch (...) {
    // Nothing unwinds into WebKit. The responder went down with the throw,
    // and a dropped responder answers the page with an error.
  }
}

}  // namespace shell

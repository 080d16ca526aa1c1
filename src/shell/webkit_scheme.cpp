/*
 * Registers a URI scheme with WebKit and passes its requests to a SchemeHandler. A request arrives
 * in serve_scheme's callback, is wrapped together with its caller and given to the handler as a
 * shared object. The handler may read the body and finish at once or later; the first answer goes
 * to the engine and later ones are dropped. Bodies are read by a reader that travels from one
 * asynchronous read to the next and does not depend on the request object.
 */
#include "webkit_scheme.h"

#include <memory>

#include "gobject_ref.h"

namespace shell {
namespace {

constexpr gsize kReadChunk = 64 * 1024;

class WebKitSchemeRequest : public SchemeRequest {
 public:
  WebKitSchemeRequest(WebKitURISchemeRequest* request, std::optional<std::string> caller)
      : request_(retain(request)), caller_(std::move(caller)) {}
  WebKitSchemeRequest(const WebKitSchemeRequest&) = delete;
  WebKitSchemeRequest& operator=(const WebKitSchemeRequest&) = delete;
  // A handler that lost a request still answers it: the page never waits
  // forever.
  ~WebKitSchemeRequest() override { send({500, "Not answered", {{"Content-Type", "text/plain; charset=utf-8"}}}); }

  std::string method() const override {
    const char* method = webkit_uri_scheme_request_get_http_method(request_.get());
    return method ? method : "";
  }
  std::string path() const override {
    const char* path = webkit_uri_scheme_request_get_path(request_.get());
    return path ? path : "";
  }
  std::optional<std::string> header(std::string_view name) const override {
    SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request_.get());
    const char* value = headers ? soup_message_headers_get_one(headers, std::string(name).c_str()) : nullptr;
    if (!value) return std::nullopt;
    return std::string(value);
  }
  std::optional<std::string> caller() const override { return caller_; }

  // done is called during this call when the request has no body, otherwise later from the main
  // loop.
  void read_body(std::size_t limit, std::function<void(BodyRead)> done) override {
    auto reader = std::make_unique<BodyReader>(
        BodyReader{adopt(webkit_uri_scheme_request_get_http_body(request_.get())), limit, {}, std::move(done)});
    if (!reader->stream) return reader->done(BodyRead{BodyRead::Outcome::Read, {}});
    BodyReader::next(std::move(reader));
  }

  void finish(SchemeAnswer answer) override { send(std::move(answer)); }

 private:
  void send(SchemeAnswer answer) {
    // The first answer wins, which also makes the destructor's 500 do nothing for a request that
    // was finished.
    if (finished_) return;
    finished_ = true;
    // g_bytes_new copies the body, so the stream does not depend on answer, which ends with this
    // call.
    GBytesPtr bytes(g_bytes_new(answer.body.data(), answer.body.size()));
    auto stream = adopt(g_memory_input_stream_new_from_bytes(bytes.get()));
    auto response = adopt(webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(answer.body.size())));
    webkit_uri_scheme_response_set_status(response.get(), answer.status, nullptr);
    // Once headers are set the engine ignores the response's own content
    // type: Content-Type must be among them.
    GHandle<SoupMessageHeaders, soup_message_headers_unref> headers(
        soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE));
    for (const auto& [name, value] : answer.headers) {
      soup_message_headers_append(headers.get(), name.c_str(), value.c_str());
    }
    webkit_uri_scheme_response_set_http_headers(response.get(), headers.release());  // takes them over
    webkit_uri_scheme_request_finish_with_response(request_.get(), response.get());
  }

  // Reads a body in chunks, stopping once it grows past the limit. Each read
  // owns the reader until it hands it to the next one.
  struct BodyReader {
    GRef<GInputStream> stream;
    std::size_t limit;
    std::string body;
    std::function<void(BodyRead)> done;

    static void next(std::unique_ptr<BodyReader> reader) {
      // Taken before release(): the order in which arguments are evaluated is not fixed, and
      // reader is empty after it.
      GInputStream* stream = reader->stream.get();
      g_input_stream_read_bytes_async(stream, kReadChunk, G_PRIORITY_DEFAULT, nullptr, &BodyReader::on_read,
                                      reader.release());
    }

    static void on_read(GObject* source, GAsyncResult* result, gpointer data) {
      // Takes the reader back from the raw pointer next gave away, so returning without another
      // next frees it.
      auto self = take_callback_data<BodyReader>(data);
      GError* error = nullptr;
      GBytesPtr chunk(g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, &error));
      GErrorPtr owned(error);
      if (!chunk) return self->done(BodyRead{BodyRead::Outcome::Failed, {}});
      gsize size = 0;
      auto* bytes = static_cast<const char*>(g_bytes_get_data(chunk.get(), &size));
      if (size == 0) return self->done(BodyRead{BodyRead::Outcome::Read, std::move(self->body)});
      // Checked before appending, so the body does not outgrow the limit. A body of exactly the
      // limit passes: with a limit of 100000, chunks of 65536 and 34464 bytes are kept and one
      // more byte is TooLarge.
      if (self->body.size() + size > self->limit) return self->done(BodyRead{BodyRead::Outcome::TooLarge, {}});
      self->body.append(bytes, size);
      next(std::move(self));
    }
  };

  GRef<WebKitURISchemeRequest> request_;
  std::optional<std::string> caller_;
  bool finished_ = false;
};

// The callback's data. The handler is borrowed; the struct itself belongs to the registration,
// which frees it through free_callback_data.
struct Served {
  SchemeHandler* handler;
  CallerOf caller_of;
};

}  // namespace

void serve_scheme(WebKitWebContext* context, const char* scheme, SchemeHandler& handler, CallerOf caller_of) {
  webkit_web_context_register_uri_scheme(
      context, scheme,
      [](WebKitURISchemeRequest* request, gpointer data) {
        auto* served = static_cast<Served*>(data);
        // Asked now and stored, so caller() names the page's window as it was when the request
        // came in.
        auto caller = served->caller_of(webkit_uri_scheme_request_get_web_view(request));
        try {
          // Shared, so the handler can keep the request and answer after handle returns; letting
          // go of the last copy unanswered sends the 500.
          served->handler->handle(std::make_shared<WebKitSchemeRequest>(request, std::move(caller)));
        } catch (...) {
          // Nothing unwinds into the engine; a request dropped unanswered is
          // failed by it.
        }
      },
      give_callback_data(Served{&handler, std::move(caller_of)}), free_callback_data<Served>);
}

}  // namespace shell

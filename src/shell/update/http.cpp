/*
 * Downloads over libcurl, following redirects by itself so that each address passes fetch_allowed
 * before a request goes to it. fetch runs one transfer per hop and shares a Transfer with two
 * callbacks: on_header notes the Location and leaves answers that are not 200 at the end of their
 * head, on_data counts the body and hands it to the sink. The callbacks can only stop curl, so
 * they leave the reason in the Transfer and fetch turns it into a Status afterwards. fetch_text is
 * fetch with a sink that collects a string.
 */
#include "http.h"

#include <curl/curl.h>
#include <glib.h>

#include <memory>
#include <mutex>
#include <optional>

namespace shell::update {
namespace {

// Redirects, not requests: the first address and five more can be asked.
constexpr int kMaxRedirects = 5;

// Owns a curl URL handle. part() copies the piece out and frees curl's buffer; it gives an empty
// string both for a part that is absent and for a failure.
struct CurlUrl {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle{curl_url(), curl_url_cleanup};
  std::string part(CURLUPart which) const {
    char* value = nullptr;
    if (curl_url_get(handle.get(), which, &value, 0) != CURLUE_OK || !value) return {};
    std::string text(value);
    curl_free(value);
    return text;
  }
};

bool is_loopback(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  // A dotted IPv4 address in 127.0.0.0/8, as curl writes it back.
  if (!host.starts_with("127.")) return false;
  int dots = 0;
  for (char c : host) {
    if (c == '.')
      ++dots;
    else if (c < '0' || c > '9')
      return false;
  }
  return dots == 3;
}

// `reference` (a redirect's Location) read against the address it came from.
std::optional<std::string> resolved(const std::string& base, const std::string& reference) {
  CurlUrl url;
  // Setting a URL on a handle that already holds one resolves a relative reference against it, so
  // the base must go in first: base path /a/b with reference c gives /a/c. An absolute reference
  // replaces the base.
  if (curl_url_set(url.handle.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK ||
      curl_url_set(url.handle.get(), CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK) {
    return std::nullopt;
  }
  std::string text = url.part(CURLUPART_URL);
  if (text.empty()) return std::nullopt;
  return text;
}

void init_curl() {
  // curl's global setup must come before its other use and run once, even when several threads
  // start a download together.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The state of one hop, reached by both callbacks through a raw pointer, so it must live until
// curl_easy_perform returns. A fresh one for each hop keeps an earlier answer's Location or byte
// count out of the next.
struct Transfer {
  CURL* curl;
  const std::function<Status(std::string_view)>* sink;
  std::uint64_t max_bytes;
  std::uint64_t received = 0;
  std::optional<std::string> failure;  // why the transfer was stopped from here
  bool left_at_head = false;           // an answer but 200, left before its body
  std::string location;                // the answer's Location header
};

long response_code(CURL* curl) {
  long code = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
  return code;
}

// The body of a redirect or an error answer is never read: once the head of
// a final answer other than 200 is in, the transfer ends (a host could
// otherwise send an endless one).
size_t on_header(char* line, size_t, size_t size, void* self) {
  // curl calls this once for each header line, the blank line that ends the head included. `line`
  // has no terminating zero, so it is read only through `size`.
  auto* transfer = static_cast<Transfer*>(self);
  std::string_view text(line, size);
  bool head_ended = text == "\r\n" || text == "\n";
  if (text.starts_with("HTTP/")) transfer->location.clear();  // a new answer's head
  constexpr std::string_view kLocation = "location:";
  // Header names ignore case, and this comparison does not depend on the locale. The size test
  // comes first so that the comparison stays inside the line.
  if (text.size() > kLocation.size() && g_ascii_strncasecmp(line, kLocation.data(), kLocation.size()) == 0) {
    text.remove_prefix(kLocation.size());
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    transfer->location = text;
  }
  long code = response_code(transfer->curl);
  // A 1xx head is followed by another one, so reading goes on, and a 200 goes on to its body. For
  // other codes, returning 0 instead of `size` makes curl abort; left_at_head tells fetch that
  // this abort was intended.
  if (!head_ended || code < 200 || code == 200) return size;
  transfer->left_at_head = true;
  return 0;
}

size_t on_data(char* data, size_t, size_t size, void* self) {
  auto* transfer = static_cast<Transfer*>(self);
  if (response_code(transfer->curl) != 200) return CURL_WRITEFUNC_ERROR;
  // Counted before the sink sees the piece, so the sink never gets more than max_bytes in one
  // transfer; a body of exactly max_bytes passes. This also covers answers that declare no size up
  // front.
  transfer->received += size;
  if (transfer->received > transfer->max_bytes) {
    transfer->failure = "it is larger than " + std::to_string(transfer->max_bytes) + " bytes";
    return CURL_WRITEFUNC_ERROR;
  }
  if (auto taken = (*transfer->sink)(std::string_view(data, size)); !taken) {
    transfer->failure = taken.error();
    return CURL_WRITEFUNC_ERROR;
  }
  return size;
}

}  // namespace

// The address is parsed by curl itself, so the check and the request read it alike. With flags 0
// an address without a scheme is refused, not completed by a guess.
Status fetch_allowed(std::string_view url, PlainHttp plain_http) {
  CurlUrl parsed;
  std::string text(url);
  if (curl_url_set(parsed.handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
    return Error{"\"" + text + "\" is not an address"};
  }
  std::string scheme = parsed.part(CURLUPART_SCHEME);
  if (scheme == "https") return success();
  if (scheme == "http" && plain_http == PlainHttp::ToLoopback && is_loopback(parsed.part(CURLUPART_HOST))) {
    return success();
  }
  return Error{"\"" + text + "\" is not an https address"};
}

Status fetch(const std::string& url, const FetchLimits& limits, PlainHttp plain_http, const std::string& user_agent,
             const std::function<Status(std::string_view)>& sink) {
  init_curl();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return Error{"cannot start a download"};
  std::string address = url;
  // Hop 0 is the address given by the caller; later hops are redirect targets. The check sits at
  // the top of the loop so that no request can go out before it.
  for (int hop = 0;; ++hop) {
    if (auto allowed = fetch_allowed(address, plain_http); !allowed) return allowed;
    char message[CURL_ERROR_SIZE] = "";
    Transfer transfer{curl.get(), &sink, limits.max_bytes, 0, std::nullopt, false, {}};
    CURL* c = curl.get();
    // Clears the options of the previous hop, including pointers to its `message` and `transfer`,
    // but keeps live connections for reuse. All options must therefore be set again below.
    curl_easy_reset(c);
    curl_easy_setopt(c, CURLOPT_URL, address.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);  // each hop is checked here
    curl_easy_setopt(c, CURLOPT_USERAGENT, user_agent.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect_timeout.count()));
    // The time limits apply to each hop separately, as each one is a transfer of its own.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.total_timeout.count()));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, limits.stall_bytes_per_second);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.stall_time.count()));
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_bytes));
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_data);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);

    CURLcode result = curl_easy_perform(c);
    // Looked at before curl's result, which would only say that a callback failed and hide the
    // size or sink error.
    if (transfer.failure) return Error{address + ": " + *transfer.failure};
    if (result == CURLE_FILESIZE_EXCEEDED) {
      return Error{address + ": it is larger than " + std::to_string(limits.max_bytes) + " bytes"};
    }
    if (result != CURLE_OK && !transfer.left_at_head) {
      return Error{address + ": " + (*message ? message : curl_easy_strerror(result))};
    }
    long code = response_code(c);
    if (code == 200) return success();
    if (code >= 300 && code < 400 && !transfer.location.empty()) {
      // With a limit of 5, hops 0 to 4 may redirect; a redirect from hop 5 ends here.
      if (hop == kMaxRedirects) return Error{address + ": too many redirects"};
      auto next = resolved(address, transfer.location);
      if (!next) return Error{address + ": the redirect leads to no address"};
      address = *next;
      continue;
    }
    // A 3xx answer without a Location also ends here, since it leads nowhere.
    return Error{address + ": the server answered " + std::to_string(code)};
  }
}

Result<std::string> fetch_text(const std::string& url, const FetchLimits& limits, PlainHttp plain_http,
                               const std::string& user_agent) {
  std::string text;
  auto fetched = fetch(url, limits, plain_http, user_agent, [&text](std::string_view piece) -> Status {
    text.append(piece);
    return success();
  });
  // Pieces collected before a failure are dropped with `text`; a caller never sees part of a body.
  if (!fetched) return Error{fetched.error()};
  return text;
}

}  // namespace shell::update

/*
 * Answers two separate questions: whether a window may call an operation, and whether an address
 * is fit to open. Permission sets are flattened into grants per operation, and window labels and
 * scope patterns go through the same glob matcher. Addresses are parsed by GLib, checked on the
 * parsed parts and written out again from those parts. The opener's checks do not consult
 * UrlScope, which is a separate test on the address.
 */
#include "permissions.h"

#include <glib.h>

#include <algorithm>

#include "gobject_ref.h"

namespace shell {

// On a mismatch the latest star takes one more character and matching resumes behind it. For "a*c"
// and "abcc", the star first takes nothing, then "b", then "bc", and the last "c" completes the
// match.
bool glob_match(const std::string& pattern, const std::string& text) {
  // Iterative matcher with one backtrack point per star: linear enough for
  // short patterns and never recursive.
  std::size_t p = 0, t = 0, star = std::string::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string::npos) {
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The text is used up, but "ab" must not match "a", so the pattern has to be used up as well.
  return p == pattern.size();
}

// Deny patterns go first, so an address on both lists is refused; with no allow patterns nothing
// passes.
bool UrlScope::permits(const std::string& url) const {
  for (const auto& pattern : deny) {
    if (glob_match(pattern, url)) return false;
  }
  for (const auto& pattern : allow) {
    if (glob_match(pattern, url)) return true;
  }
  return false;
}

// Makes one grant for each pairing of operation and window pattern. A pairing given twice adds a
// second grant, which does not change any answer.
PermissionTable::PermissionTable(const std::vector<PermissionSet>& sets) {
  for (const auto& set : sets) {
    for (const auto& operation : set.operations) {
      for (const auto& window : set.windows) {
        grants_[operation].push_back(CommandGrant{ExecutionContext::Local, {window}, {}, std::nullopt});
      }
    }
  }
}

// An operation without an entry is refused; otherwise a single grant that fits both the origin and
// the label is enough.
bool PermissionTable::allows(const std::string& operation, const std::string& label, bool from_app_origin) const {
  auto entry = grants_.find(operation);
  if (entry == grants_.end()) return false;
  for (const auto& grant : entry->second) {
    if (grant.context == ExecutionContext::Local && !from_app_origin) continue;
    for (const auto& pattern : grant.windows) {
      if (glob_match(pattern, label)) return true;
    }
  }
  return false;
}

namespace {

// Percent escapes stay encoded in the parts, so an escaped '&' does not turn into a separator when
// the address is rebuilt.
constexpr GUriFlags kUriFlags = static_cast<GUriFlags>(G_URI_FLAGS_ENCODED | G_URI_FLAGS_SCHEME_NORMALIZE);

GUriPtr parse_uri(const std::string& url) { return GUriPtr(g_uri_parse(url.c_str(), kUriFlags, nullptr)); }

// The same address with its host in lower case.
std::string written_with_lower_host(GUri* uri) {
  // An address such as "mailto:a@b" has no host, and the null is passed on so that it is rebuilt
  // without one. Only ASCII letters are lowered; other bytes stay as they are.
  const char* host = g_uri_get_host(uri);
  GCharPtr lower(host ? g_ascii_strdown(host, -1) : nullptr);
  GUriPtr normal(g_uri_build(kUriFlags, g_uri_get_scheme(uri), g_uri_get_userinfo(uri), lower.get(),
                             g_uri_get_port(uri), g_uri_get_path(uri), g_uri_get_query(uri), g_uri_get_fragment(uri)));
  GCharPtr written(g_uri_to_string(normal.get()));
  return written.get();
}

bool plain_host(std::string_view host) {
  if (host.empty()) return false;
  return std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return g_ascii_isalnum(c) || c == '-' || c == '.' || c == ':' || c >= 0x80;  // ':' for IPv6, high bytes for IDN
  });
}

// Mail fields other than these may make a mail program attach local files.
std::optional<std::string> unsafe_mail_field(const char* query) {
  if (!query) return std::nullopt;
  GHandle<gchar*, g_strfreev> fields(g_strsplit(query, "&", -1));
  for (gchar** field = fields.get(); *field; ++field) {
    std::string_view text(*field);
    std::string_view raw = text.substr(0, text.find('='));
    // The name is unescaped and lowered before comparing, so "%41ttach" is recognised as "attach"
    // and "Subject" is accepted.
    GCharPtr name(g_uri_unescape_segment(raw.data(), raw.data() + raw.size(), nullptr));
    if (!name) return std::string(raw);  // a broken escape
    GCharPtr lower(g_ascii_strdown(name.get(), -1));
    std::string key = lower.get();
    // An empty name is refused too, as after the trailing '&' in "subject=x&".
    if (key != "subject" && key != "body" && key != "cc" && key != "bcc") return key;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> normalize_url(const std::string& url) {
  auto uri = parse_uri(url);
  if (!uri) return std::nullopt;
  return written_with_lower_host(uri.get());
}

Result<std::string> opener_address(const std::string& url) {
  if (url.size() > kMaxOpenerAddress) {
    return Error{"addresses longer than " + std::to_string(kMaxOpenerAddress) + " bytes are not opened"};
  }
  // The bytes are taken as unsigned, so those from 0x80 up do not look negative and fall under the
  // 0x20 test.
  bool plain =
      std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f || c == '\\'; });
  if (!plain) return Error{"addresses with spaces, control characters or backslashes are not opened"};
  auto uri = parse_uri(url);
  if (!uri) return Error{"not an address"};
  if (g_uri_get_userinfo(uri.get())) return Error{"addresses with a user name or password are not opened"};
  std::string scheme = g_uri_get_scheme(uri.get());
  const char* host = g_uri_get_host(uri.get());
  // Other schemes may lack a host, as mailto does.
  if ((scheme == "http" || scheme == "https") && !host) return Error{"a web address needs a host"};
  if (host && !plain_host(host)) return Error{"the host name is not a plain one"};
  if (scheme == "mailto") {
    if (auto field = unsafe_mail_field(g_uri_get_query(uri.get()))) {
      return Error{"mail addresses may carry only subject, body, cc and bcc"};
    }
  }
  // The caller gets the address rebuilt from the parts checked above, not the text it passed in.
  return written_with_lower_host(uri.get());
}

}  // namespace shell

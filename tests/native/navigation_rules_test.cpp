/*
 * Tests the rules that decide which addresses may be navigated to, which responses may be shown,
 * and which moves stay within the loaded document. The functions under test get plain strings and
 * flags, so tables of cases cover them without a web view. The last test reads the generated
 * content rules back as JSON, where the order of the rules matters as much as their text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "shell/navigation_rules.h"

namespace {
// Has no slash at the end, which is why the cases below include addresses that merely begin with
// these characters.
constexpr const char* kOrigin = "app://localhost";
}

TEST(NavigationRules, OnlyAFramesOwnTextAmongAboutAddresses) {
  struct Case {
    const char* uri;
    bool allowed;
  };
  // Of the about: addresses only about:srcdoc passes. The upper-case and "#x" variants show that
  // neither letter case nor a fragment gets about:blank through.
  for (const auto& c :
       {Case{"app://localhost/index.html#/settings", true}, Case{"http://127.0.0.1:47420/", true},
        Case{"https://www.youtube.com/embed/x", true}, Case{"about:srcdoc", true}, Case{"about:blank", false},
        Case{"ABOUT:BLANK", false}, Case{"about:blank#x", false}, Case{"about:", false}}) {
    EXPECT_EQ(shell::navigation_allowed(c.uri), c.allowed) << c.uri;
  }
}

TEST(NavigationRules, TheTopFrameShowsOnlyOurServedPagesAndFramesNeverDo) {
  using shell::ResponseVerdict;
  struct Case {
    const char* uri;
    bool top_frame, would_download;
    unsigned status;
    ResponseVerdict want;
  };
  for (const auto& c : {
           Case{"app://localhost/index.html", true, false, 200, ResponseVerdict::Show},
           Case{"app://localhost/index.html#/float?v=1", true, false, 200, ResponseVerdict::Show},
           // Asked for by another page: the asset scheme refused it.
           Case{"app://localhost/index.html?x", true, false, 403, ResponseVerdict::Refuse},
           Case{"app://localhost/missing.html", true, false, 404, ResponseVerdict::Refuse},
           Case{"http://127.0.0.1:47420/outside?q=secret", true, false, 200, ResponseVerdict::Refuse},
           Case{"app://localhost.evil/index.html", true, false, 200, ResponseVerdict::Refuse},
           Case{"app://localhost", true, false, 200, ResponseVerdict::Refuse},
           Case{"http://127.0.0.1:47420/player", false, false, 200, ResponseVerdict::Show},
           Case{"http://127.0.0.1:47420/gone", false, false, 404, ResponseVerdict::Show},
           Case{"app://localhost/index.html#/settings", false, false, 200, ResponseVerdict::Refuse},  // framed
           Case{"http://127.0.0.1:47420/dropped.desktop", false, true, 200, ResponseVerdict::Refuse},
           Case{"app://localhost/index.html", true, true, 200, ResponseVerdict::Refuse},
       }) {
    EXPECT_EQ(shell::response_verdict(c.uri, c.top_frame, c.would_download, c.status, kOrigin), c.want)
        << c.uri << (c.top_frame ? " in the top frame" : " in a frame") << ", " << c.status;
  }
  // What counts is the whole word before the first semicolon, with spaces and letter case ignored.
  // "attachments" is another word, and "attachment" as a file name is only a parameter.
  for (const char* saved : {"attachment", "Attachment; filename=dropped.desktop", " attachment ;filename*=x"}) {
    EXPECT_TRUE(shell::is_attachment(saved)) << saved;
  }
  for (const char* shown : {"inline", "", "inline; filename=attachment", "attachments"}) {
    EXPECT_FALSE(shell::is_attachment(shown)) << shown;
  }
}

TEST(NavigationRules, AMoveWithinTheShownDocumentIsToldApart) {
  // Each case gives the new address, then the shown one. A move stays within the document when the
  // new address has a fragment, even an empty one, and both are equal up to the "#". Without a
  // fragment in the new address it is a load, whatever the shown one has.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"app://localhost/index.html#/float?id=1", "app://localhost/index.html#/watch/x", true},
      {"app://localhost/index.html#/float?id=1", "app://localhost/index.html", true},
      {"app://localhost/index.html#", "app://localhost/index.html", true},
      {"app://localhost/index.html#/a", "app://localhost/index.html#/a", true},
      {"app://localhost/index.html?x#/a", "app://localhost/index.html#/a", false},
      {"app://localhost/index.html", "app://localhost/index.html#/a", false},  // a new load
      {"app://localhost/other.html#/a", "app://localhost/index.html#/a", false},
      {"http://127.0.0.1:47420/player#t=1", "app://localhost/index.html", false},
      {"app://localhost/index.html#/a", "", false},  // the first load
  };
  for (const auto& [uri, shown, within] : cases) {
    EXPECT_EQ(shell::moves_within_document(uri, shown), within) << uri << " from " << shown;
  }
}

TEST(NavigationRules, ContentRulesBlockTopFrameDocumentsOutsideTheOrigin) {
  // This origin contains a dot, unlike kOrigin, so that the escaping in the filter can be seen.
  auto rules = nlohmann::json::parse(shell::top_frame_content_rules("app://local.host"));
  ASSERT_EQ(rules.size(), 2u);
  for (const auto& rule : rules) {
    EXPECT_EQ(rule["trigger"]["resource-type"], nlohmann::json({"document"}));
    EXPECT_EQ(rule["trigger"]["load-context"], nlohmann::json({"top-frame"}));
  }
  // The block for everything must come first: "ignore-previous-rules" lifts only rules listed
  // before it, so in the reverse order our own pages would be blocked too.
  EXPECT_EQ(rules[0]["trigger"]["url-filter"], ".*");
  EXPECT_EQ(rules[0]["action"]["type"], "block");
  // The origin is matched literally: its dot is no wildcard.
  EXPECT_EQ(rules[1]["trigger"]["url-filter"], "^app://local\\.host/");
  EXPECT_EQ(rules[1]["action"]["type"], "ignore-previous-rules");
}

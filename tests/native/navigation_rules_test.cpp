#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "shell/navigation_rules.h"

namespace {
constexpr const char* kOrigin = "app://localhost";
}

TEST(NavigationRules, OnlyAFramesOwnTextAmongAboutAddresses) {
  struct Case {
    const char* uri;
    bool allowed;
  };
  for (const auto& c :
       {Case{"app://localhost/index.html#/settings", true}, Case{"http://127.0.0.1:47420/", true},
        Case{"https://www.youtube.com/embed/x", true}, Case{"about:srcdoc", true}, Case{"about:blank", false},
        Case{"ABOUT:BLANK", false}, Case{"about:blank#x", false}, Case{"about:", false}}) {
    EXPECT_EQ(shell::navigation_allowed(c.uri), c.allowed) << c.uri;
  }
}

TEST(NavigationRules, TheTopFrameShowsOnlyOurPagesAndFramesNeverDo) {
  using shell::ResponseVerdict;
  struct Case {
    const char* uri;
    bool top_frame, would_download;
    ResponseVerdict want;
  };
  for (const auto& c : {
           Case{"app://localhost/index.html", true, false, ResponseVerdict::Show},
           Case{"app://localhost/index.html#/float?v=1", true, false, ResponseVerdict::Show},
           Case{"http://127.0.0.1:47420/outside?q=secret", true, false, ResponseVerdict::Refuse},
           Case{"app://localhost.evil/index.html", true, false, ResponseVerdict::Refuse},
           Case{"app://localhost", true, false, ResponseVerdict::Refuse},
           Case{"http://127.0.0.1:47420/player", false, false, ResponseVerdict::Show},
           Case{"app://localhost/index.html#/settings", false, false, ResponseVerdict::Refuse},  // framed app page
           Case{"http://127.0.0.1:47420/dropped.desktop", false, true, ResponseVerdict::Refuse},
           Case{"app://localhost/index.html", true, true, ResponseVerdict::Refuse},
       }) {
    EXPECT_EQ(shell::response_verdict(c.uri, c.top_frame, c.would_download, kOrigin), c.want)
        << c.uri << (c.top_frame ? " in the top frame" : " in a frame");
  }
  for (const char* saved : {"attachment", "Attachment; filename=dropped.desktop", " attachment ;filename*=x"}) {
    EXPECT_TRUE(shell::is_attachment(saved)) << saved;
  }
  for (const char* shown : {"inline", "", "inline; filename=attachment", "attachments"}) {
    EXPECT_FALSE(shell::is_attachment(shown)) << shown;
  }
}

TEST(NavigationRules, ContentRulesBlockTopFrameDocumentsOutsideTheOrigin) {
  auto rules = nlohmann::json::parse(shell::top_frame_content_rules("app://local.host"));
  ASSERT_EQ(rules.size(), 2u);
  for (const auto& rule : rules) {
    EXPECT_EQ(rule["trigger"]["resource-type"], nlohmann::json({"document"}));
    EXPECT_EQ(rule["trigger"]["load-context"], nlohmann::json({"top-frame"}));
  }
  EXPECT_EQ(rules[0]["trigger"]["url-filter"], ".*");
  EXPECT_EQ(rules[0]["action"]["type"], "block");
  // The origin is matched literally: its dot is no wildcard.
  EXPECT_EQ(rules[1]["trigger"]["url-filter"], "^app://local\\.host/");
  EXPECT_EQ(rules[1]["action"]["type"], "ignore-previous-rules");
}

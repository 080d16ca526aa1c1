/*
 * Checks two window decisions as tables of cases: whether an outer size calls for maximizing, and
 * which addresses requested for a new window are handed to the opener.
 */
#include <gtest/gtest.h>

#include "lib/window_rules.h"

// One side beyond the work area is enough: 2480 fits in 2560, but 1600 exceeds 1415. The last row
// sits at the top of the 32-bit range, where a comparison in float would find both widths equal.
TEST(MaximizeRule, OnlyAnOuterSizeBeyondTheWorkAreaMaximizes) {
  struct Case {
    shell::PhysicalSize outer, work;
    bool want;
  };
  for (const auto& c : {
           Case{{1240, 800}, {1240, 800}, false},  // equal: no
           Case{{1241, 800}, {1240, 800}, true},   // one pixel wider
           Case{{1240, 801}, {1240, 800}, true},   // one pixel taller
           Case{{1240, 800}, {2560, 1415}, false},
           Case{{2480, 1600}, {2560, 1415}, true},  // a 2x screen's physical pixels
           Case{{0, 0}, {0, 0}, false},
           Case{{4294967295u, 1}, {4294967294u, 1}, true},
       }) {
    EXPECT_EQ(should_maximize(c.outer, c.work), c.want)
        << c.outer.width << "x" << c.outer.height << " in " << c.work.width << "x" << c.work.height;
  }
}

TEST(NewWindowPolicy, OnlyWebAddressesGoToTheOpener) {
  struct Case {
    const char* url;
    bool opens;
  };
  // The scheme is matched whole and without regard to case, so "httpsx" fails.
  for (const auto& c :
       {Case{"https://www.youtube.com/watch?v=x", true}, Case{"http://example.org/", true},
        Case{"HTTPS://EXAMPLE.ORG/", true}, Case{"mailto:a@example.org", false}, Case{"about:blank", false},
        Case{"data:text/html,hi", false}, Case{"blob:app://localhost/1", false}, Case{"file:///etc/passwd", false},
        Case{"javascript:alert(1)", false}, Case{"", false}, Case{"httpsx://a", false}}) {
    auto target = new_window_opener_target(c.url);
    EXPECT_EQ(target.has_value(), c.opens) << c.url;
    if (target) {
      // The address is handed on as written, capitals included.
      EXPECT_EQ(*target, c.url);
    }
  }
}

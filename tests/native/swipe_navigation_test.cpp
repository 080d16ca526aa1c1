/*
 * Checks that can_swipe_with decides from the kinds of input device present.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lib/swipe_navigation.h"

TEST(SwipeNavigation, OnlyATouchpadOrTouchscreenCanSwipe) {
  struct Case {
    std::vector<GdkInputSource> sources;
    bool swipes;
  };
  // One touchpad or touchscreen is enough wherever it stands in the list; no devices at all, or
  // only mice, pens, erasers and trackpoints, are not.
  for (const auto& c : {
           Case{{}, false},
           Case{{GDK_SOURCE_MOUSE}, false},
           Case{{GDK_SOURCE_MOUSE, GDK_SOURCE_PEN, GDK_SOURCE_ERASER, GDK_SOURCE_TRACKPOINT}, false},
           Case{{GDK_SOURCE_TOUCHPAD}, true},
           Case{{GDK_SOURCE_MOUSE, GDK_SOURCE_TOUCHSCREEN}, true},
           Case{{GDK_SOURCE_TRACKPOINT, GDK_SOURCE_TOUCHPAD}, true},
       }) {
    EXPECT_EQ(can_swipe_with(c.sources), c.swipes) << c.sources.size() << " devices";
  }
}

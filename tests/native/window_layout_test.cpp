/*
 * Checks the calculations and text building behind a window's layout: fitting to the work area,
 * zoom steps, pixel conversion, colours, button margins, frame CSS, the start address and the
 * label script. The functions are called with plain values and no window is opened. Much of what
 * is pinned down is behaviour at the limits: oversized, negative and NaN input must still give a
 * usable number.
 */
#include <gtest/gtest.h>

#include <limits>

#include "shell/window_layout.h"

TEST(WindowLayout, OverflowKeepsTheWindowInsideTheWorkAreaLessItsMargin) {
  struct Case {
    std::optional<shell::PreventOverflow> prevent;
    double width, height;
    shell::WindowSize work;
    std::optional<shell::WindowSize> want;  // none: the window may overflow
  };
  using shell::LogicalSize;
  for (const auto& c : {
           // No setting and false both give no margin, so the window is not fitted. True gives a
           // margin of zero. With a margin of 40 x 20, a 1000 x 700 work area leaves 960 x 680,
           // and a window that already fits keeps its size. A negative margin does not let the
           // window grow past the work area.
           Case{std::nullopt, 1240, 800, {1000, 700}, std::nullopt},
           Case{false, 1240, 800, {1000, 700}, std::nullopt},
           Case{true, 1240, 800, {1000, 700}, shell::WindowSize{1000, 700}},
           Case{true, 800, 600, {1000, 700}, shell::WindowSize{800, 600}},
           Case{LogicalSize{40, 20}, 1240, 800, {1000, 700}, shell::WindowSize{960, 680}},
           Case{LogicalSize{40, 20}, 900, 600, {1000, 700}, shell::WindowSize{900, 600}},
           Case{LogicalSize{2000, 2000}, 1240, 800, {1000, 700}, shell::WindowSize{1, 1}},  // never below 1 x 1
           Case{LogicalSize{-50, -50}, 1240, 800, {1000, 700}, shell::WindowSize{1000, 700}},
       }) {
    auto margin = shell::overflow_margin(c.prevent);
    // Both optionals must agree here, because the lines after the continue dereference want on the
    // strength of margin alone.
    ASSERT_EQ(margin.has_value(), c.want.has_value());
    if (!margin) continue;
    auto size = shell::fit_to_work_area(c.width, c.height, c.work, *margin);
    EXPECT_EQ(size.width, c.want->width) << c.width << " in " << c.work.width << " less " << margin->width;
    EXPECT_EQ(size.height, c.want->height) << c.height << " in " << c.work.height << " less " << margin->height;
  }
}

TEST(WindowLayout, ZoomKeysStepByATenthAndStayInBounds) {
  using shell::ZoomKey;
  // EXPECT_DOUBLE_EQ allows a few units in the last place, needed because 0.1 has no exact binary
  // form. Near a bound the step is cut short: 0.31 less 0.1 would be 0.21, but the result is 0.3.
  EXPECT_DOUBLE_EQ(shell::zoom_step(1, ZoomKey::In), 1.1);
  EXPECT_DOUBLE_EQ(shell::zoom_step(1.1, ZoomKey::Out), 1);
  EXPECT_DOUBLE_EQ(shell::zoom_step(2.5, ZoomKey::Reset), 1);
  EXPECT_DOUBLE_EQ(shell::zoom_step(4.9, ZoomKey::In), 5);
  EXPECT_DOUBLE_EQ(shell::zoom_step(0.31, ZoomKey::Out), 0.3);
  double zoom = 1;
  // Forty steps lead from 1 to 5; the other sixty must leave the zoom at the upper bound.
  for (int i = 0; i < 100; ++i) zoom = shell::zoom_step(zoom, ZoomKey::In);
  EXPECT_DOUBLE_EQ(zoom, 5);
}

TEST(WindowLayout, SizesColoursAndPlaces) {
  EXPECT_EQ(shell::physical_length(356, 2), 712u);
  // The result is unsigned, so a negative length has to become 0 before conversion instead of
  // wrapping to a huge number.
  EXPECT_EQ(shell::physical_length(-3, 2), 0u);
  EXPECT_EQ(shell::physical_length(10.6, 1), 11u);

  // One definition is filled in step by step, so the order counts: each "not set" check has to run
  // before its field is assigned.
  shell::WindowDefinition d;
  EXPECT_FALSE(shell::max_size_hint(d));
  d.maxWidth = 900;
  auto max = shell::max_size_hint(d);
  ASSERT_TRUE(max);
  EXPECT_EQ(max->width, 900);
  EXPECT_EQ(max->height, 32767) << "an open side is as large as X allows";

  EXPECT_FALSE(shell::background_colour(d));
  d.backgroundColor = shell::Rgba{255, 0, 51, 255};
  auto colour = shell::background_colour(d);
  ASSERT_TRUE(colour);
  EXPECT_DOUBLE_EQ(colour->red, 1);
  // Channels go from 0-255 to 0-1: 51 / 255 is 0.2.
  EXPECT_DOUBLE_EQ(colour->blue, 0.2);
  EXPECT_DOUBLE_EQ(colour->alpha, 1);
  // Transparent wins over the colour's own alpha, which is still 255 here.
  d.transparent = true;
  EXPECT_DOUBLE_EQ(shell::background_colour(d)->alpha, 0);

  // The buttons' left edge and vertical middle: 12 px buttons at y 28 start at 22.
  auto at = shell::window_button_margins(shell::LogicalPosition{20, 28});
  EXPECT_EQ(at.start, 20);
  EXPECT_EQ(at.top, 22);
  // With no position given, fixed margins apply.
  auto fallback = shell::window_button_margins(std::nullopt);
  EXPECT_EQ(fallback.start, 12);
  EXPECT_EQ(fallback.top, 10);
}

TEST(WindowLayout, FrameInThePagesThemeColour) {
  // Only the solid frame drawn where no compositor draws a shadow, drawn opaque.
  EXPECT_EQ(shell::frame_css({20 / 255.0, 21 / 255.0, 22 / 255.0, 0.5}),
            ".solid-csd decoration, .solid-csd decoration:backdrop "
            "{ background-color: rgb(20, 21, 22); border-color: rgb(20, 21, 22); box-shadow: none; }");
  // Values the page cannot have come in range: nothing but three numbers reaches the style.
  EXPECT_EQ(shell::frame_css({-1, 2, std::numeric_limits<double>::quiet_NaN(), 1}),
            ".solid-csd decoration, .solid-csd decoration:backdrop "
            "{ background-color: rgb(0, 255, 0); border-color: rgb(0, 255, 0); box-shadow: none; }");
}

TEST(WindowLayout, StartAddressAndLabelScript) {
  using Kind = shell::WindowUrl::Kind;
  // Exactly one slash joins base and path, whether or not the path brings its own. Fragment and
  // query pass through unchanged, and an External address ignores the base.
  EXPECT_EQ(shell::start_address({Kind::App, "index.html"}, "app://localhost"), "app://localhost/index.html");
  EXPECT_EQ(shell::start_address({Kind::App, "/index.html#/float?v=1"}, "app://localhost"),
            "app://localhost/index.html#/float?v=1");
  EXPECT_EQ(shell::start_address({Kind::External, "https://example.org/x"}, "app://localhost"),
            "https://example.org/x");
  // The label is JSON text inside the script, never pasted in as code.
  EXPECT_EQ(shell::label_script("main"),
            R"(Object.defineProperty(window,"__shell",{value:Object.freeze({label:"main"})});)");
  // The label's quote comes out as \", so it does not end the string literal and the rest stays
  // text.
  EXPECT_NE(shell::label_script("a\"});alert(1);//").find(R"(label:"a\"});alert(1);//")"), std::string::npos);
}

TEST(WindowLayout, WholePixelsStayWithinWhatXCanAddress) {
  struct Case {
    double value;
    int lowest;
    int pixels;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Results are held between the given lowest value and 32767. The limit must be applied before
  // the conversion to int, since converting 1e308 directly is undefined in C++. NaN counts as 0
  // and is then raised to the lowest value, giving 0 or 1 here.
  for (const auto& c : {Case{356.4, 1, 356}, Case{-20, -32768, -20}, Case{0.2, 1, 1}, Case{-5, 1, 1},
                        Case{1e308, 1, 32767}, Case{-1e308, -32768, -32768}, Case{nan, -32768, 0}, Case{nan, 1, 1}}) {
    EXPECT_EQ(shell::whole_pixels(c.value, c.lowest), c.pixels) << c.value << " " << c.lowest;
  }
}

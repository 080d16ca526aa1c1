// The floating window's arguments come from a page: every key missing, of
// the wrong kind or unknown, every number that is not finite, sizes and
// places out of range and addresses outside the program's pages.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "float_window_args.h"

namespace {

using nlohmann::json;

// The good call the other tests start from, changing one key at a time, so that a refusal can be
// put down to that key. The y of 648.5 shows that fractions are kept.
json valid() {
  return {{"label", "float"}, {"url", "index.html#/float?id=v1&v=yt1&title=A+%26+B&channel=C&start=83&play=1"},
          {"title", "A & B"}, {"width", 356},
          {"height", 236},    {"minWidth", 356},
          {"minHeight", 236}, {"x", 1068},
          {"y", 648.5},       {"focus", false}};
}

// Adds the key or replaces its value. A null value leaves the key in place holding null, which is
// a different case from without().
json with(const char* key, json value) {
  json args = valid();
  args[key] = std::move(value);
  return args;
}

json without(const char* key) {
  json args = valid();
  args.erase(key);
  return args;
}

// Static storage, because the asset table holds only a span over these bytes. The tests look at
// asset names and not at content.
const std::uint8_t kBytes[] = {0};

// Two pages and one script, all with a leading slash in their keys. The script is there so that an
// existing asset which is not a page can be asked for.
shell::AssetProvider assets() {
  shell::AssetTable table;
  for (std::string_view key : {"/index.html", "/assets/index-1a2b.js", "/sub/page.html"}) {
    table.entries.push_back({key, std::span<const std::uint8_t>(kBytes)});
  }
  return shell::AssetProvider(std::move(table));
}

// Runs both steps as one: reading checks the kinds of the arguments, and the definition checks
// their values. An error of either step comes out the same way, so a test using this does not show
// which step refused.
shell::Result<shell::WindowDefinition> definition(const json& args) {
  auto read = read_float_window_args(args);
  if (!read) return shell::Error{read.error()};
  return float_window_definition(read.value(), assets());
}

}  // namespace

TEST(FloatWindowArgs, ReadsEveryKeyOfAGoodCall) {
  auto read = read_float_window_args(valid());
  ASSERT_TRUE(read) << read.error();
  const auto& a = read.value();
  EXPECT_EQ(a.label, "float");
  EXPECT_EQ(a.title, "A & B");
  EXPECT_EQ(a.width, 356);
  EXPECT_EQ(a.height, 236);
  EXPECT_EQ(a.minWidth, 356);
  EXPECT_EQ(a.minHeight, 236);
  EXPECT_EQ(a.x, 1068);
  EXPECT_EQ(a.y, 648.5);
  EXPECT_FALSE(a.focus);
}

TEST(FloatWindowArgs, AMissingMistypedOrUnknownArgumentIsTheShellsArgumentError) {
  // JSON text has no way to write these two, but a json value built in code can hold them. A
  // failure message prints them as null.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    json args;
    std::string error;
  };
  // Null is a wrong kind for label, height and focus, while for x and y the message itself allows
  // it.
  std::vector<Case> cases = {
      {json::array(), "the arguments must be a JSON object"},
      {json("float"), "the arguments must be a JSON object"},
      {with("extra", 1), "unknown argument \"extra\""},
      {with("label", 7), "argument \"label\" must be a text"},
      {with("label", nullptr), "argument \"label\" must be a text"},
      {with("label", json::array({"float"})), "argument \"label\" must be a text"},
      {with("url", json::object()), "argument \"url\" must be a text"},
      {with("title", false), "argument \"title\" must be a text"},
      {with("width", "356"), "argument \"width\" must be a number"},
      {with("height", nullptr), "argument \"height\" must be a number"},
      {with("minWidth", nan), "argument \"minWidth\" must be a number"},
      {with("minHeight", inf), "argument \"minHeight\" must be a number"},
      {with("x", "1"), "argument \"x\" must be a number or null"},
      {with("y", -inf), "argument \"y\" must be a number or null"},
      {with("x", nan), "argument \"x\" must be a number or null"},
      {with("focus", 1), "argument \"focus\" must be true or false"},
      {with("focus", nullptr), "argument \"focus\" must be true or false"},
  };
  // The keys x and y are left out of this list because a call without them is accepted and just
  // gives no position.
  for (const char* key : {"label", "url", "title", "width", "height", "minWidth", "minHeight", "focus"}) {
    cases.push_back({without(key), std::string("argument \"") + key + "\" is missing"});
  }
  // Read in order: the first wrong one is named.
  json two_wrong = without("width");
  // With width missing, focus a text and label a number, the error names label, which is read
  // before the other two.
  two_wrong["focus"] = "yes";
  two_wrong["label"] = 1;
  cases.push_back({two_wrong, "argument \"label\" must be a text"});
  cases.push_back({json::object(), "argument \"label\" is missing"});

  for (const auto& c : cases) {
    auto read = read_float_window_args(c.args);
    ASSERT_FALSE(read) << c.args;
    EXPECT_EQ(read.error(), c.error) << c.args;
  }
}

TEST(FloatWindowArgs, ThePositionIsUsedOnlyWhenBothCoordinatesAreGiven) {
  struct Case {
    json args;
    bool placed;
  };
  // Null and missing count the same. One coordinate alone is dropped: with x null, the y of 648.5
  // is not used either.
  for (const auto& c : {Case{valid(), true}, Case{with("x", nullptr), false}, Case{with("y", nullptr), false},
                        Case{without("x"), false}, Case{without("y"), false}}) {
    auto d = definition(c.args);
    ASSERT_TRUE(d) << d.error();
    EXPECT_EQ(d.value().x.has_value() && d.value().y.has_value(), c.placed) << c.args;
    // Holds for each case by itself: the definition has both coordinates or neither, never half a
    // position.
    EXPECT_EQ(d.value().x.has_value(), d.value().y.has_value()) << c.args;
  }
  auto placed = definition(valid());
  ASSERT_TRUE(placed);
  EXPECT_EQ(*placed.value().x, 1068);
  EXPECT_EQ(*placed.value().y, 648.5);
}

TEST(FloatWindowArgs, TheWindowIsAFloatingPlayerWindow) {
  // Focus is turned on here because valid() has it off. The last check of the test uses the plain
  // call, so both values are seen to pass through.
  auto d = definition(with("focus", true));
  ASSERT_TRUE(d) << d.error();
  const auto& w = d.value();
  EXPECT_EQ(w.label, "float");
  EXPECT_EQ(w.url.kind, shell::WindowUrl::Kind::App);
  // The address is kept whole, with the query inside its fragment still encoded as the page sent
  // it.
  EXPECT_EQ(w.url.value, valid()["url"]);
  EXPECT_EQ(w.title, "A & B");
  EXPECT_EQ(w.width, 356);
  EXPECT_EQ(w.height, 236);
  EXPECT_EQ(w.minWidth, 356);
  EXPECT_EQ(w.minHeight, 236);
  EXPECT_FALSE(w.maxWidth || w.maxHeight);
  EXPECT_TRUE(w.resizable && w.minimizable && w.maximizable && w.closable && w.visible && w.decorations);
  // No argument sets these two. The definition turns them on for every floating window, as it
  // fixes the other flags here except focus.
  EXPECT_TRUE(w.alwaysOnTop && w.visibleOnAllWorkspaces);
  EXPECT_FALSE(w.alwaysOnBottom || w.maximized || w.fullscreen || w.transparent || w.contentProtected);
  EXPECT_TRUE(w.focus);
  EXPECT_FALSE(definition(valid()).value().focus);
}

TEST(FloatWindowArgs, SizesBelowOnePixelAreRefusedAndHugeOnesCut) {
  for (const char* key : {"width", "height", "minWidth", "minHeight"}) {
    // The limit is 1 itself: 0.5 is refused and not rounded up.
    for (double small : {0.0, 0.5, -1.0, -1e308}) {
      auto d = definition(with(key, small));
      ASSERT_FALSE(d) << key << " " << small;
      EXPECT_EQ(d.error(), std::string("argument \"") + key + "\" must be at least 1");
    }
  }
  // 1e308 is finite, so it passes the reading step, and the definition then cuts it to 16383. Too
  // large is cut while too small is an error.
  auto huge = definition(with("width", 1e308));
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge.value().width, 16383);
  auto huge_min = definition(with("minHeight", 40000));
  ASSERT_TRUE(huge_min);
  EXPECT_EQ(*huge_min.value().minHeight, 16383);
  // Places are cut on the negative side too, each coordinate alone: x becomes -16383 and y stays
  // 648.5.
  auto far = definition(with("x", -1e308));
  ASSERT_TRUE(far);
  EXPECT_EQ(*far.value().x, -16383);
  EXPECT_EQ(*far.value().y, 648.5);
}

TEST(FloatWindowArgs, OnlyTheFloatingWindowsLabelIsTaken) {
  // The match is exact: another case, a space at either end, an added character and the empty text
  // are all refused. The last label has a zero-width space inside and looks the same as the good
  // one on screen.
  for (const char* label : {"main", "", "main ", "Float", "float ", " float", "float2", "fl\u200boat"}) {
    auto d = definition(with("label", label));
    ASSERT_FALSE(d) << label;
    EXPECT_EQ(d.error(), "argument \"label\" must be \"float\"") << label;
  }
}

TEST(FloatWindowArgs, TheWindowAndItsMinimumFitTheWorkArea) {
  const shell::LogicalSize area{1440, 875};
  struct Case {
    double width, height, min_width, min_height;
    double fitted_width, fitted_height, fitted_min_width, fitted_min_height;
  };
  // Each of the four numbers is cut to the area by itself. In the last case the width goes from
  // 2000 to 1440 and the minimum height from 9000 to 875, while the height of 300 and the minimum
  // width of 356 already fit and stay.
  for (const auto& c : {
           Case{356, 236, 356, 236, 356, 236, 356, 236},
           Case{1440, 875, 1440, 875, 1440, 875, 1440, 875},
           Case{16383, 16383, 16383, 16383, 1440, 875, 1440, 875},
           Case{2000, 300, 356, 9000, 1440, 300, 356, 875},
       }) {
    auto d = definition(valid());
    ASSERT_TRUE(d);
    auto w = d.value();
    // The sizes are set on a finished definition, so only the fitting step decides what comes out.
    w.width = c.width;
    w.height = c.height;
    w.minWidth = c.min_width;
    w.minHeight = c.min_height;
    fit_float_window(w, area);
    EXPECT_EQ(w.width, c.fitted_width) << c.width;
    EXPECT_EQ(w.height, c.fitted_height) << c.height;
    EXPECT_EQ(*w.minWidth, c.fitted_min_width) << c.min_width;
    EXPECT_EQ(*w.minHeight, c.fitted_min_height) << c.min_height;
  }
}

TEST(FloatWindowArgs, OnlyPagesOfTheProgramsOwnAssetsAreShown) {
  // Query and fragment play no part in finding the page, and the leading slash may be left out.
  for (const char* url : {"index.html", "index.html#/float?id=1", "/index.html?x=1#/float", "sub/page.html#a"}) {
    auto d = definition(with("url", url));
    EXPECT_TRUE(d) << url << ": " << d.error();
  }
  // Anything with a scheme or host is refused, even in the app's own scheme. Parent steps are
  // refused although "sub/../index.html" would lead to a real page, and so are percent-encoded
  // spellings of a good name. An empty path does not stand for the index page, and a script that
  // exists is still not a page.
  for (const char* url : {"http://127.0.0.1:8080/index.html",
                          "https://example.com/",
                          "HTTP://example.com/index.html",
                          "//example.com/index.html",
                          "app://localhost/index.html",
                          "file:///etc/passwd",
                          "javascript:alert(1)",
                          "data:text/html,<script>1</script>",
                          "about:blank",
                          "ipc://localhost/index.html",
                          "../index.html",
                          "sub/../index.html",
                          "sub/../../index.html",
                          "%2e%2e/index.html",
                          "sub/%2E%2E/index.html",
                          "sub%2f..%2findex.html",
                          "index%2ehtml",
                          "..\\index.html",
                          "",
                          "#/float",
                          "?x",
                          "assets/index-1a2b.js",
                          "missing.html",
                          "index.html/",
                          " index.html"}) {
    auto d = definition(with("url", url));
    ASSERT_FALSE(d) << url;
    EXPECT_NE(d.error().find("is not a page of the application"), std::string::npos) << d.error();
  }
}

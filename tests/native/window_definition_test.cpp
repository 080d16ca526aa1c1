/*
 * Checks how a window's settings, written as JSON text, become a WindowDefinition: the defaults,
 * the accepted spellings of keys, the error messages and the optional records. Most of the tests
 * go through the read helper, which runs the strict parser and then the definition reader, so a
 * wanted error may come from either stage. The last test calls the key conversion directly. The
 * tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "shell/json_text.h"
#include "shell/window_definition.h"

using shell::TitleBarStyle;

namespace {

// A parse error is handed on as the definition's own error, so the tests read failures of both
// stages from one Result. The early return also matters because a failed parse has no value to
// read.
shell::Result<shell::WindowDefinition> read(const std::string& text) {
  auto parsed = shell::parse_json_strict(text);
  if (!parsed) return shell::Error{parsed.error()};
  return shell::read_window_definition(parsed.value());
}

}  // namespace

TEST(WindowDefinition, LeftOutFieldsTakeTheirDefaults) {
  // An empty object is a full definition: no key is required.
  auto definition = read("{}");
  ASSERT_TRUE(definition) << definition.error();
  const auto& d = definition.value();
  EXPECT_EQ(d.label, "main");
  EXPECT_EQ(d.url.value, "index.html");
  EXPECT_EQ(d.url.kind, shell::WindowUrl::Kind::App);
  EXPECT_EQ(d.width, 800);
  EXPECT_EQ(d.height, 600);
  EXPECT_TRUE(d.create);
  EXPECT_EQ(d.titleBarStyle, TitleBarStyle::Visible);
  // A minimum that was left out stays an empty optional, which is distinct from a minimum of 0.
  EXPECT_FALSE(d.minWidth.has_value());
  EXPECT_TRUE(d.resizable && d.closable && d.focus && d.visible && d.decorations);
  EXPECT_FALSE(d.alwaysOnTop || d.fullscreen || d.maximized || d.transparent);
}

TEST(WindowDefinition, AcceptsKebabCaseForMultiWordKeysAndSnakeCaseForOne) {
  // The one key in snake_case is an exception: min_width is refused as unknown in the bad-text
  // cases below.
  auto definition = read(R"({"min-width": 720, "min-height": 520, "title-bar-style": "Overlay",
                              "hidden-title": true, "traffic-light-position": {"x": 20, "y": 28},
                              "always-on-top": true, "disable_input_accessory_view": true})");
  ASSERT_TRUE(definition) << definition.error();
  const auto& d = definition.value();
  // An empty optional compares unequal to 720, so this also fails if the kebab-case key was
  // accepted but not stored.
  EXPECT_EQ(d.minWidth, 720);
  EXPECT_EQ(d.minHeight, 520);
  EXPECT_EQ(d.titleBarStyle, TitleBarStyle::Overlay);
  EXPECT_TRUE(d.hiddenTitle);
  // The assertion ends the test on an empty optional, before the two lines below dereference it.
  ASSERT_TRUE(d.trafficLightPosition);
  EXPECT_EQ(d.trafficLightPosition->x, 20);
  EXPECT_EQ(d.trafficLightPosition->y, 28);
  EXPECT_TRUE(d.alwaysOnTop);
  EXPECT_TRUE(d.disableInputAccessoryView);
}

// An unrecognised word such as "hidden", or an empty text, falls back to Visible instead of
// failing. That differs from theme, where an unknown word is an error. A value that is not text
// does fail, as the next test shows.
TEST(WindowDefinition, TitleBarStyleIsTextComparedInLowerCase) {
  struct Case {
    const char* value;
    TitleBarStyle want;
  };
  for (const auto& c : {Case{"\"overlay\"", TitleBarStyle::Overlay}, Case{"\"OVERLAY\"", TitleBarStyle::Overlay},
                        Case{"\"Transparent\"", TitleBarStyle::Transparent}, Case{"\"hidden\"", TitleBarStyle::Visible},
                        Case{"\"\"", TitleBarStyle::Visible}}) {
    // The case values carry their own JSON quotes, so the second one gives {"titleBarStyle":
    // "OVERLAY"}.
    auto definition = read(std::string(R"({"titleBarStyle": )") + c.value + "}");
    ASSERT_TRUE(definition) << c.value << ": " << definition.error();
    EXPECT_EQ(definition.value().titleBarStyle, c.want) << c.value;
  }
}

TEST(WindowDefinition, BadTextFailsWithTheKeyNamed) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  for (const auto& c : {
           // An explicit null is an error and does not count as a field left out. Two spellings of
           // one key count as the same key given twice, and the message names it in camelCase:
           // minWidth with min-width reports "minWidth".
           Case{R"({"titleBarStyle": 1})", "\"titleBarStyle\" must be a text"},
           Case{R"({"titleBarStyle": null})", "\"titleBarStyle\" must be a text"},
           Case{R"({"width": 1, "width": 2})", "\"width\" is given twice"},
           Case{R"({"minWidth": 1, "min-width": 2})", "\"minWidth\" is given twice"},
           Case{R"({"disableInputAccessoryView": true, "disable_input_accessory_view": true})",
                "\"disableInputAccessoryView\" is given twice"},
           Case{R"({"min_width": 1})", "unknown window key \"min_width\""},
           Case{R"({"widht": 1})", "unknown window key \"widht\""},
           Case{R"({"width": "wide"})", "\"width\" must be a number"},
           Case{R"({"resizable": "yes"})", "\"resizable\" must be true or false"},
           Case{R"({"trafficLightPosition": {"x": 1}})", "\"trafficLightPosition\""},
           Case{R"({"backgroundColor": "#12345"})", "\"backgroundColor\""},
           Case{R"({"theme": "sepia"})", "\"theme\" must be one of"},
           Case{R"({"dataStoreIdentifier": [1, 2]})", "\"dataStoreIdentifier\""},
       }) {
    auto definition = read(c.text);
    // An accepted text stops the test here, since there would be no error to read. A wrong message
    // below is just recorded, and the loop goes on.
    ASSERT_FALSE(definition) << c.text;
    EXPECT_NE(definition.error().find(c.mentions), std::string::npos) << c.text << " -> " << definition.error();
  }
}

TEST(WindowDefinition, ReadsOptionalRecords) {
  // The last pair of hex digits is the alpha: 80 in hex is 128. The scheme in capitals must still
  // make the address External.
  auto definition = read(R"({"backgroundColor": "#ff000080", "preventOverflow": {"width": 10, "height": 20},
                              "url": "HTTPS://example.org/", "theme": "dark", "devtools": true})");
  ASSERT_TRUE(definition) << definition.error();
  const auto& d = definition.value();
  ASSERT_TRUE(d.backgroundColor);
  EXPECT_EQ(d.backgroundColor->red, 255);
  EXPECT_EQ(d.backgroundColor->alpha, 128);
  ASSERT_TRUE(d.preventOverflow);
  // std::get throws if preventOverflow holds its other form, the plain true or false, so this
  // checks the form as well as the height.
  EXPECT_EQ(std::get<shell::LogicalSize>(*d.preventOverflow).height, 20);
  EXPECT_EQ(d.url.kind, shell::WindowUrl::Kind::External);
  EXPECT_EQ(d.theme, shell::Theme::Dark);
  EXPECT_EQ(d.devtools, true);
}

TEST(WindowDefinition, KebabCaseOfKeys) {
  // Each capital becomes a hyphen and its small letter; a key of one word comes back unchanged.
  EXPECT_EQ(shell::kebab_case("minWidth"), "min-width");
  EXPECT_EQ(shell::kebab_case("limitNavigationsToAppBoundDomains"), "limit-navigations-to-app-bound-domains");
  EXPECT_EQ(shell::kebab_case("label"), "label");
}

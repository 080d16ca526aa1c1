// Whether the machine has a GPU render node, read from a device folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "shell/application.h"
#include "shell/render_node.h"
#include "update_support.h"

namespace {

struct DeviceFolderCase {
  const char* name;
  bool folder_exists;
  std::vector<std::string> entries;
  bool has_render_node;
};
void PrintTo(const DeviceFolderCase& c, std::ostream* out) { *out << c.name; }

class RenderNode : public testing::TestWithParam<DeviceFolderCase> {};

// Compositing stays on (WebKit's default) only where there is a render node.
TEST_P(RenderNode, IsFoundOnlyAsARenderDEntryAndDecidesCompositing) {
  const auto& c = GetParam();
  update_test::TempDir root;
  auto folder = root / "dri";
  if (c.folder_exists) std::filesystem::create_directory(folder);
  for (const auto& name : c.entries) std::ofstream(folder / name) << "";
  EXPECT_EQ(shell::has_render_node(folder), c.has_render_node);
  EXPECT_EQ(shell::EngineOptions::for_machine(folder).accelerated_compositing, c.has_render_node);
}

INSTANTIATE_TEST_SUITE_P(DeviceFolders, RenderNode,
                         testing::Values(DeviceFolderCase{"NoFolder", false, {}, false},
                                         DeviceFolderCase{"EmptyFolder", true, {}, false},
                                         DeviceFolderCase{"CardOnly", true, {"card0"}, false},
                                         DeviceFolderCase{"RenderNode", true, {"renderD128"}, true},
                                         DeviceFolderCase{"CardAndRenderNode", true, {"card0", "renderD128"}, true},
                                         DeviceFolderCase{"ByPathOnly", true, {"by-path"}, false}),
                         [](const testing::TestParamInfo<DeviceFolderCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(RenderNodeFolder, AFileInsteadOfAFolderHasNone) {
  update_test::TempDir root;
  std::ofstream(root / "dri") << "";
  EXPECT_FALSE(shell::has_render_node(root / "dri"));
}

}  // namespace

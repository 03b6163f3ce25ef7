// Where the game finds its art and sound from the place of its executable: an unpacked folder,
// an install under a prefix, a build tree; and nothing that merely looks like one of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/AssetRoot.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

struct Layout {
  const char* what;
  std::vector<const char*> folders;  // made under the temporary folder
  const char* exe;                   // the executable's path in it
  const char* root;                  // the expected root, "" for none
};

void PrintTo(const Layout& l, std::ostream* os) { *os << l.what; }

class AssetRootSearch : public ::testing::TestWithParam<Layout> {};

TEST_P(AssetRootSearch, FindsTheNearestRootForTheExecutable) {
  const Layout& l = GetParam();
  sctest::TempDir dir;
  for (const char* f : l.folders) fs::create_directories(fs::path(dir.path()) / f);
  const fs::path exe = fs::path(dir.path()) / l.exe;
  fs::create_directories(exe.parent_path());
  std::ofstream(exe) << "#!/bin/sh\n";
  const std::string expected = *l.root ? (fs::path(dir.path()) / l.root).lexically_normal().string() : "";
  EXPECT_EQ(sc::FindAssetRoot(exe), expected) << l.what;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, AssetRootSearch,
    ::testing::Values(
        Layout{"unpacked: assets beside the executable", {"game/assets/art", "game/assets/sound"}, "game/sugarcloud",
               "game/assets"},
        Layout{"installed under a prefix", {"usr/share/sugarcloud/art", "usr/share/sugarcloud/sound"}, "usr/bin/sugarcloud",
               "usr/share/sugarcloud"},
        Layout{"installed as a Debian game", {"usr/share/sugarcloud/art"}, "usr/games/sugarcloud", "usr/share/sugarcloud"},
        Layout{"sound alone is a root too", {"usr/share/sugarcloud/sound"}, "usr/bin/sugarcloud", "usr/share/sugarcloud"},
        Layout{"a build tree: generated assets one folder up", {"build/assets/art", "build/assets/sound", "build/src"},
               "build/src/sugarcloud", "build/assets"},
        Layout{"a test binary deeper in the build tree", {"build/assets/art", "build/tests/app"}, "build/tests/app/test_app",
               "build/assets"},
        Layout{"the nearest build tree wins over a source tree's assets above it",
               {"assets/art", "build/assets/art"}, "build/src/sugarcloud", "build/assets"},
        Layout{"an install wins over a build tree above it", {"assets/art", "pfx/share/sugarcloud/art"},
               "pfx/bin/sugarcloud", "pfx/share/sugarcloud"},
        Layout{"beside the executable wins over an install", {"pfx/bin/assets/art", "pfx/share/sugarcloud/art"},
               "pfx/bin/sugarcloud", "pfx/bin/assets"},
        Layout{"empty asset folders are no root", {"game/assets/other", "share/sugarcloud"}, "game/sugarcloud", ""},
        Layout{"an install of another game is not ours", {"usr/share/othergame/art"}, "usr/bin/sugarcloud", ""},
        Layout{"nothing at all", {}, "usr/bin/sugarcloud", ""}),
    [](const ::testing::TestParamInfo<Layout>& info) { return "Layout" + std::to_string(info.index); });

TEST(AssetRoot, TheRunningTestFindsTheBuildTreesGeneratedAssets) {
  // This binary lives in the build tree, so the root is the folder the generators wrote into.
  EXPECT_EQ(fs::weakly_canonical(sc::AssetRoot()), fs::weakly_canonical(SUGARCLOUD_ASSET_DIR));
}

TEST(AssetRoot, NoExecutableNoRoot) { EXPECT_EQ(sc::FindAssetRoot({}), ""); }

}  // namespace

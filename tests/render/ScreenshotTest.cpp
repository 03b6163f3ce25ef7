// Screenshots: one when a scene starts, then one every shotsEvery seconds of game time.
#include <algorithm>
#include <filesystem>

#include "platform/core/SceneManager.h"
#include "platform/render/PngFile.h"
#include "render/RenderFixture.h"
#include "support/TempDir.h"

using namespace sc;
using sctest::RenderTest;

namespace {
class ScreenshotTest : public RenderTest {};

std::vector<std::string> Files(const std::string& dir) {
  std::vector<std::string> out;
  for (auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(ScreenshotTest, SceneStartThenEverySecondNamedByFrameAndScene) {
  sctest::TempDir shots;
  Install(108, 192, shots.path(), 1.0);
  SceneManager::RegisterScene("Making", [](Scene&) {
    MakeCamera();
    MakeSprite("low", {255, 0, 0, 255}, {0, -2.5f, 0});
  });
  SceneManager::RegisterScene("Eating", [](Scene&) { MakeCamera({0, 0, -10}, Color::FromBytes(0, 255, 0)); });
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("Making"));
  Advance(2.5);  // frames 1..150
  SceneManager::LoadScene("Eating");
  Step(2);  // loaded at the end of frame 151, first drawn in frame 152

  EXPECT_EQ(Files(shots.path()),
            (std::vector<std::string>{"000001_Making.png", "000061_Making.png", "000121_Making.png",
                                      "000152_Eating.png"}));
  // Only the frames shot were drawn.
  EXPECT_EQ(Renderer::Current()->framesDrawn(), 4);

  std::string error;
  auto first = PngFile::Read(shots.File("000001_Making.png"), error);
  ASSERT_TRUE(first) << error;
  ASSERT_EQ(first->width(), 108);
  ASSERT_EQ(first->height(), 192);
  // The quad in the lower half is in the lower half of the picture.
  EXPECT_TRUE(Near(first->GetPixel32(54, 48), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(first->GetPixel32(54, 144), {0, 0, 0, 255}));
  auto eating = PngFile::Read(shots.File("000152_Eating.png"), error);
  ASSERT_TRUE(eating) << error;
  EXPECT_TRUE(Near(eating->GetPixel32(54, 48), {0, 255, 0, 255}));
}

}  // namespace

// Art by name: the first folder that has it wins; missing art is a logged stand-in.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Runtime.h"
#include "platform/core/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/Resources.h"
#include "support/TempDir.h"

using namespace sc;

namespace {

// Checks how Resources finds art by name in two temporary folders, the artist's searched before
// the generated one. Each test writes small files, loads them by name, and looks at the pixels,
// the cache or the captured log.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsole(false);
    std::filesystem::create_directories(artist_.path());
    std::filesystem::create_directories(generated_.path());
    Resources::SetSearchPath({artist_.path(), generated_.path()});
    Resources::ClearCache();
  }
  void TearDown() override {
    Resources::ClearCache();
    Log::SetConsole(true);
  }
  static void WritePng(const std::string& path, int w, int h, Color32 c) {
    std::string error;
    ASSERT_TRUE(PngFile::Write(path, w, h, std::vector<Color32>(static_cast<size_t>(w) * h, c), error)) << error;
  }
  // Declared first, so it exists before SetUp sets the search path and outlives the folders.
  sc::Runtime runtime_;  // the resource cache and search path live in it
  sctest::TempDir artist_, generated_;
};

TEST_F(ResourcesTest, TheArtistsFileComesBeforeTheGeneratedOne) {
  // The two jars differ in size and colour, so the result shows which file was read. The stick
  // exists only in the second folder, which proves that the search goes on past the first.
  WritePng(generated_.File("jar.png"), 8, 4, {0, 255, 0, 255});
  WritePng(generated_.File("stick.png"), 2, 2, {0, 255, 0, 255});
  WritePng(artist_.File("jar.png"), 6, 3, {255, 0, 0, 255});
  auto jar = Resources::LoadSprite("jar");
  ASSERT_TRUE(jar && jar->texture);
  EXPECT_EQ(jar->texture->width(), 6);
  EXPECT_EQ(jar->texture->GetPixel32(5, 2), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(jar->name, "jar");
  EXPECT_EQ(jar->pixelsPerUnit, 100.0f);
  EXPECT_EQ(jar->rect, (Rect{0, 0, 6, 3}));
  EXPECT_EQ(Resources::LoadTexture("stick")->width(), 2);
  // Compares pointers: the second load must return the same sprite object, not an equal one.
  EXPECT_EQ(Resources::LoadSprite("jar"), jar);  // cached
}

TEST_F(ResourcesTest, MissingOrDamagedArtGivesAStandInAndOneLogLine) {
  {
    FILE* f = std::fopen(generated_.File("broken.png").c_str(), "wb");
    std::fputs("not a png", f);
    std::fclose(f);
  }
  for (const char* name : {"no_such_candy", "broken"}) {
    SCOPED_TRACE(name);
    LogCapture log;
    auto s = Resources::LoadSprite(name);
    ASSERT_TRUE(s && s->texture);
    EXPECT_TRUE(Resources::IsStandIn(s->texture.get()));
    EXPECT_EQ(s->texture->width(), 64);
    EXPECT_EQ(s->texture->GetPixel32(0, 0), (Color32{255, 0, 255, 255}));
    // Eight pixels along, the checker has changed from magenta to white.
    EXPECT_EQ(s->texture->GetPixel32(8, 0), (Color32{255, 255, 255, 255}));
    // Loading again, as a sprite and as a texture, must not log the failure a second time.
    Resources::LoadSprite(name);
    Resources::LoadTexture(name);
    const std::string& text = log.text();
    const std::string file = std::string(name) + ".png";
    ASSERT_NE(text.find(file), std::string::npos) << text;
    // The search resumes one character after the first hit, so finding nothing means the file was
    // named once.
    EXPECT_EQ(text.find(file, text.find(file) + 1), std::string::npos) << "logged more than once: " << text;
  }
}

}  // namespace

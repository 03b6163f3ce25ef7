// Texture2D's pixel layout as the game reads it, and PNG files in and out.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/Texture2D.h"
#include "support/TempDir.h"

using namespace sc;

namespace {

// Checks textures without a renderer: pixels go in through block, single-pixel or raw writes and
// come back as bytes, colours or a PNG file. Rows run from the bottom up, and the same order has
// to survive the trip through a file. Writes count as reported changes only after Apply, so the
// version tests take a version first, then write, apply and ask what changed since.
TEST(Texture2D, RawDataIsRowsFromTheBottomWithAlphaLast) {
  Texture2D t(3, 2);
  t.SetPixels(0, 0, 3, 1, {Color::FromBytes(10, 20, 30, 40), Color::White(), Color::White()});  // bottom row
  t.SetPixel(2, 1, Color::FromBytes(1, 2, 3, 4));                                                 // top right
  const auto& raw = t.GetRawTextureData();
  // 3 x 2 pixels of 4 bytes, with no padding between rows.
  ASSERT_EQ(raw.size(), 24u);
  EXPECT_EQ((std::vector<uint8_t>(raw.begin(), raw.begin() + 4)), (std::vector<uint8_t>{10, 20, 30, 40}));
  EXPECT_EQ((std::vector<uint8_t>(raw.end() - 4, raw.end())), (std::vector<uint8_t>{1, 2, 3, 4}));

  Texture2D a(4, 2, TextureFormat::Alpha8);
  a.SetPixels(1, 1, 2, 1, {Color(1, 1, 1, 1), Color(0, 0, 0, 0.5f)});
  // One byte a pixel: row 1 starts at byte 4, so x = 1 and 2 are bytes 5 and 6, and an alpha of
  // 0.5 is stored as 128.
  EXPECT_EQ(a.GetRawTextureData(), (std::vector<uint8_t>{0, 0, 0, 0, 0, 255, 128, 0}));
  // A block read goes the same way and is clear outside the texture.
  const auto block = a.GetPixels(2, 1, 3, 1);
  EXPECT_NEAR(block[0].a, 0.5f, 0.01f);
  // The block covers x = 2 to 4 of a texture 4 wide, so its third pixel lies outside.
  EXPECT_EQ(block[2], Color::Clear());
}

TEST(Texture2D, WrongSizedDataIsRefusedWithALogLine) {
  LogCapture log;
  Log::SetConsole(false);
  Texture2D t(4, 4, TextureFormat::Alpha8);
  // A 4 x 4 mask takes exactly 16 bytes; 15 are refused and the pixels stay as they were.
  EXPECT_FALSE(t.LoadRawTextureData(std::vector<uint8_t>(15, 7)));
  EXPECT_TRUE(log.Contains("LoadRawTextureData"));
  EXPECT_EQ(t.GetPixel32(0, 0).a, 0);
  EXPECT_TRUE(t.LoadRawTextureData(std::vector<uint8_t>(16, 7)));
  EXPECT_EQ(t.GetPixel32(3, 3).a, 7);
  Log::SetConsole(true);
}

TEST(Texture2D, AppliedChangesAreReportedByBlock) {
  Texture2D t(100, 100, TextureFormat::Alpha8);
  const uint64_t v0 = t.version();
  t.SetPixels(10, 10, 5, 5, std::vector<Color>(25, Color::White()));
  std::vector<RectInt> changes;
  ASSERT_TRUE(t.ChangesSince(v0, changes));
  EXPECT_TRUE(changes.empty());  // not applied yet
  t.Apply();
  t.SetPixels(50, 60, 4, 3, std::vector<Color>(12, Color::White()));
  t.Apply();
  ASSERT_TRUE(t.ChangesSince(v0, changes));
  // Two Applies give two separate rects, oldest first, not one box around both.
  EXPECT_EQ(changes, (std::vector<RectInt>{{10, 10, 5, 5}, {50, 60, 4, 3}}));
  ASSERT_TRUE(t.ChangesSince(t.version(), changes));
  // The list still held two rects from the call before, so this also shows that it is emptied.
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(t.ChangesSince(0, changes));  // before it existed: everything
}

TEST(PngFile, RoundTripKeepsRowsAndStraightAlpha) {
  sctest::TempDir dir;
  Texture2D t(5, 3);
  t.SetPixel(0, 0, Color::FromBytes(255, 0, 0, 255));     // bottom left
  t.SetPixel(4, 2, Color::FromBytes(0, 0, 255, 255));     // top right
  t.SetPixel(2, 1, Color::FromBytes(200, 100, 40, 128));  // half transparent
  std::string error;
  ASSERT_TRUE(PngFile::Write(dir.File("t.png"), t, error)) << error;
  auto back = PngFile::Read(dir.File("t.png"), error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->width(), 5);
  ASSERT_EQ(back->height(), 3);
  EXPECT_EQ(back->GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(back->GetPixel32(4, 2), (Color32{0, 0, 255, 255}));
  const Color32 half = back->GetPixel32(2, 1);
  EXPECT_EQ(half.a, 128);
  EXPECT_NEAR(half.r, 200, 2);
  EXPECT_NEAR(half.g, 100, 2);
  EXPECT_NEAR(half.b, 40, 2);
  // A pixel that was not set starts clear and comes back clear.
  EXPECT_EQ(back->GetPixel32(1, 1).a, 0);
}

TEST(PngFile, DamagedFileIsAnErrorNotACrash) {
  sctest::TempDir dir;
  {
    FILE* f = std::fopen(dir.File("bad.png").c_str(), "wb");
    // The text begins with PNG's eight-byte signature, so the damage lies in what follows it.
    std::fputs("\x89PNG\r\n\x1a\n this is not a picture", f);
    std::fclose(f);
  }
  std::string error;
  EXPECT_FALSE(PngFile::Read(dir.File("bad.png"), error));
  EXPECT_FALSE(error.empty());
}

}  // namespace

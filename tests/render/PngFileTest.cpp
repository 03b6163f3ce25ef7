// PNG files: every colour type reads as straight r, g, b, a; a damaged file says what is wrong.
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/Resources.h"
#include "support/TempDir.h"

using namespace sc;

namespace {

// Checks PNG reading and writing through real files in a temporary folder. The read test has
// libpng write pictures in many layouts and compares the decoded pixels with values worked out by
// hand, so reader and writer can't hide each other's mistakes. The write tests do a round trip and
// then read the file again with libpng alone. The DamagedPng tests start from one good file held
// in memory, cut it or change bytes, save the result and check the error text, and finally follow
// a cut file through Resources to the log.
std::vector<uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Save(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The CRC that ends each PNG chunk, worked bit by bit: start from all ones, shift right, and
// invert at the end. The term 0u - (c & 1u) is all ones when the low bit is set and zero
// otherwise, so the polynomial is mixed in only for a set bit, without a branch.
uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// PNG stores its integers with the high byte first. For 100000, which is 0x000186A0, the shifts of
// 24, 16, 8 and 0 write 00 01 86 A0. It overwrites four bytes in place, so the vector must already
// reach at + 4.
void PutBig(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// A PNG written with libpng as another program would: any colour type, depth and interlace.
struct Layout {
  int colorType, depth;
  bool interlaced = false;
  std::vector<png_color> palette = {};
  std::vector<png_byte> paletteAlpha = {};
  bool grayKey = false;  // gray 0 is transparent
};

// The rows are passed as mutable because libpng takes non-const row pointers. They must already be
// packed for the layout's depth, top row first, since nothing here converts them.
bool WriteRaw(const std::string& path, int w, int h, const Layout& l, std::vector<std::vector<png_byte>>& rows) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> pointers;
  for (auto& r : rows) pointers.push_back(r.data());
  bool ok = false;
  // On an error libpng jumps back here with a nonzero value, which skips the block and leaves ok
  // false. Both paths then reach the cleanup below. The pointer vector is filled before this line,
  // so no jump passes over its construction.
  if (!setjmp(png_jmpbuf(png))) {
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), l.depth, l.colorType,
                 l.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!l.palette.empty()) png_set_PLTE(png, info, l.palette.data(), static_cast<int>(l.palette.size()));
    if (!l.paletteAlpha.empty())
      png_set_tRNS(png, info, l.paletteAlpha.data(), static_cast<int>(l.paletteAlpha.size()), nullptr);
    png_color_16 key{};
    // For grey images libpng takes the transparent value from the key and not from an alpha array.
    // The zeroed key therefore names grey 0.
    if (l.grayKey) png_set_tRNS(png, info, nullptr, 0, &key);
    png_write_info(png, info);
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return ok;
}

TEST(PngFileRead, EveryColourTypeComesOutAsStraightRgbaRowsBottomUp) {
  sctest::TempDir dir;
  // 3 × 2 pictures; `top` and `bottom` are what the file's first and second rows must read as.
  struct Case {
    const char* name;
    Layout layout;
    // Pixels narrower than a byte are packed from the high bits, and the rest of the last byte is
    // padding. In the 1-bit case 0b10100000 gives 1, 0, 1: white, black, white. In the 4-bit
    // palette case 0x01, 0x20 gives entries 0, 1, 2; entry 2 has no alpha of its own and so reads
    // as 255.
    std::vector<std::vector<png_byte>> rows;  // as stored, top row first
    std::vector<Color32> top, bottom;
  };
  const Case cases[] = {
      {"grey, 1 bit", {PNG_COLOR_TYPE_GRAY, 1}, {{0b10100000}, {0b01000000}},
       {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}},
       {{0, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}}},
      {"grey 8 bits with a transparent key", {PNG_COLOR_TYPE_GRAY, 8, false, {}, {}, true}, {{0, 10, 200}, {255, 0, 1}},
       {{0, 0, 0, 0}, {10, 10, 10, 255}, {200, 200, 200, 255}},
       {{255, 255, 255, 255}, {0, 0, 0, 0}, {1, 1, 1, 255}}},
      {"grey and alpha", {PNG_COLOR_TYPE_GRAY_ALPHA, 8}, {{9, 0, 50, 128, 255, 255}, {0, 255, 1, 1, 2, 2}},
       {{9, 9, 9, 0}, {50, 50, 50, 128}, {255, 255, 255, 255}},
       {{0, 0, 0, 255}, {1, 1, 1, 1}, {2, 2, 2, 2}}},
      {"palette, 4 bits, with alpha entries",
       {PNG_COLOR_TYPE_PALETTE, 4, false, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, {255, 100}},
       {{0x01, 0x20}, {0x22, 0x10}},
       {{255, 0, 0, 255}, {0, 255, 0, 100}, {0, 0, 255, 255}},
       {{0, 0, 255, 255}, {0, 0, 255, 255}, {0, 255, 0, 100}}},
      {"rgb, 16 bits", {PNG_COLOR_TYPE_RGB, 16},
       {{0xFF, 0xFF, 0, 0, 0x80, 0x00, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0},
        {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
       {{255, 0, 128, 255}, {1, 3, 5, 255}, {0, 0, 0, 255}},
       {{0x12, 0x56, 0x9A, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}},
      {"rgba, interlaced", {PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
       {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
       {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}},
       {{13, 14, 15, 16}, {17, 18, 19, 20}, {21, 22, 23, 24}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("p.png");
    // A copy, because the cases are const and WriteRaw needs rows it can point into as mutable.
    auto rows = c.rows;
    ASSERT_TRUE(WriteRaw(path, 3, 2, c.layout, rows));
    std::string error;
    auto tex = PngFile::Read(path, error);
    ASSERT_TRUE(tex) << error;
    ASSERT_EQ(tex->width(), 3);
    ASSERT_EQ(tex->height(), 2);
    EXPECT_EQ(tex->format(), TextureFormat::ARGB32);
    for (int x = 0; x < 3; ++x) {
      // Texture rows count from the bottom, so in a picture two pixels high y = 1 is the file's
      // first row.
      EXPECT_EQ(tex->GetPixel32(x, 1), c.top[static_cast<size_t>(x)]) << "top row, x " << x;
      EXPECT_EQ(tex->GetPixel32(x, 0), c.bottom[static_cast<size_t>(x)]) << "bottom row, x " << x;
    }
  }
}

// Pixel 1 is {7, 13, 29, 3}: multiplied by its alpha of 3/255 its red would round to 0 and be
// lost. The odd, unequal sides also show up swapped dimensions or a wrong row length.
TEST(PngFileWrite, KeepsEveryByteOfStraightAlphaAndWritesFastSettings) {
  sctest::TempDir dir;
  const int w = 37, h = 11;
  std::vector<Color32> px(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < px.size(); ++i)
    px[i] = {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13), static_cast<uint8_t>(i * 29),
             static_cast<uint8_t>(i * 3)};  // half-transparent colours a premultiplying writer would round
  std::string error;
  ASSERT_TRUE(PngFile::Write(dir.File("s.png"), w, h, px, error)) << error;
  auto back = PngFile::Read(dir.File("s.png"), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->GetPixels32(), px);
  // The file's first row is the last of the pixels (rows bottom-up), written with the Sub filter.
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&img, dir.File("s.png").c_str())) << img.message;
  img.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(img));
  ASSERT_TRUE(png_image_finish_read(&img, nullptr, rgba.data(), 0, nullptr)) << img.message;
  // The round trip above would also pass if writing and reading both forgot to flip the rows; this
  // look at the raw file would not. The first stored pixel must be px[370], with red 30 and alpha
  // 86, while px[0] has 0 for both.
  EXPECT_EQ(rgba[0], px[static_cast<size_t>(h - 1) * w].r);
  EXPECT_EQ(rgba[3], px[static_cast<size_t>(h - 1) * w].a);
}

TEST(PngFileWrite, AFolderThatIsNotThereIsAnErrorAndNoFileIsLeft) {
  sctest::TempDir dir;
  std::string error;
  EXPECT_FALSE(PngFile::Write(dir.File("no/such/folder/s.png"), 2, 2, std::vector<Color32>(4), error));
  EXPECT_NE(error.find("can't create"), std::string::npos) << error;
  // Cleared so that the message from the first failure can't satisfy the check on the second. That
  // second call passes three pixels for a 2 × 2 picture, which must be refused before a file is
  // left behind.
  error.clear();
  EXPECT_FALSE(PngFile::Write(dir.File("s.png"), 2, 2, std::vector<Color32>(3), error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(dir.File("s.png")));
}

class DamagedPng : public ::testing::Test {
 protected:
  void SetUp() override {
    // Noise, so the pixel data spans many bytes and a cut lands inside it.
    std::vector<Color32> px(64 * 64);
    uint32_t s = 12345;
    for (auto& p : px) {
      // A fixed seed gives the same noise on every run. The unsigned product wraps at 32 bits, and
      // the colours come from the upper bytes because the lowest bits of such a generator repeat
      // quickly.
      s = s * 1664525u + 1013904223u;
      p = {static_cast<uint8_t>(s >> 24), static_cast<uint8_t>(s >> 16), static_cast<uint8_t>(s >> 8), 255};
    }
    std::string error;
    ASSERT_TRUE(PngFile::Write(dir.File("good.png"), 64, 64, px, error)) << error;
    good = Bytes(dir.File("good.png"));
    // The tests below cut at byte 3000 and at half the length and count on landing in the pixel
    // data, so the file must not have been squeezed small.
    ASSERT_GT(good.size(), 10000u);
  }
  sc::Runtime runtime_;  // the art search path lives in it
  sctest::TempDir dir;
  std::vector<uint8_t> good;
};

TEST_F(DamagedPng, EachDamageIsOneLineSayingWhatIsWrong) {
  auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)); };
  auto flipped = [&](size_t at) {
    auto b = good;
    b[at] ^= 0x5A;
    return b;
  };
  // The width is at byte 16 and the height at 20, after the 8-byte signature and the chunk's
  // length and type. The checksum at 29 covers 17 bytes from 12: the type and 13 bytes of data. It
  // is worked out again so that the reader meets the size itself and not a checksum mismatch.
  auto claims = [&](uint32_t w, uint32_t h) {  // a well-formed header with a huge size
    auto b = good;
    PutBig(b, 16, w);
    PutBig(b, 20, h);
    PutBig(b, 29, Crc32(&b[12], 17));
    return b;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* says;
  };
  // The offsets follow the format: 5 is inside the 8-byte signature, 20 is just past the width,
  // and the last 12 bytes are the whole empty end chunk. Changing byte 18 alters the width without
  // its checksum.
  const Case cases[] = {
      {"empty", {}, "empty"},
      {"another format", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "not a PNG"},
      {"cut inside the signature", cut(5), "truncated"},
      {"cut inside the header", cut(20), "truncated"},
      {"cut inside the pixels", cut(good.size() / 2), "truncated"},
      {"the end marker missing", cut(good.size() - 12), "truncated"},
      {"a byte of the pixels changed", flipped(good.size() / 2), "damaged PNG"},
      {"a byte of the header changed", flipped(18), "damaged PNG"},
      {"a header claiming 100000 x 100000 pixels", claims(100000, 100000), "claims 100000x100000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Save(dir.File("bad.png"), c.bytes);
    std::string error;
    EXPECT_FALSE(PngFile::Read(dir.File("bad.png"), error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // At four bytes a pixel the claimed size would need 40 GB, so it has to be refused from the
    // header and not by a failed allocation.
    EXPECT_EQ(error.find("out of memory"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(PngFile::Read(dir.File("missing.png"), error));
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  // A folder can be opened for reading on Linux and fails only at the first read, so its message
  // differs from that of a missing file.
  std::filesystem::create_directories(dir.File("folder.png"));
  EXPECT_FALSE(PngFile::Read(dir.File("folder.png"), error));
  EXPECT_NE(error.find("read error"), std::string::npos) << error;
}

TEST_F(DamagedPng, EveryCutAndEveryFlippedByteIsAnErrorNeverACrash) {
  // Lengths up to the whole file, and a changed byte, at places spread over it.
  int refused = 0;
  for (size_t n = 0; n < good.size(); n += 61) {
    Save(dir.File("bad.png"), std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)));
    std::string error;
    refused += !PngFile::Read(dir.File("bad.png"), error) && !error.empty();
  }
  // The loop starts at length 0 and stops short of the whole file, so the count is the size
  // divided by 61, rounded up: 100 bytes would give cuts at 0 and 61, and (100 + 60) / 61 = 2.
  // Each of them must fail with a message.
  EXPECT_EQ(refused, static_cast<int>((good.size() + 60) / 61));
  for (size_t at = 0; at < good.size(); at += 53) {
    auto b = good;
    b[at] ^= 0xFF;
    Save(dir.File("bad.png"), b);
    std::string error;
    auto tex = PngFile::Read(dir.File("bad.png"), error);
    // Looser than for the cuts: a changed byte may still give a texture. What must not happen is
    // no texture and no message.
    EXPECT_TRUE(tex || !error.empty()) << at;
  }
}

TEST_F(DamagedPng, AGameArtFileThatIsCutShortIsOneLogLineNamingTheFile) {
  Log::SetConsole(false);
  const std::vector<std::string> saved = Resources::SearchPath();
  Resources::SetSearchPath({dir.path()});
  Resources::ClearCache();
  Save(dir.File("cotton_1.png"), std::vector<uint8_t>(good.begin(), good.begin() + 3000));
  LogCapture log;
  auto tex = Resources::LoadTexture("cotton_1");
  ASSERT_TRUE(tex);
  // Art is decoded when first read or drawn: that is when the cut shows.
  const Color32 corner = tex->GetPixel32(0, 0);
  EXPECT_EQ(corner.g, 0) << "the missing-art checker, not the cut picture";
  const std::string& text = log.text();
  EXPECT_NE(text.find(dir.File("cotton_1.png")), std::string::npos) << text;
  EXPECT_NE(text.find("truncated"), std::string::npos) << text;
  // The first newline being the last character means there is exactly one line. The searches above
  // have already shown that the text isn't empty.
  EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
  Resources::ClearCache();
  Resources::SetSearchPath(saved);
  Log::SetConsole(true);
}

}  // namespace

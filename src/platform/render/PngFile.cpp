/*
 * Decodes PNG files into textures and encodes pixel arrays into PNG files, with libpng reading and
 * writing through stdio callbacks. Both directions hand libpng a table of row pointers in reverse
 * order, so rows are flipped without a second pixel buffer. A failing callback notes its cause in
 * the shared Io record and jumps back to the setjmp of the helper that called libpng. That helper
 * returns false, and Read or Write turns the record into one line of text and cleans up.
 */
#include "platform/render/PngFile.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace sc {
namespace {

// What libpng's callbacks report back. libpng leaves through longjmp on any error, so the
// functions that call into it keep only plain locals (see ReadHeader and friends).
struct Io {
  std::FILE* file = nullptr;
  bool truncated = false;
  // Zero means no failure, so the callbacks store EIO when errno itself is zero.
  int ioErrno = 0;  // a failed read or write
  char message[256] = {};
};

// Keeps only the first message, then jumps; libpng requires that an error handler never returns.
void OnError(png_structp png, png_const_charp msg) {
  auto* io = static_cast<Io*>(png_get_error_ptr(png));
  if (io && !io->message[0]) std::snprintf(io->message, sizeof io->message, "%s", msg ? msg : "unknown error");
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}  // colour profiles and the like: not our business

void ReadData(png_structp png, png_bytep out, size_t n) {
  auto* io = static_cast<Io*>(png_get_io_ptr(png));
  if (std::fread(out, 1, n, io->file) != n) {
    // A short count is either a device error or the end of the file; ferror tells them apart, and
    // ReadFailure words them differently.
    if (std::ferror(io->file)) io->ioErrno = errno ? errno : EIO;
    else io->truncated = true;
    png_error(png, "short read");
  }
}

void WriteData(png_structp png, png_bytep data, size_t n) {
  auto* io = static_cast<Io*>(png_get_io_ptr(png));
  if (std::fwrite(data, 1, n, io->file) != n) {
    io->ioErrno = errno ? errno : EIO;
    png_error(png, "short write");
  }
}

void FlushData(png_structp png) {
  auto* io = static_cast<Io*>(png_get_io_ptr(png));
  if (std::fflush(io->file) != 0) {
    io->ioErrno = errno ? errno : EIO;
    png_error(png, "flush failed");
  }
}

// The header, then transforms that turn every colour type and depth into 8-bit r, g, b, a.
bool ReadHeader(png_structp png, png_infop info, png_uint_32* w, png_uint_32* h) {
  // The jump target is only valid while the function that called setjmp is running, so each helper
  // sets its own before its other libpng calls.
  if (setjmp(png_jmpbuf(png))) return false;
  // Read has already taken the 8 signature bytes from the file, so libpng must not expect them
  // again.
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  *w = png_get_image_width(png, info);
  *h = png_get_image_height(png, info);
  const int color = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (color == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (color == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (trns) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (color == PNG_COLOR_TYPE_GRAY || color == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Pictures with neither an alpha channel nor a tRNS chunk get an opaque fourth byte: 10, 20, 30
  // becomes 10, 20, 30, 255.
  if ((color & PNG_COLOR_MASK_ALPHA) == 0 && !trns) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The rows are decoded straight into the texture, so a row must be exactly four bytes per pixel,
  // 400 for a width of 100; longer ones would run past their place.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(*w) * 4) png_error(png, "unexpected row layout");
  return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  // Reads on to the closing chunk, so a file cut off after its pixels still counts as truncated.
  png_read_end(png, nullptr);
  return true;
}

bool WriteRows(png_structp png, png_infop info, png_uint_32 w, png_uint_32 h, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // A quarter of the time of the default level for files about a fifth larger.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

// One line saying what is wrong with a file that didn't read.
std::string ReadFailure(const Io& io) {
  // The order matters: a failed or short read also leaves a libpng message, which would otherwise
  // hide the real cause.
  if (io.ioErrno) return std::string("read error: ") + std::strerror(io.ioErrno);
  if (io.truncated) return "truncated: the file ends before the picture does";
  return std::string("damaged PNG: ") + io.message;
}

}  // namespace

std::unique_ptr<Texture2D> PngFile::Read(const std::string& path, std::string& error) {
  Io io;
  io.file = std::fopen(path.c_str(), "rb");
  if (!io.file) {
    error = std::string("can't open it: ") + std::strerror(errno);
    return nullptr;
  }
  // Declared before the libpng guard and so destroyed after it: the file stays open until libpng's
  // structures are gone.
  struct Closer {
    std::FILE* f;
    ~Closer() { std::fclose(f); }
  } closer{io.file};

  png_byte sig[8];
  const size_t got = std::fread(sig, 1, sizeof sig, io.file);
  if (std::ferror(io.file)) {
    error = std::string("read error: ") + std::strerror(errno);
    return nullptr;
  }
  if (got == 0) {
    error = "not a PNG file: it is empty";
    return nullptr;
  }
  // Compares only the bytes that were read, so a 3-byte file with the right start passes here and
  // is reported as truncated below.
  if (png_sig_cmp(sig, 0, got) != 0) {
    error = "not a PNG file";
    return nullptr;
  }
  if (got < sizeof sig) {
    error = "truncated: the file ends inside the PNG signature";
    return nullptr;
  }

  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return nullptr;
  }
  struct Png {
    png_structp* png;
    png_infop* info;
    ~Png() { png_destroy_read_struct(png, info, nullptr); }
  } guard{&png, &info};
  png_set_read_fn(png, &io, ReadData);
#ifdef PNG_IGNORE_ADLER32
  // Every chunk's CRC already covers the compressed pixels; zlib's own checksum over the
  // inflated bytes was a tenth of the decoding time and catches nothing more.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif

  png_uint_32 w = 0, h = 0;
  if (!ReadHeader(png, info, &w, &h)) {
    error = ReadFailure(io);
    return nullptr;
  }
  // Multiplied in 64 bits, so large claims can't wrap: 8192x8192 is just allowed, 8193x8192 is
  // refused. Passing also means both sides fit the int casts below.
  if (w == 0 || h == 0 || static_cast<long long>(w) * h > kMaxPixels) {
    error = "the picture claims " + std::to_string(w) + "x" + std::to_string(h) + " pixels, more than the " +
            std::to_string(kMaxPixels) + " allowed";
    return nullptr;
  }
  auto tex = std::make_unique<Texture2D>(static_cast<int>(w), static_cast<int>(h), TextureFormat::ARGB32);
  // Straight into the texture: the file's top row is the texture's last.
  std::vector<png_bytep> rows(h);
  // With h = 4, file row 0 goes to texture row 3 and file row 3 to texture row 0.
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = tex->RowData(static_cast<int>(h - 1 - y));
  // The row table and the texture belong to this function, not to ReadRows, because a longjmp
  // would skip their destructors there.
  if (!ReadRows(png, rows.data())) {
    error = ReadFailure(io);
    return nullptr;
  }
  tex->MarkChanged(tex->bounds());
  tex->Apply();
  return tex;
}

bool PngFile::Write(const std::string& path, int w, int h, const std::vector<Color32>& pixels, std::string& error) {
  // The exact count matters because the row pointers below are computed from w and h alone.
  if (w <= 0 || h <= 0 || pixels.size() != static_cast<size_t>(w) * h) {
    error = "no pixels to write";
    return false;
  }
  static_assert(sizeof(Color32) == 4, "Color32 is r, g, b, a bytes, as PNG stores them");
  Io io;
  io.file = std::fopen(path.c_str(), "wb");
  if (!io.file) {
    error = std::string("can't create it: ") + std::strerror(errno);
    return false;
  }
  // One 256 KiB buffer per thread, reused between files. It must outlive the stream, and setvbuf
  // has to come before the first write.
  static thread_local std::vector<char> buffer(1 << 18);
  std::setvbuf(io.file, buffer.data(), _IOFBF, buffer.size());

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = info != nullptr;
  if (ok) {
    png_set_write_fn(png, &io, WriteData, FlushData);
    // The pixels go to libpng as they are: no copy, no conversion.
    std::vector<png_bytep> rows(static_cast<size_t>(h));
    auto* bytes = reinterpret_cast<png_bytep>(const_cast<Color32*>(pixels.data()));
    // With w = 2 and h = 3, file row 0 starts at byte 16, the last row in memory.
    for (int y = 0; y < h; ++y) rows[static_cast<size_t>(y)] = bytes + static_cast<size_t>(h - 1 - y) * w * 4;
    ok = WriteRows(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), rows.data());
  }
  png_destroy_write_struct(&png, &info);
  // Closing flushes what is still buffered, so a full disk may show only here. An earlier failure
  // keeps its own cause.
  if (std::fclose(io.file) != 0 && ok) {
    ok = false;
    io.ioErrno = errno ? errno : EIO;
  }
  if (!ok) {
    if (io.ioErrno) error = std::string("write error: ") + std::strerror(io.ioErrno);
    else if (io.message[0]) error = std::string("libpng: ") + io.message;
    else error = "out of memory";
    std::error_code ec;
    std::filesystem::remove(path, ec);  // no half-written picture left behind
  }
  return ok;
}

bool PngFile::Write(const std::string& path, const Texture2D& texture, std::string& error) {
  return Write(path, texture.width(), texture.height(), texture.GetPixels32(), error);
}

}  // namespace sc

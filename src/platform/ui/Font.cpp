/*
 * Finds font files by name, opens them with SDL_ttf and turns UTF-8 strings into pixel widths and
 * coverage bytes. Resources::LoadFont ties the steps together: it asks the cache first, then goes
 * through FindFile and Open and stores the outcome, null included. Measuring and rendering use the
 * handle that Open puts into font_, so they need a Font that came from Open.
 */
#include "platform/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Resources.h"

namespace sc {
namespace {
TTF_Font* F(void* p) { return static_cast<TTF_Font*>(p); }

// The static initialiser runs once, so a failed start is logged one time and later calls return
// the remembered false without trying again.
bool EnsureTtf() {
  static const bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Error(Log::Format("Text: SDL2_ttf did not start (", TTF_GetError(), "); no text is drawn"));
    return false;
  }();
  return ok;
}

// `fonts` is keyed by name and size, and a null entry is a remembered failure. `reported` is keyed
// by name alone: a missing font asked for at sizes 20 and 30 leaves two null entries but one log
// line.
struct FontCache {
  std::map<std::pair<std::string, int>, std::shared_ptr<Font>> fonts;
  std::set<std::string> reported;
};
FontCache& Cache() { return Runtime::Get().Module<FontCache>(); }
}  // namespace

std::string Font::FindFile(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A slash makes the name a path: no folder is searched and no extension is added. The error_code
  // overload makes a failed check count as "not there" instead of throwing.
  if (name.find('/') != std::string::npos) return fs::is_regular_file(name, ec) ? name : std::string{};
  std::vector<std::string> folders = Resources::SearchPath();
  folders.push_back("/usr/share/fonts/opentype/comic-neue");
  folders.push_back("/usr/share/fonts/truetype/comic-neue");
  // Folder order outranks the extension: a .ttf in an earlier folder wins over an .otf in a later
  // one.
  for (const std::string& folder : folders)
    for (const char* ext : {".otf", ".ttf"}) {
      const fs::path p = fs::path(folder) / (name + ext);
      if (fs::is_regular_file(p, ec)) return p.string();
    }
  return {};
}

std::unique_ptr<Font> Font::Open(const std::string& path, int pixelSize) {
  if (!EnsureTtf()) return nullptr;
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f) {
    Log::Error(Log::Format("Text: can't open font \"", path, "\" (", TTF_GetError(), ")"));
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->font_ = f;
  font->pixelSize_ = pixelSize;
  return font;
}

Font::~Font() {
  // A font may outlive SDL_ttf at shutdown, and its handle must not be passed to the library after
  // that.
  if (font_ && TTF_WasInit()) TTF_CloseFont(F(font_));
}

int Font::ascent() const { return TTF_FontAscent(F(font_)); }
int Font::height() const { return TTF_FontHeight(F(font_)); }
int Font::lineSkip() const { return TTF_FontLineSkip(F(font_)); }

int Font::Measure(std::string_view utf8) const {
  if (utf8.empty()) return 0;
  // A string_view need not end in a zero byte, which SDL_ttf relies on, hence the copy.
  const std::string s(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(F(font_), s.c_str(), &w, &h) != 0) return 0;
  return w;
}

bool Font::Render(std::string_view utf8, std::vector<uint8_t>& coverage, int& width) const {
  if (utf8.empty()) return false;
  const std::string s(utf8);
  SDL_Surface* surf = TTF_RenderUTF8_Blended(F(font_), s.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surf) return false;
  // A fixed ARGB8888 layout guarantees that alpha is the top byte of each pixel, which the loop
  // below depends on.
  SDL_Surface* argb = surf->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surf
                          : SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
  bool ok = false;
  if (argb) {
    width = argb->w;
    const int h = argb->h;
    coverage.assign(static_cast<size_t>(width) * h, 0);
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    for (int y = 0; y < h; ++y) {
      // Rows are stepped by pitch in bytes, since a surface row can be longer than width × 4.
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
      // The text is rendered in white, so the glyph shape is in the alpha: 0x80FFFFFF gives a
      // coverage of 128.
      for (int x = 0; x < width; ++x) coverage[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(row[x] >> 24);
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    ok = true;
    // When no conversion was needed argb is surf itself, and freeing both would free it twice.
    if (argb != surf) SDL_FreeSurface(argb);
  }
  SDL_FreeSurface(surf);
  return ok;
}

std::shared_ptr<Font> Resources::LoadFont(const std::string& name, int pointSize) {
  FontCache& cache = Cache();
  const auto key = std::make_pair(name, pointSize);
  if (auto it = cache.fonts.find(key); it != cache.fonts.end()) return it->second;
  std::shared_ptr<Font> font;
  const std::string path = Font::FindFile(name);
  if (path.empty()) {
    if (cache.reported.insert(name).second)
      Log::Error(Log::Format("Text: font \"", name, "\" not found (install fonts-comic-neue); text in it is not drawn"));
  } else {
    font = Font::Open(path, pointSize);
  }
  // Failures are stored too, so asking again for the same name and size returns null without
  // touching the disk.
  cache.fonts[key] = font;
  return font;
}

}  // namespace sc

/*
 * Finds font files by name, opens them with SDL2_ttf, and measures and renders lines of text to
 * coverage bytes. Resources::LoadFont is the way in: it looks in the cache, then asks FindFile,
 * then SystemFallback, and hands the path to Open. The cache lives in a Runtime module and keeps
 * failures as well as fonts. SDL2_ttf is started by the first Open, so a Font exists just when the
 * library is running.
 */
#include "platform/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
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

bool EnsureTtf() {
  // The static runs this once per process, so a failed start is logged once and not tried again.
  static const bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Error(Log::Format("Text: SDL2_ttf did not start (", TTF_GetError(), "); no text is drawn"));
    return false;
  }();
  return ok;
}

// Fonts are keyed by name and size, fallbacks by name alone, as one file serves every size.
struct FontCache {
  std::map<std::pair<std::string, int>, std::shared_ptr<Font>> fonts;
  std::set<std::string> reported;
  std::map<std::string, std::string> fallbacks;  // face name → the system's file
};
FontCache& Cache() { return Runtime::Get().Module<FontCache>(); }
}  // namespace

std::string Font::FindFile(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A slash marks a path, which is checked as it stands, with no search and no added extension.
  if (name.find('/') != std::string::npos) return fs::is_regular_file(name, ec) ? name : std::string{};
  std::vector<std::string> folders = Resources::SearchPath();
  for (const std::string& folder : SystemFolders()) folders.push_back(folder);
  // Folder order outranks the extension: a .ttf in an earlier folder beats an .otf in a later one.
  for (const std::string& folder : folders)
    for (const char* ext : {".otf", ".ttf"}) {
      const fs::path p = fs::path(folder) / (name + ext);
      if (fs::is_regular_file(p, ec)) return p.string();
    }
  return {};
}

std::vector<std::string> Font::SystemFolders() {
  if (const char* dirs = std::getenv("SUGARCLOUD_FONT_DIRS")) {
    std::vector<std::string> out;
    std::string rest = dirs;
    // Empty pieces are dropped, so "a::b" gives a and b. A variable that is set but empty gives no
    // folders at all.
    for (size_t at; (at = rest.find(':')) != std::string::npos; rest.erase(0, at + 1))
      if (at > 0) out.push_back(rest.substr(0, at));
    if (!rest.empty()) out.push_back(rest);
    return out;
  }
  return {"/usr/share/fonts/opentype/comic-neue", "/usr/share/fonts/truetype/comic-neue"};
}

std::string Font::SystemFallback(const std::string& name) {
#if defined(__EMSCRIPTEN__)
  (void)name;
  return {};  // the browser build packs its faces with the art
#else
  // fontconfig's own choice of a sans face in the same weight and slant.
  std::string pattern = "sans";
  // "ComicNeue-BoldItalic" gives "sans:bold:italic". Just these fixed words enter the command, not
  // the name itself.
  if (name.find("Bold") != std::string::npos) pattern += ":bold";
  if (name.find("Italic") != std::string::npos) pattern += ":italic";
  const std::string command = "fc-match -f '%{file}' '" + pattern + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string file;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) file.append(buffer, n);
  pclose(pipe);
  std::error_code ec;
  // When fc-match is not installed the output is empty, which ends here as no fallback.
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return {};
  return file;
#endif
}

std::unique_ptr<Font> Font::Open(const std::string& path, int pixelSize) {
  if (!EnsureTtf()) return nullptr;
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f) {
    Log::Error(Log::Format("Text: can't open font \"", path, "\" (", TTF_GetError(), ")"));
    return nullptr;
  }
  // The constructor is private, so std::make_unique can't be used here.
  std::unique_ptr<Font> font(new Font());
  font->font_ = f;
  font->pixelSize_ = pixelSize;
  return font;
}

Font::~Font() {
  // After TTF_Quit the library is gone and the face must not be closed through it.
  if (font_ && TTF_WasInit()) TTF_CloseFont(F(font_));
}

int Font::ascent() const { return TTF_FontAscent(F(font_)); }
int Font::height() const { return TTF_FontHeight(F(font_)); }
int Font::lineSkip() const { return TTF_FontLineSkip(F(font_)); }

int Font::Measure(std::string_view utf8) const {
  if (utf8.empty()) return 0;
  // A string_view need not end in a zero byte, which SDL2_ttf's C strings need, so the text is
  // copied.
  const std::string s(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(F(font_), s.c_str(), &w, &h) != 0) return 0;
  return w;
}

bool Font::Render(std::string_view utf8, std::vector<uint8_t>& coverage, int& width) const {
  if (utf8.empty()) return false;
  const std::string s(utf8);
  // Blended text keeps its colour constant and carries the glyph coverage in alpha.
  SDL_Surface* surf = TTF_RenderUTF8_Blended(F(font_), s.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surf) return false;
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
      // Rows are stepped by pitch, in bytes, as a surface row may be padded beyond width * 4.
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
      // The top byte of an ARGB8888 pixel is its alpha: 0x80FFFFFF gives 0x80.
      for (int x = 0; x < width; ++x) coverage[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(row[x] >> 24);
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    ok = true;
    // Without a conversion argb is surf itself, and freeing it here as well would free it twice.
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
  std::string path = Font::FindFile(name);
  if (path.empty()) {
    // Text must never vanish: a face the system has stands in, said once for the run.
    auto fallback = cache.fallbacks.find(name);
    // Remembered per name, even when empty, so fc-match is not started again for another size.
    if (fallback == cache.fallbacks.end()) fallback = cache.fallbacks.emplace(name, Font::SystemFallback(name)).first;
    path = fallback->second;
    // Just the first missing name is logged; later ones are added to the set silently.
    if (cache.reported.empty()) {
      if (path.empty())
        Log::Error(Log::Format("Text: font \"", name, "\" not found (install fonts-comic-neue) and no system font to use; text is not drawn"));
      else
        Log::Warning(Log::Format("Text: font \"", name, "\" not found (install fonts-comic-neue); using the system's ", path));
    }
    cache.reported.insert(name);
  }
  if (!path.empty()) font = Font::Open(path, pointSize);
  // A null is stored too, so a font that failed is not searched for or opened again on each
  // request.
  cache.fonts[key] = font;
  return font;
}

}  // namespace sc

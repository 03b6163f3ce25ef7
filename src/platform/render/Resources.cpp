/*
 * Turns art names into shared textures and sprites. A load first looks the name up in a cache of
 * weak pointers, and only if nothing live is there does it search the folders in order, check the
 * PNG header and make the texture. A missing or unreadable picture is logged and replaced by one
 * shared checkerboard, so loads still return something to draw. The reporting and releasing
 * functions walk that same cache, which forgets dead names as they go. The cache, search path and
 * checkerboard share one state object kept by the runtime.
 */
#include "platform/render/Resources.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "platform/core/AssetRoot.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Renderer.h"

namespace fs = std::filesystem;

namespace sc {
namespace {
struct State {
  // Tells a path that was set, even to an empty list, from one still to be worked out on first
  // use.
  bool pathSet = false;
  std::vector<std::string> path;
  // Weak: the art of a scene goes when the scene does. Names given the stand-in keep it
  // (it never goes), so each missing name is reported once.
  std::map<std::string, std::weak_ptr<Texture2D>> textures;
  std::map<std::string, std::weak_ptr<Sprite>> sprites;
  std::shared_ptr<Texture2D> standIn;
};
State& S() { return Runtime::Get().Module<State>(); }

std::vector<std::string> DefaultPath() {
  std::vector<std::string> out;
#ifdef SUGARCLOUD_ART_SOURCE_DIR
  out.push_back(SUGARCLOUD_ART_SOURCE_DIR);
#endif
#ifdef SUGARCLOUD_ART_BUILD_DIR
  out.push_back(SUGARCLOUD_ART_BUILD_DIR);
#endif
  // Every assets/art beside the executable or above it, the farthest up first: a source
  // tree's artist folder sits above the build folder that holds the generated art.
  std::error_code ec;
  // This link exists on Linux; where it can't be read, the walk up the folders is skipped.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::vector<std::string> found;
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      const fs::path art = dir / "assets" / "art";
      if (fs::is_directory(art, ec)) found.push_back(art.string());
      // The parent of the root is the root itself, so without this break an absolute path would
      // loop forever.
      if (dir == dir.root_path()) break;
    }
    std::reverse(found.begin(), found.end());
    for (auto& f : found)
      if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
  }
  AppendAssetFolder(out, "art");  // an installed game: share/sugarcloud/art
  return out;
}

std::string FileName(const std::string& name) {
  // "tree" becomes "tree.png" and "tree.png" stays as it is. The match is case-sensitive, so
  // "tree.PNG" becomes "tree.PNG.png".
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 ? name : name + ".png";
}

// The size from a PNG's header, without decoding anything.
bool ReadPngSize(const std::string& path, int& width, int& height, std::string& error) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  unsigned char b[24];
  std::ifstream f(path, std::ios::binary);
  if (!f.read(reinterpret_cast<char*>(b), sizeof b)) {
    error = f.is_open() ? "too short for a PNG file" : "can't be opened";
    return false;
  }
  if (std::memcmp(b, kSignature, 8) != 0) {
    error = "not a PNG file";
    return false;
  }
  if (std::memcmp(b + 12, "IHDR", 4) != 0) {
    error = "no PNG header";
    return false;
  }
  auto be32 = [](const unsigned char* p) {
    // Each byte is widened before its shift, so a high top byte can't overflow a signed int. Bytes
    // 00 00 04 38 give 4 * 256 + 56 = 1080.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
  };
  const uint32_t w = be32(b + 16), h = be32(b + 20);
  constexpr uint32_t kMaxSide = 16384;
  // Checked while still unsigned, so the casts to int below can't change the value.
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
    error = Log::Format("a picture of ", w, "x", h, " pixels is not loaded");
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}
}  // namespace

void Resources::SetSearchPath(std::vector<std::string> folders) {
  S().path = std::move(folders);
  S().pathSet = true;
}

const std::vector<std::string>& Resources::SearchPath() {
  State& s = S();
  if (!s.pathSet) {
    s.path = DefaultPath();
    s.pathSet = true;
  }
  return s.path;
}

// The first folder holding the file wins, so the order of the search path decides between pictures
// of the same name. Empty when none has it.
std::string Resources::FindFile(const std::string& name) {
  std::error_code ec;
  for (const std::string& dir : SearchPath()) {
    const fs::path p = fs::path(dir) / FileName(name);
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

std::shared_ptr<Texture2D> Resources::StandInTexture() {
  State& s = S();
  if (!s.standIn) {
    s.standIn = std::make_shared<Texture2D>(64, 64, TextureFormat::ARGB32);
    s.standIn->name = "missing";
    // Squares of 8 pixels: (0,0) sums to 0 and is magenta, (8,0) sums to 1 and is white, (8,8)
    // sums to 2 and is magenta again.
    std::vector<Color32> px(64 * 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        px[y * 64 + x] = ((x / 8 + y / 8) % 2) ? Color32{255, 255, 255, 255} : Color32{255, 0, 255, 255};
    s.standIn->SetPixels32(px);
    s.standIn->filterMode = FilterMode::Point;
    s.standIn->MarkStandIn();
    s.standIn->Apply();
  }
  return s.standIn;
}

bool Resources::IsStandIn(const Texture2D* texture) {
  return texture && (texture == S().standIn.get() || texture->IsStandIn());
}

std::shared_ptr<Texture2D> Resources::LoadTexture(const std::string& name) {
  State& s = S();
  // The key is the name as given, before any ".png" is added. An expired entry falls through to a
  // fresh load, which overwrites it below.
  if (auto it = s.textures.find(name); it != s.textures.end())
    if (auto tex = it->second.lock()) return tex;
  std::shared_ptr<Texture2D> tex;
  const std::string path = FindFile(name);
  if (path.empty()) {
    std::string where;
    for (auto& d : SearchPath()) where += (where.empty() ? "" : ", ") + d;
    Log::Error(Log::Format("art missing: ", FileName(name), " is in none of [", where, "]; showing a stand-in"));
  } else {
    std::string error;
    int w = 0, h = 0;
    if (ReadPngSize(path, w, h, error)) {
      tex = Texture2D::FromFile(path, w, h);
      tex->name = name;
    } else {
      Log::Error(Log::Format("art unreadable: ", path, ": ", error, "; showing a stand-in"));
    }
  }
  if (!tex) tex = StandInTexture();
  s.textures[name] = tex;
  return tex;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& name) {
  State& s = S();
  if (auto it = s.sprites.find(name); it != s.sprites.end())
    if (auto sprite = it->second.lock()) return sprite;
  auto sprite = Sprite::Create(LoadTexture(name));
  sprite->name = name;
  s.sprites[name] = sprite;
  return sprite;
}

namespace {
// Every live picture loaded by name (not the stand-in); forgets the names whose art is gone.
template <class Fn>
void ForEachLoaded(Fn&& fn) {
  State& s = S();
  for (auto it = s.textures.begin(); it != s.textures.end();) {
    // The lock keeps the texture alive while fn works on it.
    auto tex = it->second.lock();
    if (!tex) {
      it = s.textures.erase(it);
      continue;
    }
    ++it;
    if (tex != S().standIn) fn(*tex);  // asks no art to decode
  }
  std::erase_if(s.sprites, [](const auto& e) { return e.second.expired(); });
}

// Art not drawn for this many drawn frames (5 s of a live screen) gives up its renderer copy.
constexpr long long kIdleFrames = 300;

size_t RendererBytes(const Texture2D& tex) {
  const Renderer* r = Renderer::Current();
  // A copy made by an earlier renderer has another generation and counts as nothing. A live one
  // counts 4 bytes a pixel: 1080x1920 is 8,294,400.
  const bool has = tex.gpu().texture && r && tex.gpu().generation == r->generation();
  return has ? static_cast<size_t>(tex.width()) * tex.height() * 4 : 0;
}

void Count(Resources::ArtTotals& t, size_t pixelBytes, size_t rendererBytes) {
  ++t.textures;
  if (pixelBytes) ++t.decoded;
  if (rendererBytes) ++t.uploaded;
  t.pixelBytes += pixelBytes;
  t.rendererBytes += rendererBytes;
}
}  // namespace

std::vector<Resources::ArtEntry> Resources::LoadedArt() {
  std::vector<ArtEntry> out;
  ForEachLoaded([&](const Texture2D& tex) {
    out.push_back({tex.name, tex.width(), tex.height(), tex.pixelBytes(), RendererBytes(tex)});
  });
  return out;
}

Resources::ArtTotals Resources::Totals(const std::vector<ArtEntry>& art) {
  ArtTotals t;
  for (const ArtEntry& e : art) Count(t, e.pixelBytes, e.rendererBytes);
  return t;
}

Resources::ArtTotals Resources::ReleaseUploadedPixels() {
  ArtTotals t;
  ForEachLoaded([&](Texture2D& tex) {
    // Both releases come before the count, so the totals returned are what remains, not what was
    // freed.
    tex.ReleaseUploadedPixels();
    tex.ReleaseIdleCopy(kIdleFrames);
    Count(t, tex.pixelBytes(), RendererBytes(tex));
  });
  return t;
}

void Resources::ClearCache() {
  State& s = S();
  s.textures.clear();
  s.sprites.clear();
}

}  // namespace sc

#include "platform/render/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/core/AssetRoot.h"
#include "platform/core/Log.h"
#include "platform/render/PngFile.h"

namespace fs = std::filesystem;

namespace sc {
namespace {
struct State {
  bool pathSet = false;
  std::vector<std::string> path;
  std::map<std::string, std::shared_ptr<Texture2D>> textures;
  std::map<std::string, std::shared_ptr<Sprite>> sprites;
  std::shared_ptr<Texture2D> standIn;
};
State& S() {
  static State s;
  return s;
}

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
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::vector<std::string> found;
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      const fs::path art = dir / "assets" / "art";
      if (fs::is_directory(art, ec)) found.push_back(art.string());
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
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 ? name : name + ".png";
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
    std::vector<Color32> px(64 * 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        px[y * 64 + x] = ((x / 8 + y / 8) % 2) ? Color32{255, 255, 255, 255} : Color32{255, 0, 255, 255};
    s.standIn->SetPixels32(px);
    s.standIn->filterMode = FilterMode::Point;
    s.standIn->Apply();
  }
  return s.standIn;
}

bool Resources::IsStandIn(const Texture2D* texture) { return texture && texture == S().standIn.get(); }

std::shared_ptr<Texture2D> Resources::LoadTexture(const std::string& name) {
  State& s = S();
  if (auto it = s.textures.find(name); it != s.textures.end()) return it->second;
  std::shared_ptr<Texture2D> tex;
  const std::string path = FindFile(name);
  if (path.empty()) {
    std::string where;
    for (auto& d : SearchPath()) where += (where.empty() ? "" : ", ") + d;
    Log::Error(Log::Format("art missing: ", FileName(name), " is in none of [", where, "]; showing a stand-in"));
  } else {
    std::string error;
    if (auto loaded = PngFile::Read(path, error)) {
      loaded->name = name;
      tex = std::move(loaded);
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
  if (auto it = s.sprites.find(name); it != s.sprites.end()) return it->second;
  auto sprite = Sprite::Create(LoadTexture(name));
  sprite->name = name;
  s.sprites[name] = sprite;
  return sprite;
}

void Resources::ClearCache() {
  State& s = S();
  s.textures.clear();
  s.sprites.clear();
}

}  // namespace sc

/*
 * Finds the one folder that holds the game's art and sound by searching outward from the
 * executable. AssetRoot does the search once and keeps the answer, even an empty one, for the rest
 * of the run. AppendAssetFolder builds on it to extend a search path.
 */
#include "platform/core/AssetRoot.h"

#include <SDL.h>

#include <algorithm>
#include <system_error>

namespace sc {
namespace fs = std::filesystem;

namespace {
// Either subfolder is enough. With the error code, a folder that can't be examined counts as
// absent instead of throwing.
bool HoldsAssets(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir / "art", ec) || fs::is_directory(dir / "sound", ec);
}

fs::path ExecutablePath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) return exe;
  // Elsewhere SDL knows the folder; a made-up file name keeps the "folder of the exe" rule.
  if (char* base = SDL_GetBasePath()) {
    exe = fs::path(base) / "sugarcloud";
    SDL_free(base);
  }
  return exe;
}
}  // namespace

// For /opt/game/bin/sugarcloud this tries /opt/game/bin/assets, /opt/game/share/sugarcloud,
// /opt/game/assets, /opt/assets, then /assets.
std::string FindAssetRoot(const fs::path& exe) {
  if (exe.empty()) return {};
  const fs::path dir = exe.parent_path().lexically_normal();
  if (HoldsAssets(dir / "assets")) return (dir / "assets").string();
  const fs::path installed = (dir / ".." / "share" / "sugarcloud").lexically_normal();
  if (HoldsAssets(installed)) return installed.string();
  for (fs::path up = dir.parent_path(); !up.empty(); up = up.parent_path()) {
    if (HoldsAssets(up / "assets")) return (up / "assets").string();
    // The root folder is its own parent, so without this the loop would never end.
    if (up == up.parent_path()) break;
  }
  return {};
}

std::string AssetRoot() {
  static const std::string root = FindAssetRoot(ExecutablePath());
  return root;
}

void AppendAssetFolder(std::vector<std::string>& folders, const std::string& kind) {
  const std::string root = AssetRoot();
  if (root.empty()) return;
  const fs::path folder = fs::path(root) / kind;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  // Goes last, so folders already listed win; an identical path isn't added twice.
  if (std::find(folders.begin(), folders.end(), folder.string()) == folders.end()) folders.push_back(folder.string());
}

#ifdef __EMSCRIPTEN__
extern "C" int sugarcloud_scene_files_in(const char* scene);  // web/library.js
bool SceneFilesIn(const std::string& scene) { return sugarcloud_scene_files_in(scene.c_str()) != 0; }
bool AllFilesIn() { return sugarcloud_scene_files_in("") != 0; }
#else
bool SceneFilesIn(const std::string&) { return true; }
bool AllFilesIn() { return true; }
#endif

}  // namespace sc

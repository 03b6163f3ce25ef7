#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace sc {

/// Outcome of a load request: an unknown scene name comes back as an error to log.
struct LoadResult {
  bool ok = true;
  std::string error;
  explicit operator bool() const { return ok; }
};

/// The scenes of one runtime: the builders, the loaded scenes and a load to come.
struct SceneState {
  using Builder = std::function<void(Scene&)>;
  using LoadedListener = std::function<void(Scene&)>;
  struct Pending {
    std::string name;
    int framesToWait;
  };
  std::map<std::string, Builder> builders;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> runWide;
  std::optional<Pending> pending;
  std::map<int, LoadedListener> listeners;
  int nextToken = 1;
  bool loading = false;
};

/// Scenes are built by registered builder functions. A load replaces the active scene at
/// the end of the frame (asynchronous loads one frame later); objects marked with
/// DontDestroyOnLoad live in a separate run-wide scene.
class SceneManager {
 public:
  using Builder = SceneState::Builder;
  using LoadedListener = SceneState::LoadedListener;

  static void RegisterScene(const std::string& name, Builder builder);
  static bool HasScene(const std::string& name);
  static std::vector<std::string> SceneNames();

  static LoadResult LoadScene(const std::string& name);
  static LoadResult LoadSceneAsync(const std::string& name);
  /// Loads now, without waiting for the end of the frame (start-up and tests).
  static LoadResult LoadSceneImmediate(const std::string& name);

  static Scene& GetActiveScene();
  static Scene& RunWideScene();
  /// Every loaded scene: the active one first, then the run-wide one.
  static std::vector<Scene*> LoadedScenes();
  static bool IsLoading() { return S().loading; }

  /// Subscribes to the scene-loaded notification; returns a token for Unsubscribe.
  static int SubscribeSceneLoaded(LoadedListener listener);
  static void UnsubscribeSceneLoaded(int token);

  // Engine side.
  static void ProcessPendingLoad();
  static bool HasPendingLoad() { return S().pending.has_value(); }
  /// Destroys every scene, the run-wide one too, and forgets pending loads (listeners and
  /// builders stay). For a clean start and for tests.
  static void UnloadAll();

 private:
  using Pending = SceneState::Pending;
  static void DoLoad(const std::string& name);
  static SceneState& S();
};

template <class T>
std::vector<T*> GameObject::FindObjectsOfType() {
  std::vector<T*> out;
  for (Scene* s : SceneManager::LoadedScenes())
    for (auto& root : s->roots()) root->GetComponentsInChildren<T>(out, false);
  return out;
}

}  // namespace sc

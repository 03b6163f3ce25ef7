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

/// Scenes are built by registered builder functions. A load replaces the active scene at
/// the end of the frame (asynchronous loads one frame later); objects marked with
/// DontDestroyOnLoad live in a separate run-wide scene.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  using LoadedListener = std::function<void(Scene&)>;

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
  static bool IsLoading() { return loading_; }

  /// Subscribes to the scene-loaded notification; returns a token for Unsubscribe.
  static int SubscribeSceneLoaded(LoadedListener listener);
  static void UnsubscribeSceneLoaded(int token);

  // Engine side.
  static void ProcessPendingLoad();
  static bool HasPendingLoad() { return pending_.has_value(); }
  /// Destroys every scene, the run-wide one too, and forgets pending loads (listeners and
  /// builders stay). For a clean start and for tests.
  static void UnloadAll();

 private:
  struct Pending {
    std::string name;
    int framesToWait;
  };
  static void DoLoad(const std::string& name);
  static inline std::map<std::string, Builder> builders_;
  static inline std::unique_ptr<Scene> active_;
  static inline std::unique_ptr<Scene> runWide_;
  static inline std::optional<Pending> pending_;
  static inline std::map<int, LoadedListener> listeners_;
  static inline int nextToken_ = 1;
  static inline bool loading_ = false;
};

template <class T>
std::vector<T*> GameObject::FindObjectsOfType() {
  std::vector<T*> out;
  for (Scene* s : SceneManager::LoadedScenes())
    for (auto& root : s->roots()) root->GetComponentsInChildren<T>(out, false);
  return out;
}

}  // namespace sc

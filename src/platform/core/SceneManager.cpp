#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"

namespace sc {

void SceneManager::RegisterScene(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) { return builders_.count(name) > 0; }

std::vector<std::string> SceneManager::SceneNames() {
  std::vector<std::string> out;
  for (auto& [n, b] : builders_) out.push_back(n);
  return out;
}

namespace {
LoadResult Unknown(const std::string& name) {
  return {false, name.empty() ? std::string("no scene name given") : "scene \"" + name + "\" does not exist"};
}
}  // namespace

LoadResult SceneManager::LoadScene(const std::string& name) {
  if (!HasScene(name)) return Unknown(name);
  pending_ = Pending{name, 0};
  return {};
}

LoadResult SceneManager::LoadSceneAsync(const std::string& name) {
  if (!HasScene(name)) return Unknown(name);
  pending_ = Pending{name, 1};
  return {};
}

LoadResult SceneManager::LoadSceneImmediate(const std::string& name) {
  if (!HasScene(name)) return Unknown(name);
  if (Engine::InFrame() || loading_) {
    // Loading now would free the caller while it runs: the load waits for the frame's end.
    Log::Warning(Log::Format("LoadSceneImmediate(\"", name, "\") ", loading_ ? "while a scene loads" : "inside a frame",
                             ": it loads at the end of the frame instead"));
    pending_ = Pending{name, 0};
    return {};
  }
  pending_.reset();
  DoLoad(name);
  return {};
}

Scene& SceneManager::GetActiveScene() {
  if (!active_) active_ = std::make_unique<Scene>("");
  return *active_;
}

Scene& SceneManager::RunWideScene() {
  if (!runWide_) runWide_ = std::make_unique<Scene>("DontDestroyOnLoad");
  return *runWide_;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
  std::vector<Scene*> out;
  if (active_) out.push_back(active_.get());
  if (runWide_) out.push_back(runWide_.get());
  return out;
}

int SceneManager::SubscribeSceneLoaded(LoadedListener listener) {
  const int token = nextToken_++;
  listeners_[token] = std::move(listener);
  return token;
}

void SceneManager::UnsubscribeSceneLoaded(int token) { listeners_.erase(token); }

void SceneManager::ProcessPendingLoad() {
  if (!pending_) return;
  if (pending_->framesToWait > 0) {
    --pending_->framesToWait;
    return;
  }
  const std::string name = pending_->name;
  pending_.reset();
  DoLoad(name);
}

void SceneManager::DoLoad(const std::string& name) {
  loading_ = true;
  if (active_) active_->Clear();
  // The new scene is the active one, by name, while its objects are built and wake up.
  active_ = std::make_unique<Scene>(name);
  Engine::BeginDeferActivation();
  Guarded(nullptr, "the builder of scene \"" + name + "\"", [&] { builders_[name](*active_); },
          " (the scene keeps what was built)");
  Engine::EndDeferActivation();
  loading_ = false;
  Log::Info("Scene loaded: " + name);
  std::vector<LoadedListener> copy;
  for (auto& [t, l] : listeners_) copy.push_back(l);
  for (auto& l : copy) l(*active_);
}

void SceneManager::UnloadAll() {
  pending_.reset();
  if (active_) active_->Clear();
  if (runWide_) runWide_->Clear();
  active_.reset();
  runWide_.reset();
}

}  // namespace sc

/*
 * Keeps a table of named builder functions and swaps the active scene by running one of them.
 * LoadScene and LoadSceneAsync only record a request; a later ProcessPendingLoad hands it to
 * DoLoad, which clears the old scene, builds the new one and then calls the listeners. All of them
 * share the state behind S(). It has a single request slot, so a newer request replaces one still
 * waiting.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"

namespace sc {

void SceneManager::RegisterScene(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) { return S().builders.count(name) > 0; }

std::vector<std::string> SceneManager::SceneNames() {
  std::vector<std::string> out;
  for (auto& [n, b] : S().builders) out.push_back(n);
  return out;
}

namespace {
LoadResult Unknown(const std::string& name) {
  return {false, name.empty() ? std::string("no scene name given") : "scene \"" + name + "\" does not exist"};
}
}  // namespace

LoadResult SceneManager::LoadScene(const std::string& name) {
  if (!HasScene(name)) return Unknown(name);
  S().pending = Pending{name, 0};
  return {};
}

LoadResult SceneManager::LoadSceneAsync(const std::string& name) {
  if (!HasScene(name)) return Unknown(name);
  // One frame to wait: the first ProcessPendingLoad lowers the count to 0 and returns, the second
  // one loads.
  S().pending = Pending{name, 1};
  return {};
}

LoadResult SceneManager::LoadSceneImmediate(const std::string& name) {
  if (!HasScene(name)) return Unknown(name);
  if (Engine::InFrame() || S().loading) {
    // Loading now would free the caller while it runs: the load waits for the frame's end.
    Log::Warning(Log::Format("LoadSceneImmediate(\"", name, "\") ", S().loading ? "while a scene loads" : "inside a frame",
                             ": it loads at the end of the frame instead"));
    S().pending = Pending{name, 0};
    return {};
  }
  // A request left waiting would replace the scene loaded here at the next ProcessPendingLoad.
  S().pending.reset();
  DoLoad(name);
  return {};
}

Scene& SceneManager::GetActiveScene() {
  if (!S().active) S().active = std::make_unique<Scene>("");
  return *S().active;
}

Scene& SceneManager::RunWideScene() {
  if (!S().runWide) S().runWide = std::make_unique<Scene>("DontDestroyOnLoad");
  return *S().runWide;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
  std::vector<Scene*> out;
  if (S().active) out.push_back(S().active.get());
  if (S().runWide) out.push_back(S().runWide.get());
  return out;
}

int SceneManager::SubscribeSceneLoaded(LoadedListener listener) {
  // Tokens count up from 1, and the map's order makes listeners run in the order they subscribed.
  const int token = S().nextToken++;
  S().listeners[token] = std::move(listener);
  return token;
}

void SceneManager::UnsubscribeSceneLoaded(int token) { S().listeners.erase(token); }

void SceneManager::ProcessPendingLoad() {
  if (!S().pending) return;
  if (S().pending->framesToWait > 0) {
    --S().pending->framesToWait;
    return;
  }
  const std::string name = S().pending->name;
  // Emptied before DoLoad, so a load requested by the builder or a listener stays for a later
  // call. The name is copied first because the reset destroys it.
  S().pending.reset();
  DoLoad(name);
}

void SceneManager::DoLoad(const std::string& name) {
  S().loading = true;
  if (S().active) S().active->Clear();
  // The new scene is the active one, by name, while its objects are built and wake up.
  S().active = std::make_unique<Scene>(name);
  Engine::BeginDeferActivation();
  Guarded(nullptr, "the builder of scene \"" + name + "\"", [&] { S().builders[name](*S().active); },
          " (the scene keeps what was built)");
  Engine::EndDeferActivation();
  S().loading = false;
  Log::Info("Scene loaded: " + name);
  // Listeners run from a copy, so they may subscribe or unsubscribe meanwhile; one removed during
  // this round is still called.
  std::vector<LoadedListener> copy;
  for (auto& [t, l] : S().listeners) copy.push_back(l);
  for (auto& l : copy) l(*S().active);
}

void SceneManager::UnloadAll() {
  S().pending.reset();
  if (S().active) S().active->Clear();
  if (S().runWide) S().runWide->Clear();
  S().active.reset();
  S().runWide.reset();
}

}  // namespace sc

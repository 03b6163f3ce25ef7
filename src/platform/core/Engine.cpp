#include "platform/core/Engine.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_set>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace sc {
namespace {
struct HookEntry {
  int token;
  FrameStage stage;
  int order;
  Engine::Hook hook;
};
// Never destroyed: scenes still held at exit may tear down after this file's statics.
std::vector<HookEntry>& g_hooks = *new std::vector<HookEntry>;
int g_nextHook = 1;

std::vector<Component*>& g_updates = *new std::vector<Component*>;  // null where a component left
std::vector<Ref<Component>>& g_starts = *new std::vector<Ref<Component>>;
std::vector<Ref<Behaviour>>& g_routineOwners = *new std::vector<Ref<Behaviour>>;
std::vector<Ref<GameObject>>& g_deferred = *new std::vector<Ref<GameObject>>;
}  // namespace

int Engine::AddHook(FrameStage stage, Hook hook, int order) {
  const int token = g_nextHook++;
  g_hooks.push_back({token, stage, order, std::move(hook)});
  std::stable_sort(g_hooks.begin(), g_hooks.end(), [](const HookEntry& a, const HookEntry& b) {
    return a.stage != b.stage ? a.stage < b.stage : a.order < b.order;
  });
  return token;
}

void Engine::RemoveHook(int token) {
  g_hooks.erase(std::remove_if(g_hooks.begin(), g_hooks.end(), [&](auto& h) { return h.token == token; }),
                g_hooks.end());
}

namespace {
std::string StageName(FrameStage s) {
  static const char* const names[] = {"Input",      "Events", "Start",  "Update",     "Routines",  "Animators", "Particles",
                                      "Physics",    "LateUpdate", "Render", "EndOfFrame", "Destroy", "SceneLoad"};
  return std::string("a frame hook of stage ") + names[static_cast<int>(s)];
}
}  // namespace

void Engine::RunStage(FrameStage s) {
  stage_ = s;
  switch (s) {
    case FrameStage::Input: Input::BeginFrame(); break;
    case FrameStage::Start: RunStarts(); break;
    case FrameStage::Update: RunUpdates(false); break;
    case FrameStage::Routines: RunRoutines(false); break;
    case FrameStage::LateUpdate: RunUpdates(true); break;
    case FrameStage::EndOfFrame: RunRoutines(true); break;
    case FrameStage::Destroy: GameObject::FlushDestroyQueue(); break;
    case FrameStage::SceneLoad: SceneManager::ProcessPendingLoad(); break;
    default: break;
  }
  // Hooks may add or remove hooks; run the ones present now, by token.
  std::vector<int> tokens;
  for (auto& h : g_hooks)
    if (h.stage == s) tokens.push_back(h.token);
  for (int t : tokens) {
    auto it = std::find_if(g_hooks.begin(), g_hooks.end(), [&](auto& h) { return h.token == t; });
    if (it != g_hooks.end()) {
      Hook copy = it->hook;
      Guarded(nullptr, StageName(s), copy, " (the rest of that stage's work goes on)");
    }
  }
}

void Engine::Step(double deltaSeconds) {
  Time::BeginFrame(deltaSeconds);
  inFrame_ = true;
  for (int s = 0; s <= static_cast<int>(FrameStage::SceneLoad); ++s) RunStage(static_cast<FrameStage>(s));
  inFrame_ = false;
  stage_ = FrameStage::Input;
}

void Engine::Advance(double seconds, double step) {
  const long long frames = static_cast<long long>(seconds / step + 0.5);
  for (long long i = 0; i < frames; ++i) Step(step);
}

void Engine::QueueStart(Component* c) { g_starts.emplace_back(c); }

void Engine::RunStarts() {
  auto batch = std::move(g_starts);
  g_starts.clear();
  for (auto& r : batch) {
    Component* c = r.get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || c->destroyed_) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again when it is enabled
    c->started_ = true;
    Guarded(c, "Start", [&] { c->Start(); });
  }
}

void Engine::RegisterUpdate(Component* c) {
  if (c->updateSlot_ >= 0 || dynamic_cast<Transform*>(c)) return;
  c->updateSlot_ = static_cast<int>(g_updates.size());
  g_updates.push_back(c);
}

void Engine::UnregisterUpdate(Component* c) {
  if (c->updateSlot_ < 0) return;
  if (c->updateSlot_ < static_cast<int>(g_updates.size()) && g_updates[c->updateSlot_] == c)
    g_updates[c->updateSlot_] = nullptr;
  c->updateSlot_ = -1;
}

void Engine::RunUpdates(bool late) {
  const size_t n = g_updates.size();
  for (size_t i = 0; i < n && i < g_updates.size(); ++i) {
    Component* c = g_updates[i];
    if (!c || !c->started_) continue;
    // A missing reference would fail again each frame: its updates stop until it is enabled again.
    if (!Guarded(c, late ? "LateUpdate" : "Update", [&] { late ? c->LateUpdate() : c->Update(); },
                 "; its updates stop"))
      UnregisterUpdate(c);
  }
  if (late) {
    // Close the gaps left by components that went away.
    size_t w = 0;
    for (size_t i = 0; i < g_updates.size(); ++i)
      if (Component* c = g_updates[i]) {
        c->updateSlot_ = static_cast<int>(w);
        g_updates[w++] = c;
      }
    g_updates.resize(w);
  }
}

void Engine::RegisterRoutineOwner(Behaviour* b) { g_routineOwners.emplace_back(b); }

void Engine::RunRoutines(bool endOfFrame) {
  const long long frame = Time::frameCount();
  const double time = Time::timeAsDouble();
  const size_t n = g_routineOwners.size();
  for (size_t i = 0; i < n && i < g_routineOwners.size(); ++i) {
    Behaviour* b = g_routineOwners[i].get();
    if (!b) continue;
    if (!endOfFrame) b->RunDueInvokes(time);
    b = g_routineOwners[i].get();
    if (b) b->ResumeRoutines(endOfFrame ? Behaviour::ResumeStage::EndOfFrame : Behaviour::ResumeStage::Routines, frame, time);
  }
  if (endOfFrame) {
    std::vector<Ref<Behaviour>> keep;
    for (auto& r : g_routineOwners) {
      Behaviour* b = r.get();
      if (!b) continue;
      if (b->HasScheduledWork()) keep.push_back(r);
      else b->registered_ = false;
    }
    g_routineOwners = std::move(keep);
  }
}

void Engine::BeginDeferActivation() { ++deferDepth_; }

void Engine::DeferActivationOf(GameObject* root) { g_deferred.emplace_back(root); }

void Engine::EndDeferActivation() {
  if (--deferDepth_ > 0) return;
  auto batch = std::move(g_deferred);
  g_deferred.clear();
  std::unordered_set<const GameObject*> pending;
  for (auto& r : batch)
    if (r) pending.insert(r.get());
  for (auto& r : batch) {
    GameObject* g = r.get();
    if (!g) continue;
    bool nested = false;
    for (GameObject* p = g->parent(); p; p = p->parent())
      if (pending.count(p)) {
        nested = true;
        break;
      }
    if (!nested) g->SyncActivation();
  }
}

void Engine::ForEachAwokenComponent(const std::function<void(Component&)>& fn) {
  std::vector<Ref<Component>> all;
  for (Scene* s : SceneManager::LoadedScenes())
    for (auto& root : s->roots()) {
      std::vector<Component*> comps;
      root->GetComponentsInChildren<Component>(comps, true);
      for (Component* c : comps)
        if (c->awoken_ && !c->destroyed_) all.emplace_back(c);
    }
  for (auto& r : all)
    if (Component* c = r.get()) Guarded(c, "OnApplicationPause/Quit", [&] { fn(*c); });
}

void Engine::NotifyPause(bool paused) {
  ForEachAwokenComponent([&](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::NotifyQuit() {
  ForEachAwokenComponent([](Component& c) { c.OnApplicationQuit(); });
}

void Engine::Reset() {
  SceneManager::UnloadAll();
  GameObject::FlushDestroyQueue();
  g_starts.clear();
  g_updates.clear();
  g_routineOwners.clear();
  g_deferred.clear();
  deferDepth_ = 0;
  Time::Reset();
}

}  // namespace sc

/*
 * Drives the frame: Step advances the time and runs the stages in order, each doing its built-in
 * work first and then its hooks. Components wait in a start queue, then get updates through a slot
 * list, and behaviours with routines or delayed calls sit in a list of their own. User code may
 * change these lists while they are walked, so the loops work on moved batches, tokens, weak
 * entries or emptied slots. Activation can be deferred and then settled for a whole batch of
 * objects.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_set>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace sc {
namespace {
using HookEntry = EngineState::HookEntry;
}  // namespace

int Engine::AddHook(FrameStage stage, Hook hook, int order) {
  const int token = S().nextHook++;
  S().hooks.push_back({token, stage, order, std::move(hook)});
  // A stable sort keeps hooks of equal stage and order in the sequence they were added. Sorting
  // moves entries, which is why callers hold a token and not an index.
  std::stable_sort(S().hooks.begin(), S().hooks.end(), [](const HookEntry& a, const HookEntry& b) {
    return a.stage != b.stage ? a.stage < b.stage : a.order < b.order;
  });
  return token;
}

void Engine::RemoveHook(int token) {
  S().hooks.erase(std::remove_if(S().hooks.begin(), S().hooks.end(), [&](auto& h) { return h.token == token; }),
                S().hooks.end());
}

namespace {
std::string StageName(FrameStage s) {
  // Indexed by the stage's value, so the names must stay in the order of the enum.
  static const char* const names[] = {"Input",      "Events", "Start",  "Update",     "Routines",  "Animators", "Particles",
                                      "Physics",    "LateUpdate", "Render", "EndOfFrame", "Destroy", "SceneLoad"};
  return std::string("a frame hook of stage ") + names[static_cast<int>(s)];
}
}  // namespace

void Engine::RunStage(FrameStage s) {
  S().stage = s;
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
  for (auto& h : S().hooks)
    if (h.stage == s) tokens.push_back(h.token);
  for (int t : tokens) {
    auto it = std::find_if(S().hooks.begin(), S().hooks.end(), [&](auto& h) { return h.token == t; });
    if (it != S().hooks.end()) {
      // Runs a copy, because the hook may remove itself or add others, which moves or destroys the
      // stored entry.
      Hook copy = it->hook;
      Guarded(nullptr, StageName(s), copy, " (the rest of that stage's work goes on)");
    }
  }
}

void Engine::Step(double deltaSeconds) {
  Time::BeginFrame(deltaSeconds);
  S().inFrame = true;
  for (int s = 0; s <= static_cast<int>(FrameStage::SceneLoad); ++s) RunStage(static_cast<FrameStage>(s));
  S().inFrame = false;
  S().stage = FrameStage::Input;
}

void Engine::Advance(double seconds, double step) {
  // Rounds to the nearest whole number of frames: 0.11 seconds in steps of 0.03 is 3.67, so 4
  // frames run. The step must not be zero.
  const long long frames = static_cast<long long>(seconds / step + 0.5);
  for (long long i = 0; i < frames; ++i) Step(step);
}

void Engine::QueueStart(Component* c) { S().starts.emplace_back(c); }

void Engine::RunStarts() {
  // Taking the batch out first means that components queued by a Start call wait for the next
  // start stage.
  auto batch = std::move(S().starts);
  S().starts.clear();
  for (auto& r : batch) {
    Component* c = r.get();
    if (!c) continue;
    // Cleared before the checks, so a component that is skipped as inactive can be queued again
    // later.
    c->startQueued_ = false;
    if (c->started_ || c->destroyed_) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again when it is enabled
    c->started_ = true;
    Guarded(c, "Start", [&] { c->Start(); });
  }
}

void Engine::RegisterUpdate(Component* c) {
  // A slot of 0 or more means it is listed already; transforms are left out of the list.
  if (c->updateSlot_ >= 0 || dynamic_cast<Transform*>(c)) return;
  c->updateSlot_ = static_cast<int>(S().updates.size());
  S().updates.push_back(c);
}

void Engine::UnregisterUpdate(Component* c) {
  if (c->updateSlot_ < 0) return;
  // A component that outlives every runtime (held past exit) has no list left to leave.
  Runtime* rt = Runtime::Current();
  auto* updates = rt ? &rt->engine.updates : nullptr;
  // The slot is emptied, not erased, so the indexes of a running update loop and of the other
  // components stay right. The pointer is compared as well, since a slot number can outlast a list
  // that was cleared.
  if (updates && c->updateSlot_ < static_cast<int>(updates->size()) && (*updates)[c->updateSlot_] == c)
    (*updates)[c->updateSlot_] = nullptr;
  c->updateSlot_ = -1;
}

void Engine::RunUpdates(bool late) {
  // The count is fixed at the start, so components added during the pass wait for the next one;
  // the second bound covers a list that shrinks meanwhile.
  const size_t n = S().updates.size();
  for (size_t i = 0; i < n && i < S().updates.size(); ++i) {
    Component* c = S().updates[i];
    if (!c || !c->started_) continue;
    // A missing reference would fail again each frame: its updates stop until it is enabled again.
    if (!Guarded(c, late ? "LateUpdate" : "Update", [&] { late ? c->LateUpdate() : c->Update(); },
                 "; its updates stop"))
      UnregisterUpdate(c);
  }
  if (late) {
    // Close the gaps left by components that went away.
    size_t w = 0;
    // Moves the survivors down in order and corrects their slots: A, empty, C becomes A, C, and
    // the slot of C goes from 2 to 1. This runs after the late pass, when no index of this loop is
    // in use any more.
    for (size_t i = 0; i < S().updates.size(); ++i)
      if (Component* c = S().updates[i]) {
        c->updateSlot_ = static_cast<int>(w);
        S().updates[w++] = c;
      }
    S().updates.resize(w);
  }
}

void Engine::RegisterRoutineOwner(Behaviour* b) { S().routineOwners.emplace_back(b); }

void Engine::RunRoutines(bool endOfFrame) {
  const long long frame = Time::frameCount();
  const double time = Time::timeAsDouble();
  const size_t n = S().routineOwners.size();
  for (size_t i = 0; i < n && i < S().routineOwners.size(); ++i) {
    Behaviour* b = S().routineOwners[i].get();
    if (!b) continue;
    if (!endOfFrame) b->RunDueInvokes(time);
    // Fetched again because a delayed call may have destroyed the behaviour.
    b = S().routineOwners[i].get();
    if (b) b->ResumeRoutines(endOfFrame ? Behaviour::ResumeStage::EndOfFrame : Behaviour::ResumeStage::Routines, frame, time);
  }
  if (endOfFrame) {
    // Drops behaviours with nothing left to run. Clearing registered_ goes with it, or their next
    // routine or delayed call would not get them listed again.
    std::vector<Ref<Behaviour>> keep;
    for (auto& r : S().routineOwners) {
      Behaviour* b = r.get();
      if (!b) continue;
      if (b->HasScheduledWork()) keep.push_back(r);
      else b->registered_ = false;
    }
    S().routineOwners = std::move(keep);
  }
}

void Engine::BeginDeferActivation() { ++S().deferDepth; }

void Engine::DeferActivationOf(GameObject* root) { S().deferred.emplace_back(root); }

void Engine::EndDeferActivation() {
  // Deferrals nest, and only the outermost end activates anything.
  if (--S().deferDepth > 0) return;
  auto batch = std::move(S().deferred);
  S().deferred.clear();
  std::unordered_set<const GameObject*> pending;
  for (auto& r : batch)
    if (r) pending.insert(r.get());
  for (auto& r : batch) {
    GameObject* g = r.get();
    if (!g) continue;
    bool nested = false;
    // Looks for a pending ancestor. Only the topmost pending objects are synced here; those below
    // are left to the ancestor's call.
    for (GameObject* p = g->parent(); p; p = p->parent())
      if (pending.count(p)) {
        nested = true;
        break;
      }
    if (!nested) g->SyncActivation();
  }
}

void Engine::ForEachAwokenComponent(const std::function<void(Component&)>& fn) {
  // Collects references before calling anything, since a callback may destroy components or change
  // the scenes being walked; those gone by their turn are skipped.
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
  // Scenes and queued objects go first, because destroying a component still empties its slot in
  // the update list; the lists are cleared after that.
  SceneManager::UnloadAll();
  GameObject::FlushDestroyQueue();
  S().starts.clear();
  S().updates.clear();
  S().routineOwners.clear();
  S().deferred.clear();
  S().deferDepth = 0;
  Time::Reset();
}

}  // namespace sc

/*
 * Plays an AnimatorController's states on a game object. UpdateAll steps the enabled animators
 * from a list shared through the runtime. For each layer, Update advances time with Tick, writes
 * values with ApplyPose, runs FireEvents, and then either finishes a running fade or looks for a
 * transition. CrossFade and transitions both change state through StartState, which raises the
 * layer's serial so that FireEvents can tell when a handler took over. Handlers may swap the
 * controller or destroy the animator midway, which is why state is copied and checked again around
 * them.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimBinding.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace sc {
namespace {
// Keys, events and exit times that land on a frame boundary belong to the frame that
// reaches them, whatever rounding the summed frame times carry.
constexpr double kEps = 1e-6;

struct Animators {
  std::vector<Ref<Animator>> v;
};
std::vector<Ref<Animator>>& Registry() { return Runtime::Get().Module<Animators>().v; }

// Maps a state's running time, which is not wrapped as it grows, onto its clip. For a clip of
// length 2, time 5 samples at 1 when looping and at 2 when not; a missing or zero-length clip
// samples at 0.
double SampleTime(const AnimatorState& s, double time) {
  const double len = s.clip ? s.clip->length() : 0.0;
  if (len <= 0) return 0;
  if (s.loop()) return std::fmod(std::max(time, 0.0), len);
  return std::clamp(time, 0.0, len);
}

// Finds the curve in the other clip that drives the same thing. The custom name takes part because
// custom curves on one path share the same property value.
const ClipCurve* FindMatch(const AnimationClip& clip, const ClipCurve& c) {
  for (auto& o : clip.curves())
    if (o.property == c.property && o.path == c.path && o.customName == c.customName) return &o;
  return nullptr;
}

const ClipSpriteCurve* FindMatch(const AnimationClip& clip, const ClipSpriteCurve& c) {
  for (auto& o : clip.spriteCurves())
    if (o.path == c.path) return &o;
  return nullptr;
}

const std::string& EmptyName() {
  static const std::string none;
  return none;
}
}  // namespace

// Copies the settings but not layers, parameters or cached targets, so a copy starts in its
// default states and finds its own objects.
Animator::Animator(const Animator& o)
    : Component(o), controller(o.controller), speed(o.speed), keepAnimatorStateOnDisable(o.keepAnimatorStateOnDisable) {}

Animator::~Animator() {
  auto& v = Registry();
  // Dead references are swept out in the same pass as this animator's own entry.
  v.erase(std::remove_if(v.begin(), v.end(), [&](const Ref<Animator>& r) { return r.get() == this || !r; }), v.end());
}

void Animator::OnEnable() {
  auto& v = Registry();
  // A second entry would make UpdateAll advance this animator twice in a frame.
  for (auto& r : v)
    if (r.get() == this) return;
  v.emplace_back(this);
}

void Animator::OnDisable() {
  auto& v = Registry();
  v.erase(std::remove_if(v.begin(), v.end(), [&](const Ref<Animator>& r) { return r.get() == this || !r; }), v.end());
  // The object went inactive (not just this component): it comes back as new.
  if (!gameObject().activeInHierarchy() && !keepAnimatorStateOnDisable) ResetRuntime(false);
}

void Animator::ResetRuntime(bool targetsToo) {
  if (updating_) {
    // Not under the feet of the frame that is running (a clip or an event switched the object off).
    pendingReset_ = std::max(pendingReset_, targetsToo ? 2 : 1);
    return;
  }
  layers_.clear();
  params_.clear();
  if (targetsToo) targets_.clear();
  // Sizes the emptied layer list for the controller again, so that code indexing layers_ finds an
  // entry for each layer.
  EnsureBound();
}

const std::vector<Ref<Animator>>& Animator::Enabled() { return Registry(); }

void Animator::UpdateAll(float deltaTime) {
  const std::vector<Ref<Animator>> batch = Registry();  // events may enable or destroy animators
  for (auto& r : batch)
    if (Animator* a = r.get(); a && a->isActiveAndEnabled()) a->Update(deltaTime);
  auto& v = Registry();
  v.erase(std::remove_if(v.begin(), v.end(), [](const Ref<Animator>& r) { return !r; }), v.end());
}

std::string Animator::Where() const { return Log::Format("Animator on \"", gameObject().Path(), "\""); }

void Animator::EnsureBound() {
  // Cached targets are keyed by the addresses of curves in the old controller's clips, so they
  // must go with it. Parameter values stay, and carry over to the new controller by name.
  if (bound_ != controller) {
    bound_ = controller;
    layers_.clear();
    targets_.clear();
    warnedParams_.clear();
  }
  if (controller && layers_.size() != static_cast<size_t>(controller->layerCount()))
    layers_.resize(static_cast<size_t>(controller->layerCount()));
}

void Animator::Rebind() { ResetRuntime(true); }

// ---- parameters ----

void Animator::SetParam(const std::string& name, AnimatorParameterType type, float value) {
  // A mismatch warns once per name and does not stop the call: the value is stored below either
  // way.
  if (controller) {
    const AnimatorParameter* p = controller->FindParameter(name);
    if ((!p || p->type != type) && warnedParams_.insert(name).second)
      Log::Warning(Log::Format(Where(), ": the controller has no ",
                               type == AnimatorParameterType::Bool      ? "bool"
                               : type == AnimatorParameterType::Trigger ? "trigger"
                                                                        : "float",
                               " parameter \"", name, "\""));
  }
  // An existing entry keeps the type it was first stored with; only its value changes.
  auto it = params_.find(name);
  if (it == params_.end()) params_.emplace(name, Param{type, value});
  else it->second.value = value;
}

float Animator::ParamValue(std::string_view name) const {
  // A value that was set wins over the controller's default. This is why clearing params_ in
  // ResetParameters brings the defaults back.
  if (auto it = params_.find(name); it != params_.end()) return it->second.value;
  if (controller)
    if (const AnimatorParameter* p = controller->FindParameter(name)) return p->defaultValue;
  return 0.0f;
}

void Animator::SetBool(const std::string& name, bool value) { SetParam(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f); }
bool Animator::GetBool(const std::string& name) const { return ParamValue(name) != 0.0f; }
void Animator::SetFloat(const std::string& name, float value) { SetParam(name, AnimatorParameterType::Float, value); }
float Animator::GetFloat(const std::string& name) const { return ParamValue(name); }
void Animator::SetTrigger(const std::string& name) { SetParam(name, AnimatorParameterType::Trigger, 1.0f); }
void Animator::ResetTrigger(const std::string& name) { SetParam(name, AnimatorParameterType::Trigger, 0.0f); }
bool Animator::GetTrigger(const std::string& name) const { return ParamValue(name) != 0.0f; }

void Animator::ResetParameters() { params_.clear(); }

// ---- states ----

const AnimatorLayer* Animator::LayerAt(int index) const {
  if (!controller || index < 0 || index >= controller->layerCount()) return nullptr;
  return &controller->layer(index);
}

// `layer` is both input and output: a negative value asks for a search through the layers in
// order, and the layer found is written back. The caller must have checked that there is a
// controller.
bool Animator::ResolveLayerOf(const std::string& state, int& layer, int& stateIndex) const {
  std::string_view name = state;
  // "Layer.State", the way the editor names states.
  if (size_t dot = name.rfind('.'); dot != std::string_view::npos) {
    const int named = controller->FindLayer(name.substr(0, dot));
    // When the prefix is not a layer holding that state, the search goes on with the whole name,
    // so a state whose own name contains a dot can still be found.
    if (named >= 0 && controller->layer(named).FindState(name.substr(dot + 1)) >= 0) {
      layer = named;
      stateIndex = controller->layer(named).FindState(name.substr(dot + 1));
      return true;
    }
  }
  if (layer >= 0) {
    const AnimatorLayer* l = LayerAt(layer);
    stateIndex = l ? l->FindState(name) : -1;
    return stateIndex >= 0;
  }
  for (int i = 0; i < controller->layerCount(); ++i)
    if ((stateIndex = controller->layer(i).FindState(name)) >= 0) {
      layer = i;
      return true;
    }
  return false;
}

void Animator::StartState(LayerRun& run, int stateIndex, float normalizedTime, float fadeSeconds) {
  // The layer index comes from the position of `run` in layers_, so `run` must be a reference into
  // that vector and never a copy.
  const AnimatorLayer& layer = controller->layer(static_cast<int>(&run - layers_.data()));
  const double t = static_cast<double>(normalizedTime) * layer.states()[static_cast<size_t>(stateIndex)].duration();
  // With no fade time, or nothing playing to fade from, the state starts at once and any fade in
  // progress is dropped.
  if (fadeSeconds <= 0 || run.current.state < 0) {
    run.current = {stateIndex, t, true};
    run.next = {};
  } else {
    if (run.next.state >= 0) run.current = run.next;  // an interrupted fade lands first
    // If C interrupts a fade from A to B, this becomes a fade from B to C that starts again at
    // zero elapsed time.
    run.next = {stateIndex, t, true};
    run.fadeElapsed = 0;
    run.fadeDuration = fadeSeconds;
  }
  // Raised even when the same state restarts, so a handler that replays the current state is
  // noticed too.
  ++run.serial;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  CrossFade(state, 0.0f, layer, normalizedTime);
}

void Animator::CrossFade(const std::string& state, float seconds, int layer, float normalizedTime) {
  if (!controller) {
    Log::Warning(Log::Format(Where(), ": Play(\"", state, "\") without a controller"));
    return;
  }
  EnsureBound();
  int li = layer, si = -1;
  if (!ResolveLayerOf(state, li, si)) {
    Log::Warning(Log::Format(Where(), ": no state \"", state, "\"", layer >= 0 ? Log::Format(" in layer ", layer) : ""));
    return;
  }
  LayerRun& run = layers_[static_cast<size_t>(li)];
  // A negative or NaN start time means "start from 0 unless already there". During a fade the
  // incoming state counts as the one playing, so asking for it again does not restart it.
  if (!(normalizedTime >= 0)) {
    const int playing = run.next.state >= 0 ? run.next.state : run.current.state;
    if (playing == si) return;
    normalizedTime = 0;
  }
  StartState(run, si, normalizedTime, seconds);
}

const AnimatorState* Animator::StateOf(int layer, bool next, double& time) const {
  time = 0;
  const AnimatorLayer* l = LayerAt(layer);
  if (!l) return nullptr;
  // Runtime layers count only if they belong to the current controller. After a swap that has not
  // been bound yet, the answer falls back to the new controller's default state.
  const bool live = bound_ == controller && static_cast<size_t>(layer) < layers_.size();
  const Playback* p = live ? (next ? &layers_[static_cast<size_t>(layer)].next : &layers_[static_cast<size_t>(layer)].current) : nullptr;
  int index = p ? p->state : -1;
  if (index >= 0 && static_cast<size_t>(index) < l->states().size()) {
    time = p->time;
    return &l->states()[static_cast<size_t>(index)];
  }
  // Not started yet: it will start in the default state.
  if (next) return nullptr;
  index = l->defaultState();
  return index >= 0 ? &l->states()[static_cast<size_t>(index)] : nullptr;
}

const std::string& Animator::currentState() const {
  double time;
  const AnimatorState* s = StateOf(0, false, time);
  return s ? s->name : EmptyName();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const { return InfoOf(layer, false); }
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const { return InfoOf(layer, true); }

AnimatorStateInfo Animator::InfoOf(int layer, bool next) const {
  AnimatorStateInfo info;
  double time;
  const AnimatorState* s = StateOf(layer, next, time);
  if (!s) return info;
  info.name = s->name;
  info.length = s->duration();
  // Not wrapped for loops: a time of 5 in a state of duration 2 reports 2.5, half-way through the
  // third pass.
  info.normalizedTime = static_cast<float>(time / s->duration());
  info.speed = s->speed;
  info.loop = s->loop();
  return info;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && static_cast<size_t>(layer) < layers_.size() && bound_ == controller &&
         layers_[static_cast<size_t>(layer)].next.state >= 0;
}

bool Animator::HasState(int layer, std::string_view state) const {
  const AnimatorLayer* l = LayerAt(layer);
  return l && l->FindState(state) >= 0;
}

// ---- the frame ----

void Animator::Update(float deltaTime) {
  // The updating_ test stops a handler that calls Update on this same animator from entering the
  // frame again.
  if (!controller || updating_) return;
  EnsureBound();
  // This reference also keeps the layers, clips and events used below alive if a handler replaces
  // the controller.
  const std::shared_ptr<const AnimatorController> ctrl = controller;  // events may swap it
  const Ref<Animator> self(this);
  updating_ = true;
  const double dt = static_cast<double>(deltaTime) * speed;
  for (size_t li = 0; li < layers_.size() && li < static_cast<size_t>(ctrl->layerCount()); ++li) {
    const AnimatorLayer& layer = ctrl->layer(static_cast<int>(li));
    const int stateCount = static_cast<int>(layer.states().size());
    LayerRun* run = &layers_[li];
    // Covers both a layer that has not started and an index the layer no longer has. The fresh
    // flag makes the first span include its start, so an event at time 0 fires.
    if (run->current.state < 0 || run->current.state >= stateCount) {
      const int d = layer.defaultState();
      if (d < 0) continue;
      run->current = {d, 0, true};
      run->next = {};
      ++run->serial;
    }
    if (run->next.state >= stateCount) run->next = {};
    const bool fading = run->next.state >= 0;
    const Span cs = Tick(layer, run->current, dt);
    Span ns;
    if (fading) {
      ns = Tick(layer, run->next, dt);
      // Fade time follows the animator's speed: at speed 2 a fade of 0.5 s takes 0.25 s. A
      // negative step does not undo the fade.
      run->fadeElapsed += std::max(dt, 0.0);
    }
    // Written before the events fire, so handlers see the objects in this frame's pose.
    ApplyPose(layer, *run);
    // Copies, because a handler may start another state in this layer or empty layers_ while the
    // events are being sent.
    const Playback current = run->current, next = run->next;
    if (!FireEvents(layer, static_cast<int>(li), current, cs) ||
        (fading && !FireEvents(layer, static_cast<int>(li), next, ns))) {
      // Leaves without clearing updating_, since touching a member after destruction would be
      // invalid.
      if (!self) return;  // an event destroyed this animator
      continue;           // an event chose the state; transitions wait for the next frame
    }
    if (pendingReset_) break;  // switched off by its own pose or events
    // Taken again because handlers have run since the pointer was set and may have reallocated
    // layers_.
    run = &layers_[li];
    if (fading) {
      // The incoming state keeps the time it gathered while fading, so it goes on without a jump.
      // Transitions are not looked at until the next frame.
      if (run->fadeElapsed + kEps >= run->fadeDuration) {
        run->current = run->next;
        run->next = {};
        ++run->serial;
      }
      continue;
    }
    EvaluateTransitions(layer, *run, cs);
  }
  updating_ = false;
  if (pendingReset_) {
    const bool targetsToo = pendingReset_ > 1;
    pendingReset_ = 0;
    ResetRuntime(targetsToo);
  }
}

Animator::Span Animator::Tick(const AnimatorLayer& layer, Playback& p, double dt) {
  const AnimatorState& s = layer.states()[static_cast<size_t>(p.state)];
  // The span remembers where this step began and whether the start itself counts; FireEvents and
  // the exit time test both work from it.
  Span span{p.time, p.time, p.fresh};
  p.time = std::max(0.0, p.time + dt * s.speed);
  span.to = p.time;
  p.fresh = false;
  return span;
}

void Animator::ApplyPose(const AnimatorLayer& layer, const LayerRun& run) {
  const AnimatorState& cur = layer.states()[static_cast<size_t>(run.current.state)];
  const AnimationClip* clipC = cur.clip.get();
  const float tc = static_cast<float>(SampleTime(cur, run.current.time));
  if (run.next.state < 0) {
    if (!clipC) return;
    for (auto& c : clipC->curves()) WriteCurve(c, c.curve.Evaluate(tc));
    for (auto& s : clipC->spriteCurves()) WriteSprite(s, s.Evaluate(tc));
    return;
  }
  // Cross-fade: what both clips animate is mixed; what only one animates follows that one.
  const AnimatorState& nxt = layer.states()[static_cast<size_t>(run.next.state)];
  const AnimationClip* clipN = nxt.clip.get();
  const float tn = static_cast<float>(SampleTime(nxt, run.next.time));
  // A fade of 0.4 s with 0.1 s elapsed gives weight 0.25, so a value of 10 fading to 20 is written
  // as 12.5.
  const float w = run.fadeDuration > 0 ? static_cast<float>(std::clamp(run.fadeElapsed / run.fadeDuration, 0.0, 1.0)) : 1.0f;
  if (clipN) {
    for (auto& n : clipN->curves()) {
      float v = n.curve.Evaluate(tn);
      if (const ClipCurve* m = clipC ? FindMatch(*clipC, n) : nullptr) {
        const float vc = m->curve.Evaluate(tc);
        // An on/off value has no middle, so it switches from the old clip's value to the new one's
        // at half weight.
        v = n.property == AnimProperty::Active ? (w < 0.5f ? vc : v) : vc + (v - vc) * w;
      }
      WriteCurve(n, v);
    }
    for (auto& n : clipN->spriteCurves()) {
      const ClipSpriteCurve* m = clipC ? FindMatch(*clipC, n) : nullptr;
      // Sprites can't be mixed either: the outgoing clip's sprite stays until the fade is half
      // done.
      if (m && w < 0.5f) WriteSprite(*m, m->Evaluate(tc));
      else WriteSprite(n, n.Evaluate(tn));
    }
  }
  if (clipC) {
    for (auto& c : clipC->curves())
      if (!clipN || !FindMatch(*clipN, c)) WriteCurve(c, c.curve.Evaluate(tc));
    for (auto& s : clipC->spriteCurves())
      if (!clipN || !FindMatch(*clipN, s)) WriteSprite(s, s.Evaluate(tc));
  }
}

bool Animator::FireEvents(const AnimatorLayer& layer, int layerIndex, const Playback& p, const Span& span) {
  const AnimatorState& s = layer.states()[static_cast<size_t>(p.state)];
  // Playing backwards fires no events. Returning true lets the frame go on, since no handler has
  // changed anything.
  if (!s.clip || s.clip->events().empty() || span.to < span.from) return true;
  const double len = s.clip->length();
  const bool loop = s.loop() && len > 0;
  // A step from 0.1 to 0.2 leaves out an event at 0.1, which the step before already fired; a
  // fresh state includes its start.
  const double lo = span.inclusive ? span.from - kEps : span.from + kEps;  // inclusive / exclusive start
  const double hi = span.to + kEps;
  auto inside = [&](double t) { return span.inclusive ? t >= lo && t <= hi : t > lo && t <= hi; };
  struct Due {
    double time;
    double pass;  // loop number: the end of one pass comes before the start of the next
    size_t index;
  };
  std::vector<Due> due;
  const auto& events = s.clip->events();
  for (size_t i = 0; i < events.size(); ++i) {
    const AnimationEvent& e = events[i];
    if (!loop) {
      // In a clip that doesn't loop, an event placed after an explicitly set length does not fire,
      // however long the state runs.
      if (e.time <= len + kEps && inside(e.time)) due.push_back({e.time, 0, i});
      continue;
    }
    // Every pass of the event's time, loop after loop, within this frame's span.
    // One loop early, so rounding can't skip a pass; `inside` drops what is before the span.
    double k = std::max(0.0, std::ceil((lo - e.time) / len) - 1.0);
    // For length 1, an event at 0.25 and a span from 0.9 to 2.3, k starts at 0: 0.25 is dropped,
    // 1.25 and 2.25 fire, and 3.25 ends the loop. The guard bounds the work when a huge step
    // covers a tiny clip.
    for (int guard = 0; guard < 1000; ++guard, k += 1) {
      const double t = e.time + k * len;
      if (t > hi) break;
      if (inside(t)) due.push_back({t, k, i});
    }
  }
  if (due.empty()) return true;
  // With length 1, an event at 1 in pass 0 and an event at 0 in pass 1 both fall at time 1; the
  // lower pass goes first. Within a pass the clip's own event order decides.
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
    if (std::fabs(a.time - b.time) > kEps) return a.time < b.time;
    return a.pass != b.pass ? a.pass < b.pass : a.index < b.index;
  });
  const Ref<Animator> self(this);
  const uint64_t serial = layers_[static_cast<size_t>(layerIndex)].serial;
  const auto ctrl = controller;
  for (const Due& d : due) {
    const AnimationEvent& e = events[d.index];
    gameObject().SendMessage(e.functionName, e.argument, SendMessageOptions::DontRequireReceiver);
    if (!self) return false;
    // A new controller, a missing layer or a changed serial means the remaining events belong to a
    // state that no longer plays, so they are dropped.
    if (controller != ctrl || static_cast<size_t>(layerIndex) >= layers_.size() ||
        layers_[static_cast<size_t>(layerIndex)].serial != serial)
      return false;
  }
  return true;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  // All conditions must hold, and a transition with none always passes. Reading a trigger here
  // does not use it up, so a transition that fails on another condition leaves it set.
  for (auto& c : t.conditions) {
    const float v = ParamValue(c.parameter);
    switch (c.mode) {
      case AnimatorCondition::Mode::If: if (v == 0.0f) return false; break;
      case AnimatorCondition::Mode::IfNot: if (v != 0.0f) return false; break;
      case AnimatorCondition::Mode::Greater: if (!(v > c.threshold)) return false; break;
      case AnimatorCondition::Mode::Less: if (!(v < c.threshold)) return false; break;
    }
  }
  return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  for (auto& c : t.conditions) {
    if (c.mode != AnimatorCondition::Mode::If) continue;
    const AnimatorParameter* declared = controller->FindParameter(c.parameter);
    auto it = params_.find(c.parameter);
    // The controller's declared type decides; the type stored with the value is used only for a
    // name the controller doesn't declare. A bool tested by the same mode therefore keeps its
    // value.
    const bool trigger = declared ? declared->type == AnimatorParameterType::Trigger
                                  : it != params_.end() && it->second.type == AnimatorParameterType::Trigger;
    if (trigger && it != params_.end()) it->second.value = 0.0f;
  }
}

void Animator::EvaluateTransitions(const AnimatorLayer& layer, LayerRun& run, const Span& span) {
  const AnimatorState& cur = layer.states()[static_cast<size_t>(run.current.state)];
  const double dur = cur.duration();
  const double fromN = span.from / dur, toN = span.to / dur;
  auto exitReached = [&](const AnimatorTransition& t) {
    if (!t.hasExitTime) return true;
    const double x = t.exitTime;
    // Without a loop, or with an exit time of 1 or more, it is enough that the total play time has
    // got that far: 2 means after two full plays, and it stays reached from then on.
    if (!cur.loop() || x >= 1.0) return toN + kEps >= x;
    // A loop passes its exit time once per play.
    const double lo = span.inclusive ? fromN - kEps : fromN + kEps;
    // Finds the first pass whose exit point is not before the span. With exit time 0.75, a span
    // from 0.9 to 1.8 gives k = 1 and passes at 1.75, while 0.8 to 0.95 does not. A condition that
    // turns true after the exit point thus waits for the next pass.
    double k = std::max(0.0, std::ceil(lo - x));
    if (!span.inclusive && x + k <= lo) k += 1;
    return x + k <= toN + kEps;
  };
  auto fire = [&](const AnimatorTransition& t, int dest) {
    ConsumeTriggers(t);
    StartState(run, dest, t.offset, t.duration);
  };
  // These come before the state's own transitions, and in both lists the first one that passes
  // wins, so declaration order is priority.
  for (auto& t : layer.anyStateTransitions()) {
    const int dest = layer.FindState(t.to);
    // Without this test, a condition that stays true would restart the current state again and
    // again.
    if (dest < 0 || (dest == run.current.state && !t.canTransitionToSelf)) continue;
    if (exitReached(t) && ConditionsHold(t)) return fire(t, dest);
  }
  for (auto& t : layer.transitions()) {
    if (t.from != cur.name) continue;
    const int dest = layer.FindState(t.to);
    if (dest < 0) continue;
    if (exitReached(t) && ConditionsHold(t)) return fire(t, dest);
  }
}

// ---- targets ----

Animator::Target* Animator::TargetFor(const void* key, const std::string& path, bool sprite, AnimProperty property) {
  // The cache key is the address of the curve, so the path is searched once and the result reused
  // until the object, or a needed component, is gone.
  Target& t = targets_[key];
  const bool needComponent = sprite || AnimBinding::NeedsComponent(property);
  GameObject* go = t.object.get();
  if (go && (!needComponent || t.component)) return &t;
  if (!go) {
    if (path.empty()) {
      go = &gameObject();
    } else if (Transform* found = transform().Find(path)) {
      go = &found->gameObject();
    }
    if (!go) {
      // The warning is given once per curve, but the search is repeated on later frames, so an
      // object created later is still picked up.
      if (!t.warned) Log::Warning(Log::Format(Where(), ": nothing at \"", path, "\" to animate"));
      t.warned = true;
      return nullptr;
    }
    t.object = go;
  }
  if (needComponent) {
    Component* c = sprite ? AnimBinding::SpriteTarget(*go) : AnimBinding::ComponentFor(*go, property);
    if (!c) {
      if (!t.warned)
        Log::Warning(Log::Format(Where(), ": \"", go->Path(), "\" has no ", sprite ? "image or sprite renderer" : AnimBinding::ComponentName(property),
                                 " to animate"));
      t.warned = true;
      return nullptr;
    }
    t.component = c;
  }
  return &t;
}

void Animator::WriteCurve(const ClipCurve& curve, float value) {
  if (Target* t = TargetFor(&curve, curve.path, false, curve.property))
    AnimBinding::Write(*t->object, t->component.get(), curve, value);
}

void Animator::WriteSprite(const ClipSpriteCurve& curve, const std::shared_ptr<Sprite>& sprite) {
  // The property is a filler here: with the sprite flag set, TargetFor looks for a sprite target
  // and never reads it.
  if (Target* t = TargetFor(&curve, curve.path, true, AnimProperty::Custom))
    AnimBinding::WriteSprite(*t->component, sprite);
}

}  // namespace sc

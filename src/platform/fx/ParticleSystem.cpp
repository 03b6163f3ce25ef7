/*
 * Simulates and draws particles for systems that register themselves while enabled. SimulateAll
 * steps each registered system that is still active: existing particles age and move first, then
 * the rate and the bursts add new ones. Particles are kept in local or world space as
 * main.simulationSpace says; world ones have the object's transform applied at birth, local ones
 * at drawing. Drawing belongs to the canvas when there is one above the object, otherwise to the
 * world list, and registration follows the object when its parent changes. Play, Stop and Clear
 * only change state, so their effect on emission appears in the next step.
 */
#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace sc {
namespace {
// Rate and burst times that land on a frame boundary belong to the frame that reaches them.
constexpr double kEps = 1e-9;

struct ParticleSystems {
  std::vector<Ref<ParticleSystem>> v;
};
std::vector<Ref<ParticleSystem>>& Registry() { return Runtime::Get().Module<ParticleSystems>().v; }

// Counter-clockwise for positive angles with y up: (0, 1) turned by 90 becomes (-1, 0).
Vec2 Rotate(Vec2 v, float degrees) {
  const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Vec2 Direction(float degrees) { return Rotate({0, 1}, degrees); }
}  // namespace

// Equal bounds return directly, so a constant uses up no random number.
float MinMaxFloat::Pick() const { return min == max ? min : Random::Range(min, max); }

Color MinMaxColor::Pick() const {
  if (!randomBetweenTwoColors || color == colorMax) return color;
  return Color::Lerp(color, colorMax, Random::value());
}

ParticleSystem::ParticleSystem() = default;

// Only settings are listed; the playback state, particles and registration flags keep their
// defaults, and the copy enters the registry in its own OnEnable.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      Drawable(o),
      main(o.main),
      emission(o.emission),
      shape(o.shape),
      sizeOverLifetime(o.sizeOverLifetime),
      alphaOverLifetime(o.alphaOverLifetime),
      rotationOverLifetime(o.rotationOverLifetime),
      sprite(o.sprite),
      order(o.order) {}

ParticleSystem::~ParticleSystem() {
  Drawable::UnregisterWorld(this);
  auto& v = Registry();
  // Drops this system's handle and, in the same pass, handles whose target is already gone.
  v.erase(std::remove_if(v.begin(), v.end(), [&](auto& r) { return r.get() == this || !r; }), v.end());
}

void ParticleSystem::OnEnable() {
  auto& v = Registry();
  if (std::none_of(v.begin(), v.end(), [&](auto& r) { return r.get() == this; })) v.emplace_back(this);
  UpdateWorldRegistration();
  awakePending_ = true;
  if (main.playOnAwake && !playing_) {
    Play(false);
    // Set after Play, because Play clears this flag to mark an explicit start.
    playedByAwake_ = true;
  }
}

void ParticleSystem::OnDisable() {
  auto& v = Registry();
  v.erase(std::remove_if(v.begin(), v.end(), [&](auto& r) { return r.get() == this || !r; }), v.end());
  Drawable::UnregisterWorld(this);
  inWorld_ = false;
  playing_ = false;
  playedByAwake_ = false;
  // Particles are dropped here, but time_ and the emission carry are left alone because the next
  // Play resets them.
  particles_.clear();
}

void ParticleSystem::OnTransformParentChanged() {
  if (isActiveAndEnabled()) UpdateWorldRegistration();
}

void ParticleSystem::UpdateWorldRegistration() {
  // Inside a canvas the canvas draws it in hierarchy order; the cameras must not draw it again.
  const bool world = GetComponentInParent<Canvas>() == nullptr;
  // inWorld_ remembers the last state, so repeated calls register or unregister only on a change.
  if (world && !inWorld_) Drawable::RegisterWorld(this, this);
  if (!world && inWorld_) Drawable::UnregisterWorld(this);
  inWorld_ = world;
}

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  std::vector<ParticleSystem*> all;
  gameObject().GetComponentsInChildren<ParticleSystem>(all, true);
  // Makes sure this system is handled even if the search through the object and its children
  // doesn't return it.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
  for (ParticleSystem* ps : all) fn(*ps);
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& ps) {
    // Cleared even when already playing: an explicit Play takes over from the automatic one, so
    // turning playOnAwake off afterwards no longer withdraws it.
    ps.playedByAwake_ = false;
    if (ps.playing_) return;
    ps.playing_ = true;
    ps.time_ = 0;
    ps.fresh_ = true;
    ps.emitCarry_ = 0;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEachSystem(withChildren, [behavior](ParticleSystem& ps) {
    ps.playing_ = false;
    ps.playedByAwake_ = false;
    // Without clearing, live particles stay and Simulate goes on ageing them until they die.
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::SetEmissionEnabled(bool enabled, bool withChildren) {
  ForEachSystem(withChildren, [enabled](ParticleSystem& ps) { ps.emission.enabled = enabled; });
}

bool ParticleSystem::isEmitting() const {
  if (!isPlaying() || !emission.enabled) return false;
  const double t = time_ - main.startDelay;
  return main.loop || t < main.duration;
}

// Works whether or not the system is playing or emission is enabled; only maxParticles limits it.
void ParticleSystem::Emit(int count) {
  const Affine toWorld = transform().LocalToWorld();
  // The square root of the determinant's size is the mean scale: a 2 by 8 scale has area factor 16
  // and gives 4. The absolute value keeps mirrored objects valid.
  const float scale = std::sqrt(std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c));
  for (int i = 0; i < count; ++i) EmitOne(toWorld, scale);
}

void ParticleSystem::EmitOne(const Affine& toWorld, float worldScale) {
  // At the limit the new particle is dropped and no old one is replaced.
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  Vec2 pos{0, 0}, dir{0, 1};
  switch (shape.shapeType) {
    case ParticleShape::Point:
      dir = Direction(Random::Range(0.0f, 360.0f));
      break;
    case ParticleShape::Circle:
      if (shape.emitFromEdge) {
        dir = Direction(Random::Range(0.0f, 360.0f));
        pos = dir * shape.radius;
      } else {
        const Vec2 v = Random::insideUnitCircle();
        const float len = v.Length();
        pos = v * shape.radius;
        // A point at the very centre has no outward direction and would divide by about zero, so
        // it gets a random one.
        dir = len > 1e-6f ? v / len : Direction(Random::Range(0.0f, 360.0f));
      }
      break;
    case ParticleShape::Cone: {
      // Across the base, the direction leans with the position, as a cone's rays do.
      const float x = Random::Range(-1.0f, 1.0f);
      pos = {x * shape.radius, 0};
      // With radius 1, angle 25 and x = 0.5 the particle starts at (0.5, 0) and leans 12.5
      // degrees. A zero radius puts all starts on one point, so the lean is drawn at random
      // instead.
      const float lean = shape.radius > 0 ? x * shape.angle : Random::Range(-shape.angle, shape.angle);
      // Positive angles turn left, so the sign is flipped to make particles on the right lean
      // right.
      dir = Direction(-lean);
      break;
    }
  }
  pos = Rotate(pos, shape.rotation);
  dir = Rotate(dir, shape.rotation);

  Particle p;
  // The lower bound keeps the age / lifetime division in Draw valid.
  p.lifetime = std::max(main.startLifetime.Pick(), 1e-3f);
  const float speed = main.startSpeed.Pick();
  p.size = main.startSize.Pick();
  p.rotation = main.startRotation.Pick();
  p.angularVelocity = rotationOverLifetime.enabled ? rotationOverLifetime.angularVelocity.Pick() : 0.0f;
  p.color = main.startColor.Pick();
  // World particles take position, speed, size and rotation from the object now, so later moves of
  // the object don't carry them along. Local ones stay untransformed, and Draw applies the
  // object's current matrix.
  if (main.simulationSpace == ParticleSimulationSpace::World) {
    p.position = toWorld.Apply(Vec3(pos));
    p.velocity = toWorld.ApplyVector(dir * speed);
    p.size *= worldScale;
    p.rotation += toWorld.RotationDegrees();
  } else {
    p.position = Vec3(pos);
    p.velocity = dir * speed;
  }
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float deltaTime) {
  // Runs once, on the first step after enabling. Code that adds the component and then sets
  // playOnAwake to false has had its chance by now, so the automatic start is either cancelled
  // here or becomes final.
  if (awakePending_) {
    if (AwakePlayWithdrawn()) {
      playing_ = false;
      particles_.clear();
    }
    awakePending_ = false;
    playedByAwake_ = false;
  }
  // A negative step or speed counts as zero, so time never runs backwards.
  const double dt = std::max(0.0, static_cast<double>(deltaTime) * main.simulationSpeed);
  const Affine toWorld = transform().LocalToWorld();
  const float worldScale = std::sqrt(std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c));

  // Gravity pulls towards the world's down, whichever way the object is turned.
  Vec2 g{0, -main.gravity};
  if (main.simulationSpace == ParticleSimulationSpace::World) {
    g = g * worldScale;
  } else if (main.gravity != 0) {
    // World down is brought into local space and normalised, so gravity keeps its strength in
    // local units; the object's scale is applied when drawing. If the vector has almost no length,
    // local down is used.
    const Vec2 down = toWorld.Inverse().ApplyVector({0, -1});
    const float len = down.Length();
    g = len > 1e-9f ? down / len * main.gravity : Vec2{0, -main.gravity};
  }
  const float fdt = static_cast<float>(dt);
  for (auto& p : particles_) {
    p.age += fdt;
    // Velocity changes before position: from rest with gravity 10 and a step of 0.1, velocity
    // becomes -1 and the particle drops 0.1 in that same step.
    p.velocity += g * fdt;
    p.position += Vec3(p.velocity * fdt);
    p.rotation += p.angularVelocity * fdt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());

  // Comes after the movement, so a stopped system still finishes its live particles but emits
  // nothing.
  if (!playing_) return;
  // Keeps the loop arithmetic below from dividing by zero.
  const double duration = std::max(static_cast<double>(main.duration), 1e-3);
  // The step's window, counted from the end of the start delay; both ends are negative while the
  // delay lasts.
  const double e0 = time_ - main.startDelay, e1 = time_ + dt - main.startDelay;
  const bool inclusive = fresh_;
  time_ += dt;
  fresh_ = false;
  if (emission.enabled) {
    // Only the part of the window after the delay and, without looping, before the duration's end
    // earns particles.
    const double lo = std::max(e0, 0.0), hi = main.loop ? e1 : std::min(e1, duration);
    int count = 0;
    if (hi > lo) {
      emitCarry_ += emission.rateOverTime * (hi - lo);
      // Whole particles are emitted and the fraction carried over: at rate 10 a step of 0.25 owes
      // 2.5, emits 2 and keeps 0.5, and the next step reaches 3. kEps stops rounding from holding
      // back a particle that is just due.
      const double whole = std::floor(emitCarry_ + kEps);
      emitCarry_ = std::max(0.0, emitCarry_ - whole);
      count = static_cast<int>(whole);
    }
    // The window excludes its start and includes its end, so a burst on a boundary fires once: at
    // 0.1 it belongs to the step 0 to 0.1, not to 0.1 to 0.2. The first step after Play includes
    // its start too, or a burst at 0 would be missed.
    auto passes = [&](double t) { return (inclusive ? t >= e0 - kEps : t > e0 + kEps) && t <= e1 + kEps; };
    for (auto& b : emission.bursts)
      for (int c = 0; c < std::max(b.cycles, 1); ++c) {
        const double bt = b.time + c * static_cast<double>(b.interval);
        if (!main.loop) {
          if (bt <= duration + kEps && passes(bt)) count += b.count;
          continue;
        }
        // Repeats the burst for each loop the window touches, starting from the last one at or
        // before e0. With duration 5, a burst at 1 and a window of 10.9 to 11.1, k starts at 1
        // (time 6, too early), fires at k = 2 (time 11) and ends before 16.
        for (double k = std::max(0.0, std::floor((e0 - bt) / duration)); bt + k * duration <= e1 + kEps; k += 1)
          if (passes(bt + k * duration)) count += b.count;
      }
    // New particles are added after the movement above, so they start at age 0 in their birth
    // position.
    for (int i = 0; i < count; ++i) EmitOne(toWorld, worldScale);
  } else {
    // Forgets the owed fraction, so enabling emission again starts afresh.
    emitCarry_ = 0;
  }
  // Waits for the last particle, so isPlaying stays true while a finished effect is still visible.
  if (!main.loop && e1 >= duration && particles_.empty()) playing_ = false;
}

void ParticleSystem::SimulateAll(float deltaTime) {
  // Iterates over a copy of the handles, so changes to the registry during the steps can't
  // invalidate the loop; a handle whose system is gone yields null and is skipped.
  const std::vector<Ref<ParticleSystem>> batch = Registry();
  for (auto& r : batch)
    if (ParticleSystem* ps = r.get(); ps && ps->isActiveAndEnabled()) ps->Simulate(deltaTime);
}

const Texture2D* ParticleSystem::DefaultDot() {
  // Kept for the whole run: GPU copies are released by the renderer, which may be gone at exit.
  static Texture2D* dot = [] {
    const int n = 32;
    auto* t = new Texture2D(n, n);
    t->name = "ParticleDot";
    std::vector<Color> px(static_cast<size_t>(n) * n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        const float d = std::sqrt(dx * dx + dy * dy);
        const float a = Clamp01(1.0f - d);
        // Smooths the linear falloff so that it flattens at centre and rim: halfway out a is 0.5
        // and alpha 0.5, at three quarters a is 0.25 and alpha about 0.16.
        px[static_cast<size_t>(y) * n + x] = {1, 1, 1, a * a * (3 - 2 * a)};
      }
    t->SetPixels(px);
    t->Apply();
    return t;
  }();
  return dot;
}

void ParticleSystem::Draw(DrawContext& ctx) {
  if (particles_.empty()) return;
  const Texture2D* tex = DefaultDot();
  // Corner order must match offsets below: lower left, lower right, upper right, upper left.
  Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  float aspect = 1.0f;
  if (sprite && sprite->texture) {
    tex = sprite->texture.get();
    sprite->UVs(uvs);
    // Size sets the width, so a 64 by 32 sprite gets aspect 0.5 and is drawn half as high as wide.
    if (sprite->rect.width > 0) aspect = sprite->rect.height / sprite->rect.width;
  }
  const float groupAlpha = CanvasGroup::InheritedAlpha(gameObject());
  if (groupAlpha <= 0) return;
  const bool local = main.simulationSpace == ParticleSimulationSpace::Local;
  // World particles already hold world coordinates, so they take no matrix.
  const Affine m = local ? transform().LocalToWorld() : Affine{};
  vertices_.clear();
  indices_.clear();
  for (const auto& p : particles_) {
    const float life = Clamp01(p.age / p.lifetime);
    const float size = p.size * (sizeOverLifetime.enabled ? sizeOverLifetime.curve.Evaluate(life) : 1.0f);
    const float alpha = p.color.a * groupAlpha * (alphaOverLifetime.enabled ? alphaOverLifetime.curve.Evaluate(life) : 1.0f);
    if (size <= 0 || alpha <= 0) continue;
    const float hw = size * 0.5f, hh = size * aspect * 0.5f;
    const Vec2 offsets[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    const Color c{p.color.r, p.color.g, p.color.b, alpha};
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) {
      const Vec2 corner = p.position.xy() + Rotate(offsets[i], p.rotation);
      // The particle's own rotation is applied around its centre first, then the object's matrix
      // turns and scales the whole quad.
      vertices_.push_back({local ? m.Apply(Vec3(corner)).xy() : corner, uvs[i], c});
    }
    // Two triangles share the diagonal from corner 0 to corner 2; base shifts them to this quad's
    // vertices.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  }
  // Every particle may have been skipped for zero size or alpha, leaving nothing to draw.
  if (!vertices_.empty())
    ctx.DrawTriangles(tex, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                      static_cast<int>(indices_.size()));
}

}  // namespace sc

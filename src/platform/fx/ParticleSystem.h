#pragma once
// Particle effects: sparkles, flavour-coloured puffs, bursts. Simulated in the Particles
// stage (see FxModule), drawn as tinted quads of one sprite.
#include <memory>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawContext.h"

namespace sc {

class Sprite;
class Texture2D;

/// A value picked per particle between min and max (equal: a constant).
struct MinMaxFloat {
  float min = 0, max = 0;
  MinMaxFloat() = default;
  MinMaxFloat(float v) : min(v), max(v) {}
  MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
  float Pick() const;
  bool operator==(const MinMaxFloat&) const = default;
};

/// A start colour: one colour, or a random one between `color` and `colorMax`. Reads and
/// writes like a Color, so one system's start colour can be given to another or to an image.
struct MinMaxColor {
  Color color = Color::White();
  Color colorMax = Color::White();
  bool randomBetweenTwoColors = false;
  MinMaxColor() = default;
  MinMaxColor(Color c) : color(c), colorMax(c) {}
  MinMaxColor(Color a, Color b) : color(a), colorMax(b), randomBetweenTwoColors(true) {}
  operator Color() const { return color; }
  Color Pick() const;
  bool operator==(const MinMaxColor&) const = default;
};

enum class ParticleSimulationSpace {
  Local,  // particles move with the system's object
  World,  // particles stay where they were emitted
};

enum class ParticleShape {
  Point,   // from the object's position, in every direction
  Circle,  // inside the radius (or on its edge), moving outwards
  Cone,    // from a base of width 2 × radius, within `angle` of the shape's up
};

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
  float time = 0;      ///< seconds into the system's duration
  int count = 10;
  int cycles = 1;
  float interval = 0.01f;  ///< seconds between cycles
};

/// Emits particles from its object's transform. Distances, speeds, sizes and gravity are in
/// the units of the object's parent space (UI units inside a canvas) and scale with the
/// object's world scale. Drawn in a canvas in hierarchy order, otherwise by the cameras.
/// Deactivating the object clears it; with playOnAwake it plays again when reactivated.
class ParticleSystem : public Component, public Drawable {
 public:
  struct MainModule {
    float duration = 5.0f;  ///< seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;        ///< seconds before emission begins
    MinMaxFloat startLifetime = 5.0f;  ///< seconds
    MinMaxFloat startSpeed = 5.0f;     ///< units per second
    MinMaxFloat startSize = 1.0f;      ///< units (the sprite's width; its height follows its aspect)
    MinMaxFloat startRotation = 0.0f;  ///< degrees
    MinMaxColor startColor;
    float gravity = 0.0f;              ///< downward acceleration, units per second squared
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  ///< particles per second
    std::vector<ParticleBurst> bursts;
  };
  struct ShapeModule {
    ParticleShape shapeType = ParticleShape::Cone;
    float radius = 1.0f;
    float angle = 25.0f;         ///< Cone: half-angle of the spread, degrees
    bool emitFromEdge = false;   ///< Circle: on the rim instead of inside
    float rotation = 0.0f;       ///< degrees counter-clockwise; turns the cone's up
  };
  struct OverLifetimeModule {
    bool enabled = false;
    /// Multiplier by the particle's age, 0 at birth to 1 at death.
    AnimationCurve curve = AnimationCurve::Constant(1.0f);
  };
  struct RotationModule {
    bool enabled = false;
    MinMaxFloat angularVelocity = 0.0f;  ///< degrees per second
  };

  ParticleSystem();
  /// Settings are copied; the copy has no particles and starts stopped.
  ParticleSystem(const ParticleSystem& other);
  ~ParticleSystem() override;

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  OverLifetimeModule sizeOverLifetime;
  OverLifetimeModule alphaOverLifetime;
  RotationModule rotationOverLifetime;
  /// The picture of one particle, tinted; null: a soft round dot.
  std::shared_ptr<Sprite> sprite;
  /// Among world drawables (not in a canvas).
  int order = 0;

  /// Starts (or restarts, when stopped) emission; children: every particle system below.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  /// Emits `count` particles now.
  void Emit(int count);
  /// emission.enabled here and, with children, on every particle system below.
  void SetEmissionEnabled(bool enabled, bool withChildren = true);

  /// Playing: started and not stopped; a non-looping system stops by itself once its
  /// duration is over and its last particle has died.
  bool isPlaying() const { return playing_ && !AwakePlayWithdrawn(); }
  bool isEmitting() const;
  bool isStopped() const { return !isPlaying() && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds since Play.
  float time() const { return static_cast<float>(time_); }

  /// One step of `deltaTime` seconds (scaled by main.simulationSpeed).
  void Simulate(float deltaTime);
  /// Steps every playing system on an active object; the FxModule's frame hook.
  static void SimulateAll(float deltaTime);

  struct Particle {
    Vec3 position;    // local or world, as main.simulationSpace says
    Vec2 velocity;
    float age = 0, lifetime = 1;
    float size = 1;
    float rotation = 0, angularVelocity = 0;
    Color color;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  void Draw(DrawContext& ctx) override;
  int sortingOrder() const override { return order; }
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 private:
  template <class F>
  void ForEachSystem(bool withChildren, F&& fn);
  void EmitOne(const Affine& toWorld, float worldScale);
  void UpdateWorldRegistration();
  /// Code that adds the component and then turns playOnAwake off means "don't play".
  bool AwakePlayWithdrawn() const { return awakePending_ && playedByAwake_ && !main.playOnAwake; }
  static const Texture2D* DefaultDot();

  std::vector<Particle> particles_;
  bool playing_ = false;
  double time_ = 0;       // since Play, seconds of simulation
  bool fresh_ = true;     // the first step after Play: a burst at 0 is due
  double emitCarry_ = 0;  // fractional particles owed by the rate
  bool inWorld_ = false;  // registered with the cameras
  bool awakePending_ = false;   // enabled, not yet stepped
  bool playedByAwake_ = false;  // playing because of playOnAwake, not an explicit Play
  std::vector<DrawVertex> vertices_;  // drawing scratch
  std::vector<int> indices_;
};

}  // namespace sc

#pragma once
// The one Box2D world of the run. Engine side: components register here while they are on;
// the world matches Box2D to them before each step and each query and writes moving bodies
// back to their objects after the step. No Box2D callback ever calls game code, so nothing
// changes a body while Box2D is stepping.
#include <box2d/b2_distance.h>  // b2Distance: shape-accurate queries
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace sc {

class Collider2D;
class Rigidbody2D;
class Transform;

class PhysicsWorld {
 public:
  static PhysicsWorld& Get();

  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body);
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);

  /// Creates what is missing, moves bodies to their objects, rebuilds changed shapes.
  void Sync();
  /// The Physics stage: sync, then fixed sub-steps for `deltaSeconds`, then the write-back.
  void Step(double deltaSeconds);
  std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, int layerMask);
  /// Whether one collider's current fixtures overlap a circle (after a Sync).
  bool Overlaps(const Collider2D& collider, Vec2 center, float radius) const;

  b2World& world() { return *world_; }
  double fixedStep() const { return fixedStep_; }
  void SetFixedStep(double seconds);
  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);
  int bodyCount() const { return world_->GetBodyCount(); }

 private:
  PhysicsWorld();
  struct Filter : b2ContactFilter {
    PhysicsWorld* owner = nullptr;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  };
  void SyncBody(Rigidbody2D& rb);
  void ApplySettings(Rigidbody2D& rb);
  void SyncCollider(Collider2D& c);
  void DestroyFixtures(Collider2D& c);
  void DestroyOwnBody(Collider2D& c);
  void DestroyBody(Rigidbody2D& rb);
  void WriteBack();

  std::unique_ptr<b2World> world_;
  Filter filter_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::array<uint32_t, 32> collides_{};  // bit b of entry a: layers a and b collide
  bool refilter_ = false;
  unsigned long long nextOrder_ = 1;
  double fixedStep_ = 1.0 / 60.0;
  double accumulator_ = 0;
  long long lastFrame_ = 0;
};

}  // namespace sc

/*
 * Keeps one Box2D world matched to the enabled bodies and colliders and carries the motion back to
 * their objects. Adding a component only records it; its Box2D side is created by the next Sync,
 * which takes bodies before colliders because shapes are placed in the frame of a body's synced
 * pose. Step runs Sync, then the sub-steps, then WriteBack, while OverlapCircle syncs before it
 * searches. The synced poses, dirty bits and built values kept on the components are what Sync
 * compares with to touch only what changed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"

namespace sc {
namespace {
// A long frame is cut by the clock already; this only bounds a burst of sub-steps.
constexpr int kMaxSubSteps = 8;

struct Pose {
  float x, y, angle;  // world metres, radians
};

// The angle comes from the direction of (a, b) alone, so a positive scale drops out: (0, 2) gives
// pi/2 just as (0, 1) does.
Pose PoseOf(const Transform& t) {
  const Affine m = t.LocalToWorld();
  return {m.tx, m.ty, std::atan2(m.b, m.a)};
}

// The tolerance is absolute near zero and relative for large values: 1e-6 allows a difference of
// 1e-6 at 0 and of 1e-4 at 99.
bool Near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance * (1 + std::fabs(a)); }

bool SamePose(const Pose& p, float x, float y, float angle) {
  return Near(p.x, x, 1e-6f) && Near(p.y, y, 1e-6f) && Near(p.angle, angle, 1e-6f);
}

// Shapes are rebuilt only for real changes, not for the rounding of a write-back.
bool SameMap(const Affine& p, const Affine& q) {
  constexpr float t = 1e-5f;
  return Near(p.a, q.a, t) && Near(p.b, q.b, t) && Near(p.c, q.c, t) && Near(p.d, q.d, t) &&
         Near(p.tx, q.tx, t) && Near(p.ty, q.ty, t);
}

// Maps world space into the frame of a body with this pose: for an unturned body at (3, 0), the
// world point (5, 0) becomes (2, 0). The scale is 1 because a Box2D body has none; an object's
// scale has to end up in its shapes.
Affine FromBodyFrame(float x, float y, float angle) {
  return Affine::TRS({x, y, 0}, angle * kRadToDeg, {1, 1, 1}).Inverse();
}

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// Reads back the pointer SyncCollider stores in the fixture's user data. The const_cast is needed
// only because Box2D's accessor is not const.
Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

int ValidLayer(int layer) { return layer >= 0 && layer < Layers::kCount ? layer : 0; }

// Measures from the circle's centre, as a single point, to each child of the shape, and compares
// that with the reach. A circle shape of radius 0.5 asked with radius 1 overlaps up to a centre
// distance of 1.5. A point inside a polygon has distance 0, but a chain is only its line, so the
// inside of a loop does not count.
bool FixtureOverlaps(const b2Fixture& f, Vec2 center, float radius) {
  static const b2Vec2 origin(0, 0);
  const b2Shape* shape = f.GetShape();
  b2DistanceProxy point;
  point.Set(&origin, 1, 0);
  // Distances between the bare shapes: Box2D's skin around polygons and edges is not part
  // of the collider's outline.
  const float reach = radius + (shape->GetType() == b2Shape::e_circle ? shape->m_radius : 0.0f);
  for (int32 child = 0; child < shape->GetChildCount(); ++child) {
    b2DistanceInput in;
    in.proxyA = point;
    in.proxyB.Set(shape, child);
    in.transformA = b2Transform(b2Vec2(center.x, center.y), b2Rot(0));
    in.transformB = f.GetBody()->GetTransform();
    // The radii are already in the reach; letting Box2D subtract them too would count them twice.
    in.useRadii = false;
    b2SimplexCache cache;
    // An empty cache makes the search start afresh; otherwise Box2D would read the unset entries.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    if (out.distance <= reach) return true;
  }
  return false;
}
}  // namespace

namespace {
struct PhysicsState {
  std::unique_ptr<PhysicsWorld> world;
};
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  // The runtime's scenes go before its modules, so the world outlives every collider in it.
  auto& s = Runtime::Get().Module<PhysicsState>();
  // Created on first use, with plain new because std::make_unique cannot reach the private
  // constructor.
  if (!s.world) s.world.reset(new PhysicsWorld());
  return *s.world;
}

// All bits set means that every layer collides with every other at first. Box2D keeps the filter's
// address and the filter keeps this one, so the world must stay where it was built.
PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
  collides_.fill(0xffffffffu);
  filter_.owner = this;
  world_->SetContactFilter(&filter_);
}

// Replaces Box2D's category and mask test for fixtures that have a collider. It uses the layer
// recorded at the last sync, not the object's current one, so a layer change counts once
// SyncCollider has recorded it.
bool PhysicsWorld::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const Collider2D* ca = ColliderOf(a);
  const Collider2D* cb = ColliderOf(b);
  if (!ca || !cb) return b2ContactFilter::ShouldCollide(a, b);
  return owner->LayersCollide(ca->builtLayer_, cb->builtLayer_);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return true;
  return (collides_[a] >> b) & 1u;
}

// Writes both halves of the table so the order of the layers never matters: switching off 1 and 4
// clears bit 4 of entry 1 and bit 1 of entry 4.
void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return;
  if (collide) {
    collides_[a] |= 1u << b;
    collides_[b] |= 1u << a;
  } else {
    collides_[a] &= ~(1u << b);
    collides_[b] &= ~(1u << a);
  }
  // Existing contacts keep their old verdict until their fixtures are refiltered, which the next
  // Sync does.
  refilter_ = true;
}

void PhysicsWorld::SetFixedStep(double seconds) { fixedStep_ = std::max(seconds, 1.0 / 1000.0); }

void PhysicsWorld::Add(Rigidbody2D& rb) {
  if (rb.registered_) return;
  rb.registered_ = true;
  bodies_.push_back(&rb);
  // The new body may be nearer to a collider than the one it resolved before, so each looks up its
  // parent again.
  for (Collider2D* c : colliders_) c->attachDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody2D& rb) {
  if (!rb.registered_) return;
  DestroyBody(rb);
  rb.registered_ = false;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
  // Forces a new lookup before rigidbody_ is used again, since the component may be about to be
  // destroyed.
  for (Collider2D* c : colliders_) c->attachDirty_ = true;
}

void PhysicsWorld::Add(Collider2D& c) {
  if (c.registered_) return;
  c.registered_ = true;
  // A fresh number at each registration, so a collider switched off and on again moves to the end
  // of query results.
  c.order_ = nextOrder_++;
  c.attachDirty_ = true;
  // version_ starts at 1 and counts up, so 0 stands for "not built" and forces a build.
  c.builtVersion_ = 0;
  colliders_.push_back(&c);
}

void PhysicsWorld::Remove(Collider2D& c) {
  if (!c.registered_) return;
  DestroyFixtures(c);
  DestroyOwnBody(c);
  c.registered_ = false;
  c.rigidbody_ = nullptr;
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
}

// A set dirty bit means the component's value is newer than Box2D's, so only values with a clear
// bit are read back. Colliders must let go of their fixtures before the body is destroyed, or
// DestroyFixtures would later use freed pointers.
void PhysicsWorld::DestroyBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  // Keep what the body was doing, for the next time it is enabled.
  if (!(rb.dirty_ & Rigidbody2D::kVelocity)) {
    const b2Vec2 v = rb.body_->GetLinearVelocity();
    rb.velocity_ = {v.x, v.y};
  }
  if (!(rb.dirty_ & Rigidbody2D::kAngular)) rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRadToDeg;
  if (!(rb.dirty_ & Rigidbody2D::kAwake)) rb.sleeping_ = !rb.body_->IsAwake();
  rb.dirty_ = 0;
  for (Collider2D* c : colliders_)
    if (c->fixtureBody_ == rb.body_) {  // Box2D frees them with the body
      c->fixtures_.clear();
      c->fixtureBody_ = nullptr;
      c->builtVersion_ = 0;
    }
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
  if (c.fixtureBody_)
    for (b2Fixture* f : c.fixtures_) c.fixtureBody_->DestroyFixture(f);
  c.fixtures_.clear();
  c.fixtureBody_ = nullptr;
  c.builtVersion_ = 0;
}

// Destroying the body frees the fixtures on it, so they are only forgotten here; fixtures on
// another body are left alone.
void PhysicsWorld::DestroyOwnBody(Collider2D& c) {
  if (!c.ownBody_) return;
  if (c.fixtureBody_ == c.ownBody_) {
    c.fixtures_.clear();
    c.fixtureBody_ = nullptr;
    c.builtVersion_ = 0;
  }
  world_->DestroyBody(c.ownBody_);
  c.ownBody_ = nullptr;
}

// Does nothing while Box2D is stepping, when bodies and fixtures must not be created or destroyed.
// Refiltering comes last so that it covers the fixtures just built.
void PhysicsWorld::Sync() {
  if (world_->IsLocked()) return;
  for (Rigidbody2D* rb : bodies_) SyncBody(*rb);
  for (Collider2D* c : colliders_) SyncCollider(*c);
  if (refilter_) {
    refilter_ = false;
    for (Collider2D* c : colliders_)
      for (b2Fixture* f : c->fixtures_) f->Refilter();
  }
}

// A new body takes all settings from its definition, so pending dirty bits are dropped.
void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
  const Pose p = PoseOf(rb.transform());
  if (!rb.body_) {
    b2BodyDef def;
    def.type = ToBox2D(rb.type_);
    def.position.Set(p.x, p.y);
    def.angle = p.angle;
    if (rb.type_ != RigidbodyType2D::Static) {
      def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
      def.angularVelocity = rb.angularVelocity_ * kDegToRad;
    }
    def.awake = !rb.sleeping_;
    def.fixedRotation = rb.freezeRotation_;
    def.gravityScale = rb.gravityScale_;
    def.linearDamping = rb.linearDamping_;
    def.angularDamping = rb.angularDamping_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    rb.syncedX_ = p.x;
    rb.syncedY_ = p.y;
    rb.syncedAngle_ = p.angle;
    rb.dirty_ = 0;
    return;
  }
  // Compares the object with the pose last matched, not with Box2D's current one, so only a move
  // made outside the physics teleports the body. With 2 synced and the object still at 2 nothing
  // happens; set to 5, the body jumps to 5.
  if (!SamePose(p, rb.syncedX_, rb.syncedY_, rb.syncedAngle_)) {
    rb.body_->SetTransform(b2Vec2(p.x, p.y), p.angle);
    rb.syncedX_ = p.x;
    rb.syncedY_ = p.y;
    rb.syncedAngle_ = p.angle;
  }
  ApplySettings(rb);
}

void PhysicsWorld::ApplySettings(Rigidbody2D& rb) {
  const unsigned d = rb.dirty_;
  if (!d) return;
  rb.dirty_ = 0;
  b2Body* b = rb.body_;
  // The order of Box2D's own calls: a new type wakes the body, so sleep is applied last.
  if (d & Rigidbody2D::kType) b->SetType(ToBox2D(rb.type_));
  if (d & Rigidbody2D::kParams) {
    b->SetGravityScale(rb.gravityScale_);
    b->SetLinearDamping(rb.linearDamping_);
    b->SetAngularDamping(rb.angularDamping_);
    b->SetFixedRotation(rb.freezeRotation_);
  }
  // Velocities follow the type and the rotation lock because Box2D clears the spin when the lock
  // changes; the other order would lose a spin set in the same frame.
  if (rb.type_ != RigidbodyType2D::Static) {
    if (d & Rigidbody2D::kVelocity) b->SetLinearVelocity(b2Vec2(rb.velocity_.x, rb.velocity_.y));
    if (d & Rigidbody2D::kAngular) b->SetAngularVelocity(rb.angularVelocity_ * kDegToRad);
  }
  if (d & Rigidbody2D::kAwake) b->SetAwake(!rb.sleeping_);
}

// Finds the body that carries the collider, a Rigidbody2D's or a static one of its own, then
// rebuilds the fixtures only if the body, the shape's version or its mapping changed.
void PhysicsWorld::SyncCollider(Collider2D& c) {
  if (c.attachDirty_) {
    c.rigidbody_ = c.gameObject().GetComponentInParent<Rigidbody2D>();
    c.attachDirty_ = false;
  }
  Rigidbody2D* rb = c.rigidbody_;
  if (rb && !rb->registered_) {  // a switched-off body takes its colliders out with it
    DestroyFixtures(c);
    DestroyOwnBody(c);
    return;
  }
  b2Body* body = nullptr;
  float bx = 0, by = 0, ba = 0;
  if (rb) {
    if (!rb->body_) SyncBody(*rb);
    DestroyOwnBody(c);
    body = rb->body_;
    bx = rb->syncedX_;
    by = rb->syncedY_;
    ba = rb->syncedAngle_;
  } else {
    const Pose p = PoseOf(c.transform());
    if (!c.ownBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position.Set(p.x, p.y);
      def.angle = p.angle;
      c.ownBody_ = world_->CreateBody(&def);
      c.ownX_ = p.x, c.ownY_ = p.y, c.ownAngle_ = p.angle;
    } else if (!SamePose(p, c.ownX_, c.ownY_, c.ownAngle_)) {
      c.ownBody_->SetTransform(b2Vec2(p.x, p.y), p.angle);
      c.ownX_ = p.x, c.ownY_ = p.y, c.ownAngle_ = p.angle;
    }
    body = c.ownBody_;
    bx = c.ownX_;
    by = c.ownY_;
    ba = c.ownAngle_;
  }

  // The collider's place relative to its body. A body at 3 with a collider at 4 gives 1, and still
  // 1 after both move by 7, so moving together causes no rebuild.
  const Affine toBody = FromBodyFrame(bx, by, ba) * c.transform().LocalToWorld();
  const int layer = ValidLayer(c.gameObject().layer());
  if (c.fixtureBody_ != body || c.builtVersion_ != c.version_ || !SameMap(toBody, c.builtToBody_)) {
    DestroyFixtures(c);
    std::vector<std::unique_ptr<b2Shape>> shapes;
    c.BuildShapes(toBody, shapes);
    c.builtLayer_ = layer;
    b2FixtureDef def;
    def.density = 1;
    def.friction = 0.4f;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // CreateFixture clones the shape, so these may be freed on return.
    for (auto& s : shapes) {
      def.shape = s.get();
      c.fixtures_.push_back(body->CreateFixture(&def));
    }
    // Recorded even if BuildShapes added nothing, so an empty collider is not rebuilt at every
    // sync.
    c.fixtureBody_ = body;
    c.builtVersion_ = c.version_;
    c.builtToBody_ = toBody;
    c.builtTrigger_ = c.isTrigger_;
    return;
  }
  if (c.builtTrigger_ != c.isTrigger_) {
    c.builtTrigger_ = c.isTrigger_;
    for (b2Fixture* f : c.fixtures_) f->SetSensor(c.isTrigger_);
  }
  if (c.builtLayer_ != layer) {
    c.builtLayer_ = layer;
    for (b2Fixture* f : c.fixtures_) f->Refilter();
  }
}

// Time left over is carried to the next call: with a step of 1/60, 0.04 s runs two sub-steps and
// keeps about 0.0067 s. For 0.2 s, eight of the twelve due are run and the rest is dropped.
void PhysicsWorld::Step(double deltaSeconds) {
  if (world_->IsLocked()) return;
  const long long frame = Time::frameCount();
  if (frame < lastFrame_) accumulator_ = 0;  // the clock was reset: a fresh run
  lastFrame_ = frame;
  Sync();
  accumulator_ += std::max(0.0, deltaSeconds);
  int steps = 0;
  // The small slack keeps rounding from delaying a sub-step that is due by a frame.
  while (accumulator_ + 1e-7 >= fixedStep_ && steps < kMaxSubSteps) {
    world_->Step(static_cast<float>(fixedStep_), 8, 3);
    accumulator_ -= fixedStep_;
    ++steps;
  }
  if (accumulator_ >= fixedStep_) accumulator_ = 0;  // a backlog is dropped, not caught up later
  if (steps > 0) WriteBack();
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b || rb->type_ == RigidbodyType2D::Static) continue;
    const b2Vec2 p = b->GetPosition();
    const float a = b->GetAngle();
    // A body that has not moved leaves its object's transform untouched.
    if (SamePose({p.x, p.y, a}, rb->syncedX_, rb->syncedY_, rb->syncedAngle_)) continue;
    Transform& t = rb->transform();
    t.SetPosition({p.x, p.y, t.position().z});
    if (!rb->freezeRotation_) t.SetRotation(a * kRadToDeg);
    // What the object now says, so that the rounding of the write-back is no "move" next frame.
    const Pose now = PoseOf(t);
    rb->syncedX_ = now.x;
    rb->syncedY_ = now.y;
    rb->syncedAngle_ = now.angle;
  }
}

// Box2D's tree yields candidates by bounding box; each is then filtered by layer and measured
// exactly. A negative radius counts as positive.
std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vec2 center, float radius, int layerMask) {
  Sync();
  struct Query : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      return true;
    }
  } query;
  radius = std::fabs(radius);
  b2AABB box;
  box.lowerBound.Set(center.x - radius, center.y - radius);
  box.upperBound.Set(center.x + radius, center.y + radius);
  world_->QueryAABB(&query, box);
  std::vector<Collider2D*> out;
  const unsigned mask = static_cast<unsigned>(layerMask);
  for (b2Fixture* f : query.found) {
    Collider2D* c = ColliderOf(f);
    if (!c || !(mask & static_cast<unsigned>(Layers::Bit(c->gameObject().layer())))) continue;
    // A collider can own several fixtures, and a chain is reported once per edge; one entry is
    // enough.
    if (std::find(out.begin(), out.end(), c) != out.end()) continue;
    if (FixtureOverlaps(*f, center, radius)) out.push_back(c);
  }
  // The tree reports in no useful order, so registration order makes the result repeatable.
  std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) { return a->order_ < b->order_; });
  return out;
}

// Does not sync by itself; a collider without fixtures overlaps nothing.
bool PhysicsWorld::Overlaps(const Collider2D& c, Vec2 center, float radius) const {
  for (const b2Fixture* f : c.fixtures_)
    if (FixtureOverlaps(*f, center, std::fabs(radius))) return true;
  return false;
}

}  // namespace sc

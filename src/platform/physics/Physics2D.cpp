/*
 * A static front for the physics world: calls go on to the current runtime's PhysicsWorld, with
 * only the vector types and the sense of the layer flag converted on the way.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/PhysicsWorld.h"

namespace sc {

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, int layerMask) {
  return PhysicsWorld::Get().OverlapCircle(point, radius, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, int layerMask) {
  // The whole list is needed even for one result, because the first entry is the overlapping
  // collider switched on earliest, not the nearest one.
  auto all = OverlapCircleAll(point, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

Vec2 Physics2D::gravity() {
  const b2Vec2 g = PhysicsWorld::Get().world().GetGravity();
  return {g.x, g.y};
}

void Physics2D::SetGravity(Vec2 g) { PhysicsWorld::Get().world().SetGravity(b2Vec2(g.x, g.y)); }

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The world stores which layers do collide, so the flag is inverted here and again when read.
  PhysicsWorld::Get().SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  return !PhysicsWorld::Get().LayersCollide(layerA, layerB);
}

double Physics2D::fixedTimeStep() { return PhysicsWorld::Get().fixedStep(); }
void Physics2D::SetFixedTimeStep(double seconds) { PhysicsWorld::Get().SetFixedStep(seconds); }
void Physics2D::SyncTransforms() { PhysicsWorld::Get().Sync(); }
int Physics2D::bodyCount() { return PhysicsWorld::Get().bodyCount(); }

}  // namespace sc

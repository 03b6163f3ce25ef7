/*
 * Runs small scenes through the physics layer and checks where bodies come to rest, what overlap
 * queries find and how many bodies exist. A scene is built from plain objects with colliders,
 * frames are run with Step or Advance, and the resulting transforms are compared with positions
 * worked out from the shapes' sizes. Motion comes either from Puller, which sets a velocity on
 * each update, or from gravity, which Body switches off and single tests switch back on. Tests
 * that loop over a table call Engine::Reset before building each scene, except the two overlap
 * tests, which keep one scene for all their rows.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace sc;

namespace {

// Pulls its body toward a point the way a dragged decoration is pulled: velocity from the
// distance, capped at 10 m/s.
class Puller : public Behaviour {
 public:
  // World position to head for. It may lie behind an obstacle: the body then keeps pushing against
  // it, which is what the stopping tests need.
  Vec2 destination;
  void Update() override {
    Vec2 v = (destination - transform().position().xy()) * 10.0f;
    // The cap applies from one unit away: at distance 8 the raw speed is 80 and becomes 10, at 0.5
    // it stays 5, so the body slows down as it arrives. Dividing by the length cannot hit zero,
    // since this branch needs a length above 10.
    if (v.Length() > 10) v = v / v.Length() * 10.0f;
    GetComponent<Rigidbody2D>()->SetVelocity(v);
  }
};

// Gives each test the physics module with a fixed gravity, helpers for the usual bodies and walls,
// and a check at the end that no body outlives its scene.
class PhysicsTest : public sctest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PhysicsModule::Install();
    // Gravity is set explicitly because the falling tests compare against distances that follow
    // from 9.81.
    Physics2D::SetGravity({0, -9.81f});
  }
  void TearDown() override {
    // Every body goes with its scene: nothing leaked, nothing shared.
    SceneManager::UnloadAll();
    // Objects still waiting in the destroy queue would keep their bodies, so the queue is emptied
    // before counting. The count is taken before the base class tears the engine down, so it
    // measures the scene's own clean-up.
    GameObject::FlushDestroyQueue();
    EXPECT_EQ(Physics2D::bodyCount(), 0);
    EngineTest::TearDown();
  }

  // Makes a round dynamic body that neither falls nor turns until a test changes that. `at` is a
  // world position, even under a parent, while `radius` is in the object's local units and shrinks
  // or grows with the parent's scale.
  static GameObject& Body(Vec3 at, float radius, GameObject* parent = nullptr, bool ui = false) {
    GameObject& g = ui ? GameObject::Create<RectTransform>("body", parent) : GameObject::Create("body", parent);
    g.transform().SetPosition(at);
    auto& rb = g.AddComponent<Rigidbody2D>();
    rb.SetGravityScale(0);
    rb.SetFreezeRotation(true);
    g.AddComponent<CircleCollider2D>().SetRadius(radius);
    return g;
  }
  // A box collider without a Rigidbody2D, so it stands still as a static obstacle. `at` is its
  // centre: a width of 0.5 at x = 2 covers 1.75 to 2.25.
  static GameObject& Wall(const char* name, Vec2 at, Vec2 size) {
    GameObject& g = GameObject::Create(name);
    g.transform().SetPosition(at);
    g.AddComponent<BoxCollider2D>().SetSize(size);
    return g;
  }
  // Joins the names in the order the query returned them, so comparing with one string checks
  // order and duplicates as well as membership. No hits give an empty string.
  static std::string Names(const std::vector<Collider2D*>& found) {
    std::string s;
    for (Collider2D* c : found) s += (s.empty() ? "" : ",") + c->gameObject().name();
    return s;
  }
};

TEST_F(PhysicsTest, DynamicBodyPassesTriggersAndStopsAtSolids) {
  struct Case {
    const char* name;
    bool firstIsTrigger;
    bool firstOnKinematicBody;  // a resting decoration: kinematic body with a trigger
    bool switchFirstTo;         // applied after a few frames, when `switchFirst`
    bool switchFirst;
    // Where the body's centre rests, which is the face it meets minus its radius: 1.75 - 0.25 =
    // 1.5 at the first obstacle, 4.75 - 0.25 = 4.5 at the second.
    float stopX;
  };
  // The first obstacle's face is at x = 1.75, the second's at 4.75; the body's radius is 0.25.
  const Case cases[] = {
      {"trigger", true, false, false, false, 4.5f},
      {"trigger on a kinematic body", true, true, false, false, 4.5f},
      {"solid made a trigger while running", false, false, true, true, 4.5f},
      {"trigger made solid while running", true, false, false, true, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    GameObject& first = Wall("first", {2, 0}, {0.5f, 2});
    first.GetComponent<BoxCollider2D>()->SetIsTrigger(c.firstIsTrigger);
    if (c.firstOnKinematicBody) first.AddComponent<Rigidbody2D>().SetIsKinematic(true);
    Wall("second", {5, 0}, {0.5f, 2});
    GameObject& body = Body({0, 0, 0}, 0.25f);
    body.AddComponent<Puller>().destination = {8, 0};

    // The change is made to a collider that has already been simulated. In the row that turns
    // solid, the body must still be short of x = 1.5 by then, which it reaches after 0.15 s at 10
    // m/s.
    Step(5);
    if (c.switchFirst) first.GetComponent<BoxCollider2D>()->SetIsTrigger(c.switchFirstTo);
    // Reaching 4.5 at full speed takes under half a second, so three seconds leave the body
    // resting against whatever stopped it.
    Advance(3);
    const Vec3 p = body.transform().position();
    EXPECT_NEAR(p.x, c.stopX, 0.05f);
    EXPECT_NEAR(p.y, 0, 0.01f);
    EXPECT_NEAR(first.transform().position().x, 2, 1e-5f) << "the obstacle itself never moves";
  }
}

// An edge outline has no inside, so it must hold a body from either side and for either winding.
// The wall in question is always at x = 2: with a radius of 0.3 the centre stops at 1.7 coming
// from the left and at 2.3 coming from the right.
TEST_F(PhysicsTest, PulledBodyStopsAtAnEdgeOutline) {
  const std::vector<Vec2> ccw = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
  const std::vector<Vec2> cw = {{-2, 2}, {2, 2}, {2, -2}, {-2, -2}};
  std::vector<Vec2> ccwUi;  // the same square in UI units, under a canvas-like scale
  // Points at 200 under a parent scale of 0.01 land at 2 again, so the expected stop is the same
  // as for the unscaled loop.
  for (Vec2 p : ccw) ccwUi.push_back(p * 100.0f);
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    bool closed;
    float parentScale;  // 0: no parent
    Vec2 start, destination;
    float stopX;
  };
  const Case cases[] = {
      {"inside a counter-clockwise loop", ccw, true, 0, {0, 0}, {5, 1}, 1.7f},
      {"inside a clockwise loop", cw, true, 0, {0, 0}, {5, 1}, 1.7f},
      {"outside a loop, pulled in", ccw, true, 0, {4, 0}, {0, 1}, 2.3f},
      {"loop scaled with its parent", ccwUi, true, 0.01f, {0, 0}, {5, 1}, 1.7f},
      {"repeated closing point", {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}, {-2, -2}}, true, 0, {0, 0}, {5, 1}, 1.7f},
      {"open chain", {{2, -3}, {2, 3}}, false, 0, {0, 0}, {5, 1}, 1.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    GameObject* parent = nullptr;
    if (c.parentScale > 0) {
      parent = &GameObject::Create("canvas");
      parent->transform().SetLocalScale({c.parentScale, c.parentScale, 1});
    }
    GameObject& outline = GameObject::Create("outline", parent);
    outline.AddComponent<EdgeCollider2D>().SetPoints(c.points, c.closed);
    // The body is not put under the scaled parent, so its radius is 0.3 world units in every row.
    GameObject& body = Body({c.start.x, c.start.y, 0}, 0.3f);
    body.AddComponent<Puller>().destination = c.destination;
    Advance(2);
    const Vec3 p = body.transform().position();
    EXPECT_NEAR(p.x, c.stopX, 0.03f);
    // It slides along the outline toward the pointer's height (friction holds it back), never past it.
    EXPECT_GT(p.y, c.start.y + 0.1f);
    EXPECT_LT(p.y, c.destination.y + 0.01f);
  }
}

TEST_F(PhysicsTest, OverlapCircleAllIsShapeAccurateAndFiltersByLayer) {
  const int decoration = Layers::NameToLayer("Decoration");
  const int handle = Layers::NameToLayer("DecorationTransform");
  // The position is set in world space after parenting, so a parent's scale must already be in
  // place when this is called; scaling the parent later would shift the object.
  auto make = [](const char* name, int layer, Vec2 at, float degrees = 0, GameObject* parent = nullptr) -> GameObject& {
    GameObject& g = GameObject::Create(name, parent);
    g.SetLayer(layer);
    g.transform().SetPosition(at);
    g.transform().SetRotation(degrees);
    return g;
  };
  // A resting decoration: kinematic body, trigger circle.
  GameObject& sticker = make("sticker", decoration, {0, 0});
  sticker.AddComponent<Rigidbody2D>().SetIsKinematic(true);
  auto& stickerCollider = sticker.AddComponent<CircleCollider2D>();
  stickerCollider.SetRadius(0.5f);
  stickerCollider.SetIsTrigger(true);
  make("handle", handle, {0, 0}).AddComponent<CircleCollider2D>().SetRadius(0.2f);
  make("diamond", decoration, {3, 0}, 45).AddComponent<BoxCollider2D>().SetSize({1, 1});
  make("line", 0, {0, 2}).AddComponent<EdgeCollider2D>().SetPoints({{-1, 0}, {1, 0}});
  GameObject& canvas = GameObject::Create("canvas");
  canvas.transform().SetLocalScale({0.005f, 0.005f, 1});
  make("toy", decoration, {6, 0}, 0, &canvas).AddComponent<CircleCollider2D>().SetRadius(100);  // 0.5 in the world

  const int decorations = Layers::GetMask("Decoration");
  struct Query {
    Vec2 point;
    float radius;
    int mask;
    const char* expected;
  };
  // A hit needs the two shapes to touch. The sticker reaches 0.5 and the query 0.1, so 0.55 from
  // the centre hits and 0.65 misses. The toy's local radius of 100 becomes 0.5 under the 0.005
  // scale, giving the same limits around x = 6. No frame is run first, so new colliders must be
  // found at once.
  const Query queries[] = {
      {{0, 0}, 0.1f, decorations, "sticker"},
      {{0, 0}, 0.1f, Layers::GetMask("DecorationTransform"), "handle"},
      {{0, 0}, 0.1f, Layers::GetMask("Decoration", "DecorationTransform"), "sticker,handle"},
      {{0.55f, 0}, 0.1f, decorations, "sticker"},
      {{0.65f, 0}, 0.1f, decorations, ""},
      {{3.75f, 0}, 0.1f, decorations, "diamond"},  // the turned box's corner reaches 3.707
      {{3.45f, 0.45f}, 0.1f, decorations, ""},     // inside the box if it were not turned
      {{0, 2.05f}, 0.1f, Physics2D::AllLayers, "line"},
      {{0, 2.3f}, 0.1f, Physics2D::AllLayers, ""},
      {{0, 2.05f}, 0.1f, decorations, ""},
      {{6.45f, 0}, 0.1f, decorations, "toy"},
      {{6.65f, 0}, 0.1f, decorations, ""},
  };
  for (const Query& q : queries) {
    SCOPED_TRACE(Log::Format("query at (", q.point.x, ", ", q.point.y, ") r ", q.radius));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(q.point, q.radius, q.mask)), q.expected);
  }
}

TEST_F(PhysicsTest, OverlapCircleAllSeesOnlyCollidersThatAreOn) {
  GameObject& holder = GameObject::Create("holder");
  GameObject& sticker = GameObject::Create("sticker", &holder);
  sticker.SetLayer(Layers::NameToLayer("Decoration"));
  auto& collider = sticker.AddComponent<CircleCollider2D>();
  const int mask = Layers::GetMask("Decoration");
  auto seen = [&] { return !Physics2D::OverlapCircleAll({0, 0}, 0.1f, mask).empty(); };

  struct Change {
    const char* name;
    std::function<void()> apply;
    bool seen;
  };
  // The rows build on each other: each change starts from the state the one above left, so their
  // order matters. The radius is never set, and the last row needs the default to stay below 2.9
  // to miss from 3 units away.
  const Change changes[] = {
      {"created", [] {}, true},
      {"collider disabled", [&] { collider.SetEnabled(false); }, false},
      {"collider enabled", [&] { collider.SetEnabled(true); }, true},
      {"object inactive", [&] { sticker.SetActive(false); }, false},
      {"object active", [&] { sticker.SetActive(true); }, true},
      {"parent inactive", [&] { holder.SetActive(false); }, false},
      {"parent active", [&] { holder.SetActive(true); }, true},
      {"moved to another layer", [&] { sticker.SetLayer(0); }, false},
      {"moved back", [&] { sticker.SetLayer(Layers::NameToLayer("Decoration")); }, true},
      {"moved away", [&] { sticker.transform().SetPosition({3, 0, 0}); }, false},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.apply();
    // Asked twice: a change must show in queries at once, and the following frame must not undo
    // it.
    EXPECT_EQ(seen(), c.seen) << "before a step";
    Step();
    EXPECT_EQ(seen(), c.seen) << "after a step";
  }
}

TEST_F(PhysicsTest, SwitchingKinematicAndDynamicKeepsThePosition) {
  struct Case {
    const char* name;
    Vec3 parentPosition;
    float parentRotation;
    float parentScale;  // 0: no parent
    bool ui;            // RectTransforms, as placed decorations have
  };
  const Case cases[] = {
      {"at the root", {}, 0, 0, false},
      {"under a turned, scaled parent", {1, -2, 3}, 30, 0.005f, false},
      {"a UI element under a turned, scaled canvas", {1, -2, 3}, 30, 0.005f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    GameObject* parent = nullptr;
    if (c.parentScale > 0) {
      parent = c.ui ? &GameObject::Create<RectTransform>("canvas") : &GameObject::Create("canvas");
      if (c.ui) static_cast<RectTransform&>(parent->transform()).SetSizeDelta({1080, 1920});
      parent->transform().SetPosition(c.parentPosition);
      parent->transform().SetLocalRotation(c.parentRotation);
      parent->transform().SetLocalScale({c.parentScale, c.parentScale, 1});
    }
    // Dividing by the parent's scale keeps the circle at 0.2 in the world: 0.2 / 0.005 is 40 local
    // units.
    GameObject& g = Body({0.5f, 0.5f, -1}, 0.2f / (c.parentScale > 0 ? c.parentScale : 1), parent, c.ui);
    auto& rb = *g.GetComponent<Rigidbody2D>();
    rb.SetGravityScale(1);
    rb.SetIsKinematic(true);
    EXPECT_TRUE(rb.isKinematic());

    Advance(0.3);  // kinematic: gravity does nothing
    Vec3 p = g.transform().position();
    EXPECT_NEAR(p.x, 0.5f, 1e-4f);
    EXPECT_NEAR(p.y, 0.5f, 1e-4f);

    // Moved by code while resting, then picked up: the body starts where the object is.
    g.transform().SetPosition({-1, 2, -1});
    rb.WakeUp();
    // A body that had kept its old place would pull x back to 0.5. Falling for 0.3 s covers about
    // 0.44, enough to pass the 0.3 asked for below. Gravity is not set again after the reset, so
    // this relies on the reset leaving it pointing down.
    rb.SetIsKinematic(false);
    EXPECT_FALSE(rb.isKinematic());
    Advance(0.3);
    p = g.transform().position();
    EXPECT_NEAR(p.x, -1, 1e-4f);
    EXPECT_LT(p.y, 2 - 0.3f) << "it falls from where it was put";
    EXPECT_NEAR(p.z, -1, 1e-4f) << "z is the object's own";

    // Released: put to sleep and made kinematic, it stays exactly there.
    const Vec3 released = p;
    // The body is falling at nearly 3 m/s here. That speed has to be gone once it rests, which the
    // zero velocity at the end confirms.
    rb.Sleep();
    rb.SetIsKinematic(true);
    Advance(0.3);
    p = g.transform().position();
    EXPECT_NEAR(p.x, released.x, 1e-4f);
    EXPECT_NEAR(p.y, released.y, 1e-4f);
    EXPECT_NEAR(p.z, -1, 1e-4f);
    EXPECT_EQ(rb.velocity(), Vec2(0, 0));
  }
}

TEST_F(PhysicsTest, CopiesGetTheirOwnBodies) {
  GameObject& original = Body({0, 0, 0}, 0.25f);
  original.GetComponent<Rigidbody2D>()->SetGravityScale(1);
  Step();
  const int bodiesBefore = Physics2D::bodyCount();
  GameObject& copy = GameObject::Instantiate(original);
  copy.transform().SetPosition({5, 0, 0});
  Step();
  EXPECT_EQ(Physics2D::bodyCount(), bodiesBefore + 1);
  // The copy inherited a gravity scale of 1 and has already fallen for one frame, so its speed is
  // cleared too; the 0.05 tolerance on y covers that first frame. Changing the copy must leave the
  // original falling, about 1.2 in half a second.
  copy.GetComponent<Rigidbody2D>()->SetGravityScale(0);
  copy.GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  Advance(0.5);
  EXPECT_LT(original.transform().position().y, -0.5f);
  EXPECT_NEAR(copy.transform().position().y, 0, 0.05f) << "the copy moves on its own";
  EXPECT_NEAR(copy.transform().position().x, 5, 1e-4f);

  // The original goes; the copy stays in the world. Without its body, its collider stays as
  // a static one.
  GameObject::DestroyImmediate(&original);
  GameObject::DestroyImmediate(copy.GetComponent<Rigidbody2D>());
  Advance(0.2);
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({5, 0}, 0.1f)), "body(Clone)");
  EXPECT_NEAR(copy.transform().position().y, 0, 0.05f);
}

}  // namespace

/*
 * Drives particle systems frame by frame and compares what they report or draw with numbers worked
 * out by hand. A test sets the fields of a fresh system, advances the engine with Step, then reads
 * the count, the play state or the particles themselves. Where position, size or colour matters,
 * the system draws into a context that records its vertices, and the quads are measured from
 * those. The expectations rest on a frame of 1/60 s, so 30 frames are half a second. Settings go
 * in before the first Step, because emission can begin in the very first frame.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "anim/AnimFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace sc;
using sctest::AnimTest;

namespace {

/// Keeps what a system draws.
class CaptureContext : public DrawContext {
 public:
  const Camera& camera() const override { return camera_; }
  void DrawTriangles(const Texture2D* texture, const DrawVertex* vertices, int vertexCount, const int*,
                     int) override {
    lastTexture = texture;
    // The vertices are copied, so they can be read after Draw has returned. A further call
    // replaces the earlier batch, so the quad count covers the last batch alone.
    this->vertices.assign(vertices, vertices + vertexCount);
  }
  void PushClipRect(Rect) override {}
  void PopClipRect() override {}

  // Four vertices make one quad; Centre and Width use the same stride.
  int quads() const { return static_cast<int>(vertices.size() / 4); }
  Vec2 Centre(int quad) const {
    Vec2 c;
    for (int i = 0; i < 4; ++i) c += vertices[static_cast<size_t>(quad * 4 + i)].position;
    return c / 4;
  }
  // Measured along the edge between the first two corners, not as a difference in x, so a turned
  // quad still gives its true width. This relies on those two corners lying along the width.
  float Width(int quad) const { return Vec2::Distance(vertices[quad * 4].position, vertices[quad * 4 + 1].position); }

  std::vector<DrawVertex> vertices;
  const Texture2D* lastTexture = nullptr;

 private:
  Camera camera_;
};

// Without a parent the system's object stands at the root; with one, calls on the parent system
// can reach it.
ParticleSystem& MakeSystem(const char* name, GameObject* parent = nullptr) {
  return GameObject::Create(name, parent).AddComponent<ParticleSystem>();
}

/// One particle at the first frame and no more.
void SingleShot(ParticleSystem& ps) {
  // With the rate at zero the burst is the sole source. Bursts fire again when a loop restarts, so
  // there is one particle just as long as the test stays within the first loop.
  ps.emission.rateOverTime = 0;
  ps.emission.bursts = {{0.0f, 1}};
  ps.main.startLifetime = 10;
  ps.main.startSpeed = 0;
  ps.shape.shapeType = ParticleShape::Point;
}

TEST_F(AnimTest, ParticleCountFollowsRateBurstsAndDuration) {
  struct Case {
    const char* label;
    std::function<void(ParticleSystem&)> setup;
    std::vector<std::pair<int, int>> framesAndCount;  // cumulative frames → particles alive
    bool playingAtEnd;
  };
  // The first case at 180 frames: births fall every 0.1 s, and at 3.0 s those from 2.0 to 3.0 are
  // younger than 1.05 s, which makes 11. The odd 0.05 s keeps deaths from falling on the same
  // frame as births.
  const Case cases[] = {
      {"rate 10 a second, each living 1.05 s",
       [](ParticleSystem& ps) { ps.main.startLifetime = 1.05f; },
       {{30, 5}, {60, 10}, {180, 11}}, true},
      {"a burst at the start of every loop",
       [](ParticleSystem& ps) {
         // A lifetime of 10 s outlasts the run, so the count is five times the loops begun: the
         // second starts at frame 60 and the third at frame 120.
         ps.emission.rateOverTime = 0;
         ps.emission.bursts = {{0.0f, 5}};
         ps.main.duration = 1;
         ps.main.startLifetime = 10;
       },
       {{1, 5}, {59, 5}, {60, 10}, {120, 15}}, true},
      {"without loop, emission ends with the duration and the system stops",
       [](ParticleSystem& ps) {
         // At 0.5 s the births at 0.3, 0.4 and 0.5 s are still within their 0.25 s of life, hence
         // 3. By frame 60 they are gone and the system no longer counts as playing.
         ps.main.loop = false;
         ps.main.duration = 0.5f;
         ps.main.startLifetime = 0.25f;
       },
       {{30, 3}, {60, 0}}, false},
      {"the cap holds",
       [](ParticleSystem& ps) {
         // About 16 births are due in a frame, so the cap is reached at once, and no particle dies
         // within the second to make room.
         ps.emission.rateOverTime = 1000;
         ps.main.maxParticles = 7;
         ps.main.startLifetime = 10;
       },
       {{60, 7}}, true},
      {"nothing before the start delay",
       [](ParticleSystem& ps) {
         // Emission time starts after the delay: at frame 60 half a second has been spent
         // emitting, which gives 5 at the rate of 10.
         ps.main.startDelay = 0.5f;
         ps.main.startLifetime = 10;
       },
       {{30, 0}, {60, 5}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    sc::Engine::Reset();
    Random::InitState(7);
    auto& ps = MakeSystem("Sparkles");
    // Runs before the first Step, so a start delay or a burst at time zero is in place when the
    // first frame is simulated.
    c.setup(ps);
    int done = 0;
    for (auto [frames, count] : c.framesAndCount) {
      // The frames in the table are cumulative, so just the difference is stepped: 30, 60, 180
      // become 30, 30 and 120.
      Step(frames - done);
      done = frames;
      EXPECT_EQ(ps.particleCount(), count) << "after " << frames << " frames";
    }
    EXPECT_EQ(ps.isPlaying(), c.playingAtEnd);
  }
}

TEST_F(AnimTest, RandomRangesRepeatWithTheSameSeed) {
  // The seed is set after the reset and before the system exists, so all its random draws come
  // from that seed.
  auto run = [&](uint32_t seed) {
    sc::Engine::Reset();
    Random::InitState(seed);
    auto& ps = MakeSystem("Puff");
    ps.main.startLifetime = {0.5f, 1.5f};
    ps.main.startSpeed = {1, 3};
    ps.emission.rateOverTime = 30;
    ps.shape.shapeType = ParticleShape::Circle;
    std::vector<float> trace;
    for (int f = 0; f < 120; ++f) {
      Step();
      // The count per frame records when particles are born and die, so a different random
      // lifetime shows up even if the final positions agree.
      trace.push_back(static_cast<float>(ps.particleCount()));
    }
    for (auto& p : ps.particles()) {
      EXPECT_GE(p.lifetime, 0.5f);
      EXPECT_LE(p.lifetime, 1.5f);
      trace.push_back(p.position.x);
    }
    return trace;
  };
  const auto first = run(42);
  // Floats are compared exactly: the same seed must repeat the same arithmetic, not just come
  // close.
  EXPECT_EQ(run(42), first);
  EXPECT_NE(run(43), first);
}

TEST_F(AnimTest, EmissionAndStopReachChildSystemsWhenAsked) {
  auto& parent = MakeSystem("Particle System");
  auto& child = MakeSystem("Glitter", &parent.gameObject());
  // Half a second is 30 frames, so the 31 frames stepped after emission is switched off outlast
  // the youngest particle.
  for (ParticleSystem* ps : {&parent, &child}) ps->main.startLifetime = 0.5f;
  Step(30);
  ASSERT_GT(parent.particleCount(), 0);
  ASSERT_GT(child.particleCount(), 0);

  // This call reaches the child system too, unlike writing the emission field further down.
  // Neither stops the system: it goes on playing without giving birth.
  parent.SetEmissionEnabled(false);
  Step(31);
  EXPECT_EQ(parent.particleCount() + child.particleCount(), 0) << "the living particles run out";
  EXPECT_TRUE(parent.isPlaying());
  EXPECT_FALSE(child.isEmitting());

  parent.emission.enabled = true;
  Step(30);
  EXPECT_GT(parent.particleCount(), 0);
  EXPECT_EQ(child.particleCount(), 0) << "the field alone switches only this system";

  // The child needs living particles again, or the check that Stop keeps them would have nothing
  // to look at.
  child.emission.enabled = true;
  Step(30);
  parent.Stop();
  EXPECT_FALSE(parent.isPlaying());
  EXPECT_FALSE(child.isPlaying());
  EXPECT_GT(child.particleCount(), 0) << "stopping lets the particles live on";
  parent.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(parent.particleCount() + child.particleCount(), 0);
  // False leaves the children out, so the child stays stopped after the earlier Stop.
  parent.Play(false);
  EXPECT_TRUE(parent.isPlaying());
  EXPECT_FALSE(child.isPlaying());
}

TEST_F(AnimTest, StartColourIsCopiedBetweenSystemsAndTintsTheParticles) {
  auto& flavour = MakeSystem("Particle System");
  flavour.main.startColor = Color(1, 0.5f, 0.25f);
  auto& machine = MakeSystem("PSFlavor");
  machine.main.startColor = flavour.main.startColor;
  const Color read = machine.main.startColor;
  EXPECT_EQ(read, Color(1, 0.5f, 0.25f));

  machine.alphaOverLifetime.enabled = true;
  // Falls from 1 at birth to 0 at death, so alpha at half life is 0.5.
  machine.alphaOverLifetime.curve = AnimationCurve::Linear(0, 1, 1, 0);
  // Twice as wide as high: a particle of size 1 must come out 1 wide and 0.5 high.
  auto tex = std::make_shared<Texture2D>(8, 4);
  machine.sprite = Sprite::Create(tex);
  SingleShot(machine);
  // Must follow SingleShot, which sets the lifetime to 10; at that length alpha would have dropped
  // to just 0.95 by the time it is read.
  machine.main.startLifetime = 1;
  Step(31);  // emitted at the first frame, half-way through its life now
  CaptureContext ctx;
  machine.Draw(ctx);
  ASSERT_EQ(ctx.quads(), 1);
  EXPECT_EQ(ctx.lastTexture, tex.get());
  const Color c = ctx.vertices[0].color;
  EXPECT_FLOAT_EQ(c.g, 0.5f);
  EXPECT_NEAR(c.a, 0.5f, 1e-3f);
  EXPECT_NEAR(ctx.Width(0), 1.0f, 1e-4f);
  EXPECT_NEAR(Vec2::Distance(ctx.vertices[1].position, ctx.vertices[2].position), 0.5f, 1e-4f)
      << "the sprite's aspect is kept";

  flavour.main.startColor = MinMaxColor(Color(0, 0, 0), Color(1, 1, 1));
  SingleShot(flavour);
  // This system has been playing since the earlier steps. Clearing removes the particles already
  // born, and playing again restarts its time, so the burst at zero fires and exactly 20 are
  // counted.
  flavour.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  flavour.emission.bursts = {{0.0f, 20}};
  flavour.Play(false);
  Step();
  std::vector<float> reds;
  for (auto& p : flavour.particles()) reds.push_back(p.color.r);
  ASSERT_EQ(reds.size(), 20u);
  // Picking just black or white would give a spread of exactly 1 once both came up, and one fixed
  // colour would give 0. A spread between 0.1 and 1 shows that blends are drawn.
  EXPECT_LT(*std::max_element(reds.begin(), reds.end()) - *std::min_element(reds.begin(), reds.end()), 1.0f);
  EXPECT_GT(*std::max_element(reds.begin(), reds.end()) - *std::min_element(reds.begin(), reds.end()), 0.1f)
      << "two colours pick between them";
}

TEST_F(AnimTest, ParticlesMoveBySpeedShapeGravityAndSpace) {
  struct Case {
    const char* label;
    std::function<void(ParticleSystem&)> setup;
    Vec3 moveObjectTo;  // after the second of motion; the object starts at (1, 2)
    Vec2 centre;
    float width;
  };
  // In the gravity case speed is updated before position in each frame, so the fall is 2 × (1 + 2
  // + … + 60) / 3600 = 2 × 1830 / 3600, about 1.017, rather than the 1 of continuous motion.
  const Case cases[] = {
      {"local space follows the object", [](ParticleSystem&) {}, {5, 0, 0}, {5, 0}, 1},
      {"world space stays where it was emitted",
       [](ParticleSystem& ps) { ps.main.simulationSpace = ParticleSimulationSpace::World; }, {5, 0, 0}, {1, 2}, 1},
      {"a narrow cone shoots up",
       [](ParticleSystem& ps) {
         // The zeros leave the cone no spread, so 3 units a second for one second lead straight
         // from (1, 2) to (1, 5).
         ps.shape = {ParticleShape::Cone, 0.0f, 0.0f};
         ps.main.startSpeed = 3;
       },
       {1, 2, 0}, {1, 5}, 1},
      {"a turned cone shoots left",
       [](ParticleSystem& ps) {
         // The 90 degrees turn up into left, counter-clockwise, so x goes from 1 to -2 and y
         // stays.
         ps.shape = {ParticleShape::Cone, 0.0f, 0.0f, false, 90.0f};
         ps.main.startSpeed = 3;
       },
       {1, 2, 0}, {-2, 2}, 1},
      {"gravity pulls down", [](ParticleSystem& ps) { ps.main.gravity = 2; }, {1, 2, 0}, {1, 2 - 2.0f * 1830 / 3600}, 1},
      {"size scales with the object and over life",
       [](ParticleSystem& ps) {
         // The object's scale gives 2. After 1 s of a 10 s life the curve from 1 to 2 stands at
         // 1.1, so the width is 2.2.
         ps.transform().SetLocalScale({2, 2, 1});
         ps.sizeOverLifetime.enabled = true;
         ps.sizeOverLifetime.curve = AnimationCurve::Linear(0, 1, 1, 2);
       },
       {1, 2, 0}, {1, 2}, 2 * 1.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    sc::Engine::Reset();
    auto& ps = MakeSystem("Sparkle");
    ps.transform().SetLocalPosition({1, 2, 0});
    SingleShot(ps);
    // Comes after SingleShot so that a case can override its speed and shape.
    c.setup(ps);
    Step(61);  // emitted at the end of the first frame, then one second of motion
    // Moved after the last step, so the drawing alone shows whether particles are tied to the
    // object or to the world.
    ps.transform().SetLocalPosition(c.moveObjectTo);
    CaptureContext ctx;
    ps.Draw(ctx);
    ASSERT_EQ(ctx.quads(), 1);
    EXPECT_NEAR(ctx.Centre(0).x, c.centre.x, 1e-3f);
    EXPECT_NEAR(ctx.Centre(0).y, c.centre.y, 1e-3f);
    EXPECT_NEAR(ctx.Width(0), c.width, 1e-3f);
  }
}

TEST_F(AnimTest, ActivationPlaysOnAwakeAndDeactivationClears) {
  auto& quiet = MakeSystem("Quiet");
  // Cleared after the component was added but before the first step, which is early enough to keep
  // it from starting.
  quiet.main.playOnAwake = false;
  auto& holder = GameObject::Create("psAddCottonFinished");
  holder.SetActive(false);
  auto& burst = MakeSystem("Burst", &holder);
  Step(10);
  EXPECT_FALSE(quiet.isPlaying());
  EXPECT_EQ(quiet.particleCount(), 0);
  EXPECT_FALSE(burst.isPlaying()) << "nothing runs on an inactive object";

  holder.SetActive(true);
  // No step lies between: activation starts the system at once, and deactivation below clears it
  // just as directly.
  EXPECT_TRUE(burst.isPlaying());
  Step(30);
  EXPECT_GT(burst.particleCount(), 0);
  holder.SetActive(false);
  EXPECT_EQ(burst.particleCount(), 0);
  EXPECT_FALSE(burst.isPlaying());

  auto& copy = GameObject::Instantiate(quiet.gameObject()).GetComponent<ParticleSystem>()->main;
  EXPECT_FALSE(copy.playOnAwake) << "settings travel with a copy";
}

TEST_F(AnimTest, InsideACanvasOnlyTheCanvasDrawsTheSystem) {
  // Looks for this very system by address in the list of drawables that the world draws.
  auto registered = [](const ParticleSystem& ps) {
    const auto& world = Drawable::World();
    return std::any_of(world.begin(), world.end(), [&](const Drawable::WorldEntry& e) { return e.drawable == &ps; });
  };
  auto& canvas = GameObject::Create<RectTransform>("Canvas");
  canvas.AddComponent<Canvas>();
  auto& inUi = GameObject::Create<RectTransform>("Item", &canvas).AddComponent<ParticleSystem>();
  auto& inWorld = MakeSystem("World");
  EXPECT_FALSE(registered(inUi));
  EXPECT_TRUE(registered(inWorld));
  // Changing the parent must update the list immediately, in both directions, with no frame in
  // between.
  inWorld.transform().SetParent(&canvas.transform());
  EXPECT_FALSE(registered(inWorld));
  inUi.transform().SetParent(nullptr);
  EXPECT_TRUE(registered(inUi));
}

}  // namespace

/*
 * Checks that a Runtime owns the state of one engine run: what goes in which order when it is
 * destroyed, that a second one made inside it shares nothing with it, and that objects made during
 * teardown are destroyed as well. The runtime is placed in an inner block, so its end is the
 * closing brace. Destructors and callbacks write to g_log, which lies outside the runtime and can
 * be read afterwards. A test whose witnesses report on their runtime has to set g_home first.
 */
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace sc;

namespace {
std::vector<std::string> g_log;
Runtime* g_home = nullptr;  // the runtime the witnesses live in

// Module state of two engine parts, the second made after the first.
struct FirstModule {
  // Records the moment the runtime lets go of the module.
  ~FirstModule() { g_log.push_back("first module"); }
};
struct SecondModule {
  ~SecondModule() { g_log.push_back("second module"); }
};

// Says what it could still reach when its object went.
class Witness : public Behaviour {
 public:
  std::string tag;
  void OnDisable() override { g_log.push_back(tag + ":OnDisable"); }
  // Asks at the moment of destruction which runtime is current and whether both modules can still
  // be found, and adds the answers to the log entry. The current runtime may be null, so it is
  // checked before use.
  void OnDestroy() override {
    Runtime* rt = Runtime::Current();
    const bool modules = rt && rt->FindModule<FirstModule>() && rt->FindModule<SecondModule>();
    g_log.push_back(tag + ":OnDestroy" + (modules ? " with modules" : " without modules") +
                    (rt == g_home ? "" : " outside its runtime"));
  }
};

// The object and the log entries carry the same name.
Witness& MakeWitness(const std::string& tag) {
  auto& w = GameObject::Create(tag).AddComponent<Witness>();
  w.tag = tag;
  return w;
}

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsole(false);
    g_log.clear();
    g_home = nullptr;
  }
  void TearDown() override { Log::SetConsole(true); }
};

TEST_F(RuntimeTest, TearsDownScenesThenTeardownCallbacksThenModulesNewestFirst) {
  {
    Runtime rt;
    g_home = &rt;
    rt.Module<FirstModule>();
    rt.Module<SecondModule>();
    MakeWitness("scene");
    // Kept apart from the scene's objects, so it is expected to go after them, even after the
    // queued one that was made later.
    GameObject::DontDestroyOnLoad(MakeWitness("run-wide").gameObject());
    Witness& queued = MakeWitness("queued");
    GameObject::Destroy(&queued.gameObject());  // waits for the end of a frame that never comes
    rt.AtTeardown([] { g_log.push_back("first callback"); });
    rt.AtTeardown([] { g_log.push_back("second callback"); });
    // Drops whatever the set-up logged, leaving just the teardown.
    g_log.clear();
  }
  // Callbacks and modules both go in the reverse of the order they were added. The modules come
  // last, so that objects can still reach them in OnDestroy.
  const std::vector<std::string> expected{
      "scene:OnDisable",  "scene:OnDestroy with modules",    "queued:OnDisable", "queued:OnDestroy with modules",
      "run-wide:OnDisable", "run-wide:OnDestroy with modules", "second callback",  "first callback",
      "second module",    "first module",
  };
  EXPECT_EQ(g_log, expected);
}

TEST_F(RuntimeTest, ANewRuntimeStartsCleanAndTheOneBeforeComesBackUnchanged) {
  Runtime outer;
  GameObject::Create("outer object");
  int outerHookRuns = 0;
  Engine::AddHook(FrameStage::Update, [&] { ++outerHookRuns; });
  // Brings the outer run to one frame and one hook call, the numbers it must still show after the
  // inner run.
  Engine::Step(0.05);
  // Comes after the step, so the press is still queued when the inner runtime is made.
  Input::PointerDown({10, 20});
  Time::SetTimeScale(0.5f);
  {
    Runtime inner;
    EXPECT_EQ(Runtime::Current(), &inner);
    EXPECT_EQ(GameObject::Find("outer object"), nullptr);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Would take the queued press and run the outer hook if the two runtimes shared their state.
    Engine::Step(0.05);
    EXPECT_FALSE(Input::GetMouseButtonDown()) << "the outer run's queued press leaked in";
    EXPECT_EQ(outerHookRuns, 1) << "the outer run's hook ran in the inner one";
    GameObject::Create("inner object");
  }
  EXPECT_EQ(Runtime::Current(), &outer);
  EXPECT_NE(GameObject::Find("outer object"), nullptr);
  EXPECT_EQ(GameObject::Find("inner object"), nullptr);
  EXPECT_EQ(Time::frameCount(), 1);
  // The outer run goes on where it stopped: the press queued before the inner run arrives now, and
  // the hook makes its second call.
  Engine::Step(0.05);
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_EQ(outerHookRuns, 2);
}

TEST_F(RuntimeTest, ObjectsMadeWhileTheRunGoesAreDestroyedWithIt) {
  // An OnDestroy that makes or queues more objects must not leave them behind (the leak
  // check at exit sees them if it does).
  class Spawner : public Behaviour {
   public:
    void OnDestroy() override {
      GameObject& made = GameObject::Create("made in OnDestroy");
      // Queued while the teardown is already under way, with no later frame to carry it out.
      GameObject::Destroy(&made);
      g_log.push_back("spawned");
    }
  };
  {
    Runtime rt;
    g_home = &rt;
    GameObject::Create("spawner").AddComponent<Spawner>();
    // Runs after the scene's objects have gone, so its witness needs a further round of
    // destruction.
    rt.AtTeardown([] { MakeWitness("made in a callback"); });
  }
  // "without modules" because this runtime never made them. The entry does not say "outside its
  // runtime", so the runtime was still current at that point.
  EXPECT_EQ(g_log, (std::vector<std::string>{"spawned", "made in a callback:OnDisable",
                                             "made in a callback:OnDestroy without modules"}));
}

}  // namespace

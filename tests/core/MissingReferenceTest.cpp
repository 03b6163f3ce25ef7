// Following a Ref to nothing ends only the call that did it, with one line in the log saying
// where and which reference; the rest of the frame, and the game, go on.
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

using namespace sc;

namespace {

// Runs on its own Runtime and not the fixture, so it resets the Engine and turns the console log
// off and on itself. Both cases are followed through -> and through *, which must throw, while
// get() and the bool test answer without throwing.
TEST(MissingReference, SaysWhetherTheRefWasNeverSetOrItsTargetIsGone) {
  sc::Runtime runtime;
  sc::Log::SetConsole(false);
  Engine::Reset();
  Ref<GameObject> never;
  // DestroyImmediate leaves a Ref that once had a target. get() gives nullptr for this one and for
  // the unset one, so only the message tells them apart.
  Ref<GameObject> gone = &GameObject::Create("gone");
  GameObject::DestroyImmediate(gone.get());
  struct Case {
    const Ref<GameObject>* ref;
    const char* message;
  } cases[] = {{&never, "Ref<sc::GameObject> never set"}, {&gone, "Ref<sc::GameObject> to an object already destroyed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      (*c.ref)->SetActive(true);
      ADD_FAILURE() << "went on past a missing reference";
    } catch (const MissingReference& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_THROW(static_cast<void>(**c.ref), MissingReference);
    EXPECT_EQ(c.ref->get(), nullptr) << "get() still only asks";
    EXPECT_FALSE(*c.ref);
  }
  Engine::Reset();
  sc::Log::SetConsole(true);
}

int g_pastIt = 0;  // what ran past a missing reference

// Follows an unset Ref in the one place it is told to.
class Careless : public Behaviour {
 public:
  explicit Careless(std::string at) : where(std::move(at)) {}
  std::string where;
  Ref<GameObject> missing;
  int updates = 0;

  void Awake() override { Maybe("Awake"); }
  void OnEnable() override { Maybe("OnEnable"); }
  void Start() override { Maybe("Start"); }
  void Update() override {
    // Counted before Maybe, so an Update that fails still counts: one failing frame leaves updates
    // at 1.
    ++updates;
    Maybe("Update");
  }
  void LateUpdate() override { Maybe("LateUpdate"); }
  void OnDisable() override { Maybe("OnDisable"); }
  void OnDestroy() override { Maybe("OnDestroy"); }
  void Poke() { Maybe("Poke"); }
  Routine Wander() {
    co_await NextFrame{};
    Maybe("routine");
  }
  Routine Inner() {
    co_await WaitForSeconds{0.1f};
    Maybe("child routine");
  }
  // A failure in Inner must end Outer as well, and the log line names Outer, the routine that was
  // started, not Inner.
  Routine Outer() {
    co_await Inner();
    // With any other value of where, Inner ends normally and Outer may rightly get here, so this
    // counts only in the case where the line must not be reached.
    if (where == "child routine") ++g_pastIt;  // the awaiting one ends with its child
  }
  const MessageTable& Messages() const override {
    static const MessageTable t = MessageTable::For<Careless>()
                                      .Handler("Poke", &Careless::Poke)
                                      .Routine("Wander", &Careless::Wander)
                                      .Routine("Outer", &Careless::Outer);
    return t;
  }

 private:
  // Returns at once unless here is the chosen place. There an unset missing throws at the -> and
  // g_pastIt stays as it was; once missing is set, the call goes through and g_pastIt goes up by
  // one.
  void Maybe(const char* here) {
    if (where != here) return;
    missing->SetActive(false);
    ++g_pastIt;
  }
};

class Witness : public Behaviour {
 public:
  int updates = 0;
  int lateUpdates = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
};

class MissingReferenceTest : public sctest::EngineTest {};

// Each case fails in one place but runs through the same life: create, start both routines, three
// frames, a message, three frames, disable, destroy, one last frame. That gives every place in the
// table its turn, and 3 + 3 + 1 = 7 updates for each witness.
TEST_F(MissingReferenceTest, EndsOnlyTheCallThatFollowedItAndTheFrameGoesOn) {
  struct Case {
    const char* where;
    const char* logged;  // what the one error line says after the type name
  } cases[] = {
      {"Awake", "Careless.Awake on \"careless\" stopped: Ref<sc::GameObject> never set"},
      {"OnEnable", "Careless.OnEnable on \"careless\" stopped: Ref<sc::GameObject> never set"},
      {"Start", "Careless.Start on \"careless\" stopped: Ref<sc::GameObject> never set"},
      {"Update", "Careless.Update on \"careless\" stopped: Ref<sc::GameObject> never set; its updates stop"},
      {"LateUpdate", "Careless.LateUpdate on \"careless\" stopped: Ref<sc::GameObject> never set; its updates stop"},
      {"OnDisable", "Careless.OnDisable on \"careless\" stopped: Ref<sc::GameObject> never set"},
      {"OnDestroy", "Careless.OnDestroy on \"careless\" stopped: Ref<sc::GameObject> never set"},
      {"Poke", "Careless.Poke on \"careless\" stopped: Ref<sc::GameObject> never set"},
      {"routine", "Careless.routine Wander on \"careless\" stopped: Ref<sc::GameObject> never set"},
      {"child routine", "Careless.routine Outer on \"careless\" stopped: Ref<sc::GameObject> never set"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    Engine::Reset();
    g_pastIt = 0;
    LogCapture log;
    // One witness is created before the careless object and one after it, to watch the frame on
    // both sides of the failure.
    Witness& witness = GameObject::Create("witness").AddComponent<Witness>();
    GameObject& obj = GameObject::Create("careless");
    Ref<Careless> careless = &obj.AddComponent<Careless>(c.where);
    Ref<Witness> later = &GameObject::Create("later").AddComponent<Witness>();
    careless->StartCoroutine("Wander");
    careless->StartCoroutine("Outer");
    Step(3);
    obj.SendMessage("Poke");
    Step(3);
    obj.SetActive(false);
    // The Step that follows lets the removal and OnDestroy happen before the checks.
    GameObject::Destroy(&obj);
    Step();

    EXPECT_TRUE(log.Contains(c.logged)) << log.text();
    size_t lines = 0;
    // Counts every stop line, not just the expected one, so a second failure shows up too. The
    // ++at moves past the start of the last hit; without it find would return the same place
    // forever.
    for (size_t at = 0; (at = log.text().find("stopped:", at)) != std::string::npos; ++at) ++lines;
    EXPECT_EQ(lines, 1u) << "one line, even where it would fail again each frame:\n" << log.text();
    EXPECT_EQ(witness.updates, 7) << "the rest of each frame ran";
    EXPECT_EQ(witness.lateUpdates, 7);
    EXPECT_EQ(later->updates, 7) << "so did what comes after it in the frame";
    EXPECT_EQ(g_pastIt, 0) << "nothing ran past the missing reference";
    EXPECT_FALSE(careless) << "it was destroyed as asked";
  }
}

TEST_F(MissingReferenceTest, AnUpdateThatFailedRunsAgainOnceItsBehaviourIsEnabledAgain) {
  g_pastIt = 0;
  auto& careless = GameObject::Create("careless").AddComponent<Careless>("Update");
  Step(3);
  EXPECT_EQ(careless.updates, 1) << "its updates stopped after the first";
  careless.missing = &GameObject::Create("found");
  // Going from disabled to enabled lifts the stop. Two more frames then bring updates from 1 to 3,
  // and both get past the reference, so g_pastIt is 2.
  careless.SetEnabled(false);
  careless.SetEnabled(true);
  Step(2);
  EXPECT_EQ(careless.updates, 3);
  EXPECT_EQ(g_pastIt, 2) << "with the reference set it runs through";
}

TEST_F(MissingReferenceTest, AFrameHookOrASceneBuilderEndsAloneToo) {
  // The builder throws between two Creates, so the first object must exist and the second must
  // not, while LoadSceneImmediate still returns true.
  SceneManager::RegisterScene("Half", [](Scene&) {
    GameObject::Create("built");
    Ref<GameObject>{}->SetActive(true);
    GameObject::Create("never built");
  });
  LogCapture log;
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("Half"));
  EXPECT_TRUE(log.Contains("the builder of scene \"Half\" stopped: Ref<sc::GameObject> never set (the scene keeps what was built)"))
      << log.text();
  EXPECT_NE(GameObject::Find("built"), nullptr);
  EXPECT_EQ(GameObject::Find("never built"), nullptr);

  Witness& witness = GameObject::Create("witness").AddComponent<Witness>();
  int hooksAfter = 0;
  const int broken = Engine::AddHook(FrameStage::Animators, [] { Ref<GameObject>{}->SetActive(true); });
  // The lambda holds hooksAfter by reference, so this hook has to be removed before the test
  // returns.
  const int after = Engine::AddHook(FrameStage::Animators, [&] { ++hooksAfter; }, 1);
  Step(2);
  Engine::RemoveHook(broken);
  Engine::RemoveHook(after);
  EXPECT_TRUE(log.Contains("a frame hook of stage Animators stopped: Ref<sc::GameObject> never set")) << log.text();
  EXPECT_EQ(hooksAfter, 2) << "the stage's other work ran";
  EXPECT_EQ(witness.lateUpdates, 2) << "and the frame after it";
}

}  // namespace

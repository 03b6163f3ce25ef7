#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace sc;

namespace {
std::vector<std::string> g_events;

class Timed : public Behaviour {
 public:
  std::vector<float> resumedAt;
  int argSeen = -1;
  int calls = 0;

  Routine Waits(float seconds, int times) {
    for (int i = 0; i < times; ++i) {
      co_await WaitForSeconds{seconds};
      resumedAt.push_back(Time::time());
    }
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      ++calls;
    }
  }
  Routine WithArg(int n) {
    argSeen = n;
    co_await WaitForSeconds{1};
    argSeen = n * 10;
  }
  Routine EndOfFrame() {
    g_events.push_back("started");
    co_await WaitForEndOfFrame{};
    g_events.push_back("end-of-frame");
    co_await WaitForEndOfFrame{};
    g_events.push_back("next end-of-frame");
  }
  Routine StopsItself() {
    ++calls;
    StopAllCoroutines();
    co_await NextFrame{};
    ++calls;  // never reached
  }
  void Update() override { g_events.push_back("update"); }
  void LateUpdate() override { g_events.push_back("late"); }
  void Ping() { ++calls; }

  const MessageTable& Messages() const override {
    static const MessageTable t = MessageTable::For<Timed>()
                                      .Routine("Forever", &Timed::Forever)
                                      .Routine("WithArg", &Timed::WithArg)
                                      .Handler("Ping", &Timed::Ping);
    return t;
  }
};

class RoutineTest : public sctest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_events.clear();
    t = &GameObject::Create("timed").AddComponent<Timed>();
  }
  Timed* t = nullptr;
};

TEST_F(RoutineTest, WaitForSecondsOnTheFixedClock) {
  // 20 waits of 0.05 s at 20 frames a second: one per frame, none lost to rounding.
  t->StartCoroutine(t->Waits(0.05f, 20));
  for (int i = 0; i < 20; ++i) Engine::Step(0.05);
  ASSERT_EQ(t->resumedAt.size(), 20u);
  EXPECT_NEAR(t->resumedAt.back(), 1.0f, 1e-4);
  EXPECT_EQ(t->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, WaitCountsScaledTime) {
  t->StartCoroutine(t->Waits(0.5f, 1));
  Time::SetTimeScale(0.5f);
  Advance(0.9);
  EXPECT_TRUE(t->resumedAt.empty());
  Advance(0.15);
  EXPECT_EQ(t->resumedAt.size(), 1u);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdate) {
  Step();  // Start ran; the routine begins mid-frame from here on
  g_events.clear();
  t->StartCoroutine(t->EndOfFrame());
  Step();
  Step();
  EXPECT_EQ(g_events, (std::vector<std::string>{"started", "update", "late", "end-of-frame", "update", "late",
                                                "next end-of-frame"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
  t->StartCoroutine("Forever");
  Step(3);
  EXPECT_EQ(t->calls, 3);
  t->SetEnabled(false);
  Step(2);
  EXPECT_EQ(t->calls, 5) << "a disabled behaviour's routines go on";
  t->SetEnabled(true);
  t->gameObject().SetActive(false);
  t->gameObject().SetActive(true);
  Step(3);
  EXPECT_EQ(t->calls, 5) << "deactivating the object ended them";
  EXPECT_EQ(t->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, StartByNameWithArgumentAndStopByName) {
  t->StartCoroutine("WithArg", 4);
  EXPECT_EQ(t->argSeen, 4);
  t->StartCoroutine("Forever");
  t->StopCoroutine("WithArg");
  Advance(2);
  EXPECT_EQ(t->argSeen, 4) << "stopped before its wait ended";
  EXPECT_TRUE(t->IsRoutineRunning("Forever"));

  LogCapture log;
  EXPECT_FALSE(t->StartCoroutine("NoSuchRoutine"));
  EXPECT_TRUE(log.Contains("NoSuchRoutine"));
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
  t->StartCoroutine(t->StopsItself());
  Step(3);
  EXPECT_EQ(t->calls, 1);
  EXPECT_EQ(t->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, DestroyingTheBehaviourEndsItsRoutines) {
  Ref<Timed> ref = t;
  t->StartCoroutine("Forever");
  GameObject::Destroy(&t->gameObject());
  Step(3);
  EXPECT_FALSE(ref);
}

TEST_F(RoutineTest, InvokeCallsLaterAndCancelStopsIt) {
  t->Invoke("Ping", 1.0f);
  Advance(0.95);
  EXPECT_EQ(t->calls, 0);
  EXPECT_TRUE(t->IsInvoking("Ping"));
  Advance(0.1);
  EXPECT_EQ(t->calls, 1);
  t->Invoke("Ping", 1.0f);
  t->CancelInvoke("Ping");
  Advance(2);
  EXPECT_EQ(t->calls, 1);
}

TEST_F(RoutineTest, MessagesByName) {
  auto& go = t->gameObject();
  EXPECT_TRUE(go.SendMessage("Ping"));
  EXPECT_EQ(t->calls, 1);
  {
    LogCapture log;
    EXPECT_FALSE(go.SendMessage("Nobody", {}, SendMessageOptions::DontRequireReceiver));
    EXPECT_EQ(log.text(), "");
  }
  LogCapture log;
  EXPECT_FALSE(go.SendMessage("AddCottonFinished", {}, SendMessageOptions::RequireReceiver));
  EXPECT_TRUE(log.Contains("AddCottonFinished has no receiver")) << log.text();
}

}  // namespace

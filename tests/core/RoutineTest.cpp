/*
 * Checks when routines resume, what ends them, and how methods are called later or by name. Tests
 * step the engine by hand and then read the counters, times and events that the routines left
 * behind. The first half drives a single Timed behaviour made anew by its fixture. The second half
 * is about routines that await others: Walker runs the same waits nested and inline for
 * comparison, and Nest shows whether a child goes when its parent is ended. The global records
 * outlive a test, so they are cleared before use.
 */
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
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

  // Notes the game time after each wait, so a test sees both how many waits ended and when.
  Routine Waits(float seconds, int times) {
    for (int i = 0; i < times; ++i) {
      co_await WaitForSeconds{seconds};
      resumedAt.push_back(Time::time());
    }
  }
  // Never finishes by itself; one more call per frame for as long as it is alive.
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      ++calls;
    }
  }
  // Sets argSeen before and after its wait, which tells how far it got: with 4 it reads 4 at first
  // and 40 once the second is over.
  Routine WithArg(int n) {
    argSeen = n;
    co_await WaitForSeconds{1};
    argSeen = n * 10;
  }
  // The second wait begins while a frame is ending. It must last until the end of the next frame
  // and not be satisfied by the current one.
  Routine EndOfFrame() {
    g_events.push_back("started");
    co_await WaitForEndOfFrame{};
    g_events.push_back("end-of-frame");
    co_await WaitForEndOfFrame{};
    g_events.push_back("next end-of-frame");
  }
  // The stop comes from inside the running body, which carries on as far as its next co_await and
  // is not resumed from there.
  Routine StopsItself() {
    ++calls;
    StopAllCoroutines();
    co_await NextFrame{};
    ++calls;  // never reached
  }
  void Update() override { g_events.push_back("update"); }
  void LateUpdate() override { g_events.push_back("late"); }
  void Ping() { ++calls; }

  // Routines and handlers that can be reached by name. The other routines of this class are
  // started by passing the Routine itself.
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
  // The base set-up comes first, so the object is made in the engine state that the test will use.
  void SetUp() override {
    EngineTest::SetUp();
    g_events.clear();
    t = &GameObject::Create("timed").AddComponent<Timed>();
  }
  // A plain pointer to a component that belongs to its object; after a destroy it must not be
  // followed.
  Timed* t = nullptr;
};

TEST_F(RoutineTest, WaitForSecondsOnTheFixedClock) {
  // 20 waits of 0.05 s at 20 frames a second: one per frame, none lost to rounding.
  t->StartCoroutine(t->Waits(0.05f, 20));
  for (int i = 0; i < 20; ++i) Engine::Step(0.05);
  ASSERT_EQ(t->resumedAt.size(), 20u);
  EXPECT_NEAR(t->resumedAt.back(), 1.0f, 1e-4);
  // A finished routine no longer counts as running.
  EXPECT_EQ(t->RunningRoutineCount(), 0);
}

// Waits run on scaled time. At half speed 0.9 s is only 0.45 s of game time, short of 0.5; another
// 0.15 s brings it to 0.525 and the wait ends.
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
  // "started" comes before the first "update" because StartCoroutine runs the body at once, up to
  // its first wait.
  EXPECT_EQ(g_events, (std::vector<std::string>{"started", "update", "late", "end-of-frame", "update", "late",
                                                "next end-of-frame"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
  t->StartCoroutine("Forever");
  Step(3);
  EXPECT_EQ(t->calls, 3);
  // Two more frames while disabled take the count from 3 to 5.
  t->SetEnabled(false);
  Step(2);
  EXPECT_EQ(t->calls, 5) << "a disabled behaviour's routines go on";
  t->SetEnabled(true);
  // Off and on again with no frame between: that alone ends the routine, and switching on does not
  // start it anew.
  t->gameObject().SetActive(false);
  t->gameObject().SetActive(true);
  Step(3);
  EXPECT_EQ(t->calls, 5) << "deactivating the object ended them";
  EXPECT_EQ(t->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, StartByNameWithArgumentAndStopByName) {
  // No step has been taken yet: the call itself runs the routine up to its wait.
  t->StartCoroutine("WithArg", 4);
  EXPECT_EQ(t->argSeen, 4);
  t->StartCoroutine("Forever");
  t->StopCoroutine("WithArg");
  // Well past the one-second wait; had the routine lived, argSeen would be 40.
  Advance(2);
  EXPECT_EQ(t->argSeen, 4) << "stopped before its wait ended";
  EXPECT_TRUE(t->IsRoutineRunning("Forever"));

  LogCapture log;
  // An unknown name gives a false result and a log line that has the name in it.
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
  // The Ref can be asked after the destroy, when t itself may no longer be used.
  Ref<Timed> ref = t;
  t->StartCoroutine("Forever");
  GameObject::Destroy(&t->gameObject());
  Step(3);
  EXPECT_FALSE(ref);
}

// The call is due after 1 s: not yet at 0.95 s, done at 1.05 s. A cancelled call must not come
// even when 2 s go by.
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

// SendMessage returns whether somebody took the message. Without a receiver it is silent or logs
// an error, depending on the option.
TEST_F(RoutineTest, MessagesByName) {
  auto& go = t->gameObject();
  EXPECT_TRUE(go.SendMessage("Ping"));
  EXPECT_EQ(t->calls, 1);
  {
    // Has a scope of its own so that this capture ends before the next one begins.
    LogCapture log;
    EXPECT_FALSE(go.SendMessage("Nobody", {}, SendMessageOptions::DontRequireReceiver));
    EXPECT_EQ(log.text(), "");
  }
  LogCapture log;
  EXPECT_FALSE(go.SendMessage("AddCottonFinished", {}, SendMessageOptions::RequireReceiver));
  EXPECT_TRUE(log.Contains("AddCottonFinished has no receiver")) << log.text();
}

// --- routines that await routines -----------------------------------------------------------

using Wait = std::variant<WaitForSeconds, WaitForEndOfFrame, NextFrame>;
using Chunks = std::vector<std::vector<Wait>>;

// Puts frame, stage and time into one text, so two equal logs mean the routines resumed at the
// same moments and not merely in the same order.
std::string Stamp(const char* what) {
  return Log::Format(what, " frame ", Time::frameCount(), " stage ", static_cast<int>(Engine::currentStage()), " t ",
                     Time::time());
}

class Walker : public Behaviour {
 public:
  std::vector<std::string> log;

  // Takes the waits by value: the coroutine keeps its own copy, which it still needs after the
  // caller has moved on.
  Routine Walk(std::vector<Wait> waits) {
    for (const Wait& w : waits) {
      if (auto* s = std::get_if<WaitForSeconds>(&w)) co_await *s;
      else if (std::holds_alternative<WaitForEndOfFrame>(w)) co_await WaitForEndOfFrame{};
      else co_await NextFrame{};
      log.push_back(Stamp("wait"));
    }
  }
  // The same waits written out in one routine.
  Routine Inline(Chunks chunks) {
    for (const auto& chunk : chunks) {
      for (const Wait& w : chunk) {
        if (auto* s = std::get_if<WaitForSeconds>(&w)) co_await *s;
        else if (std::holds_alternative<WaitForEndOfFrame>(w)) co_await WaitForEndOfFrame{};
        else co_await NextFrame{};
        log.push_back(Stamp("wait"));
      }
      // Marks the point where the matching child routine would have returned to the one awaiting
      // it.
      log.push_back(Stamp("join"));
    }
  }
  // Each chunk in a routine of its own, awaited; the last two one level deeper still.
  Routine Nested(Chunks chunks) {
    for (size_t i = 0; i < chunks.size(); ++i) {
      // The last two chunks go to Pair together. With four chunks, 0 and 1 are walked here and i =
      // 2 hands over 2 and 3; with two chunks Pair takes both straight away. Adding to i avoids
      // the unsigned wrap that size() - 2 would give for a single chunk.
      if (i + 2 == chunks.size()) {
        co_await Pair(chunks[i], chunks[i + 1]);
        break;
      }
      co_await Walk(chunks[i]);
      log.push_back(Stamp("join"));
    }
  }
  // Writes its own join after each half, so the log has the same entries as Inline although the
  // waits lie one level deeper.
  Routine Pair(std::vector<Wait> a, std::vector<Wait> b) {
    co_await Walk(std::move(a));
    log.push_back(Stamp("join"));
    co_await Walk(std::move(b));
    log.push_back(Stamp("join"));
  }
};

class AwaitTest : public sctest::EngineTest {};

// Awaiting a child must cost no extra frame, either on entering it or on coming back. Both forms
// start together, from between frames and from inside one, and their stamps have to match entry by
// entry.
TEST_F(AwaitTest, AnAwaitedRoutineTakesTheSameFramesAsItsStepsWrittenInline) {
  const Chunks cases[] = {
      {{WaitForEndOfFrame{}}, {WaitForSeconds{0.5f}, WaitForEndOfFrame{}}},
      {{}, {NextFrame{}}, {}},  // children that end at once
      {{WaitForSeconds{0.25f}}, {WaitForSeconds{0.25f}}, {NextFrame{}, WaitForEndOfFrame{}}, {WaitForSeconds{0.1f}}},
      {{WaitForEndOfFrame{}, WaitForEndOfFrame{}}, {WaitForSeconds{0}}},
  };
  for (bool midFrame : {false, true}) {
    for (const Chunks& chunks : cases) {
      SCOPED_TRACE(midFrame ? "started inside a frame" : "started between frames");
      Engine::Reset();
      auto& inlined = GameObject::Create("inline").AddComponent<Walker>();
      auto& nested = GameObject::Create("nested").AddComponent<Walker>();
      // Starts both at the same point, since a difference in start would show up as a difference
      // in the stamps.
      auto start = [&] {
        inlined.StartCoroutine(inlined.Inline(chunks));
        nested.StartCoroutine(nested.Nested(chunks));
      };
      int hook = 0;
      // Starts them from a stage of a running frame. The hook is called in each frame, so the test
      // on the frame count keeps it to one start.
      if (midFrame) hook = Engine::AddHook(FrameStage::Animators, [&] {
        if (Time::frameCount() == 2) start();
      });
      else start();
      Advance(2);
      if (hook) Engine::RemoveHook(hook);
      // Two empty logs would be equal too, so this makes sure that something ran.
      EXPECT_FALSE(inlined.log.empty());
      EXPECT_EQ(nested.log, inlined.log);
      EXPECT_EQ(nested.RunningRoutineCount(), 0);
    }
  }
}

int g_childFramesFreed = 0;
int g_childSteps = 0;

// A parent that does nothing but wait for an endless child, so the child can end only by being
// ended from outside.
class Nest : public Behaviour {
 public:
  // Lives in the child's coroutine frame; its destructor runs when that frame is destroyed, which
  // makes the release countable.
  struct Freed {
    ~Freed() { ++g_childFramesFreed; }
  };
  Routine Child() {
    Freed f;
    for (;;) {
      co_await NextFrame{};
      ++g_childSteps;
    }
  }
  Routine Parent() { co_await Child(); }
  const MessageTable& Messages() const override {
    static const MessageTable t = MessageTable::For<Nest>().Routine("Parent", &Nest::Parent);
    return t;
  }
};

TEST_F(AwaitTest, EndingTheAwaitingRoutineEndsTheOneItAwaits) {
  // Ways to end the parent, each with the number of child steps expected in total. Destroy gives 4
  // because the object lives through one more frame.
  struct Case {
    const char* how;
    void (*end)(Nest&);
    int steps;  // a destroy waits for the frame's end
  } cases[] = {
      {"stopped by name", [](Nest& n) { n.StopCoroutine("Parent"); }, 3},
      {"all stopped", [](Nest& n) { n.StopAllCoroutines(); }, 3},
      {"object switched off", [](Nest& n) { n.gameObject().SetActive(false); }, 3},
      {"object destroyed", [](Nest& n) { GameObject::Destroy(&n.gameObject()); }, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    Engine::Reset();
    g_childFramesFreed = g_childSteps = 0;
    auto& nest = GameObject::Create("nest").AddComponent<Nest>();
    nest.StartCoroutine("Parent");
    Step(3);
    EXPECT_EQ(g_childSteps, 3);
    EXPECT_TRUE(nest.IsRoutineRunning("Parent")) << "the name is the awaiting routine's";
    c.end(nest);
    // Three more frames would bring a surviving child to 6 steps.
    Step(3);
    EXPECT_EQ(g_childSteps, c.steps) << "the child went with it";
    EXPECT_EQ(g_childFramesFreed, 1) << "and its frame was freed";
  }
}

}  // namespace

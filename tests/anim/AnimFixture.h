/*
 * Gives animation tests an engine with the modules they need and a behaviour that records the
 * events it receives. A clip names an event, the message table maps that name to a method of
 * EventLog, and the method appends an entry with the current frame. Tests then compare the names,
 * in order, and the frame numbers.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/anim/AnimModule.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/fx/FxModule.h"
#include "support/EngineFixture.h"

namespace sctest {

/// The engine with the animation and particle stages installed.
class AnimTest : public EngineTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, so that the modules are installed into an engine that is
    // already set up.
    EngineTest::SetUp();
    sc::AnimModule::Install();
    sc::FxModule::Install();
  }
};

/// Answers animation events by name and writes down what it heard, with the frame.
class EventLog : public sc::Behaviour {
 public:
  struct Call {
    std::string what;
    long long frame;
  };
  std::vector<Call> calls;

  void Mark() { calls.push_back({"Mark", sc::Time::frameCount()}); }
  void Count(int n) { calls.push_back({"Count" + std::to_string(n), sc::Time::frameCount()}); }
  void Say(std::string s) { calls.push_back({"Say:" + s, sc::Time::frameCount()}); }
  void Hide() {
    // Recorded before the switch-off, so the log shows the event that turned the object off.
    calls.push_back({"Hide", sc::Time::frameCount()});
    gameObject().SetActive(false);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& c : calls) out.push_back(c.what);
    return out;
  }

  const sc::MessageTable& Messages() const override {
    // Built on the first call and shared by all EventLog objects. The strings are what clip events
    // must spell.
    static const sc::MessageTable t = sc::MessageTable::For<EventLog>()
                                          .Handler("Mark", &EventLog::Mark)
                                          .Handler("Count", &EventLog::Count)
                                          .Handler("Say", &EventLog::Say)
                                          .Handler("Hide", &EventLog::Hide);
    return t;
  }
};

}  // namespace sctest

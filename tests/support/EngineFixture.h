#pragma once
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace sctest {

/// A runtime of its own per test, quiet on standard error, with a fixed 60 Hz clock.
/// Modules a test needs are installed into it in SetUp. The runtime lives to the end of the
/// fixture, past every TearDown, so a fixture's own shutdown calls still have it, as they have
/// in the game, where modules shut down before the runtime goes.
class EngineTest : public ::testing::Test {
 protected:
  ~EngineTest() override {
    runtime_.reset();
    sc::Log::SetConsole(true);
  }
  void SetUp() override {
    sc::Log::SetConsole(false);
    runtime_.emplace();
  }
  void TearDown() override {}
  static constexpr double kStep = 1.0 / 60.0;
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) sc::Engine::Step(kStep);
  }
  void Advance(double seconds) { sc::Engine::Advance(seconds, kStep); }

 private:
  std::optional<sc::Runtime> runtime_;
};

}  // namespace sctest

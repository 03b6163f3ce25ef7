#pragma once
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace sctest {

/// A clean engine per test, quiet on standard error, with a fixed 60 Hz clock.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sc::Log::SetConsole(false);
    sc::Engine::Reset();
    sc::Input::Reset();
  }
  void TearDown() override {
    sc::Engine::Reset();
    sc::Log::SetConsole(true);
  }
  static constexpr double kStep = 1.0 / 60.0;
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) sc::Engine::Step(kStep);
  }
  void Advance(double seconds) { sc::Engine::Advance(seconds, kStep); }
};

}  // namespace sctest

#pragma once
#include "platform/core/EngineConfig.h"

/// The game's own flags, kept in the run's EngineConfig beside the engine's.
struct GameOptions {
  bool autoplay = false;          // --autoplay: the built-in player makes and eats a candy
  long long candies = 0;          // --candies: candies the built-in player makes in one run
  long long monkeyEvents = 0;     // --monkey: random events to send, 0 for none
  bool videoUnavailable = false;  // --video=unavailable

  /// This run's, in EngineConfig::Current().
  static GameOptions& Current() { return sc::EngineConfig::Current().Part<GameOptions>(); }
  /// Adds the flags to the command line; before App::Init, once or more.
  static void Register();
};

#pragma once
// A finger for tests and the autoplayer: real input through the real event system.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace sc {

class GameObject;

/// Feeds Input and steps the engine with the fixed frame time (EngineConfig::fixedStep)
/// between the pointer's down, moves and up, so every event flows as it would from a finger.
class PointerDriver {
 public:
  /// Down in one frame, up in the next, at the same point (screen pixels).
  static void TapAt(Vec2 screen);
  /// Taps the centre of the object as its canvas camera shows it; false (and a log line)
  /// when no active object has that name or path.
  static bool TapObject(std::string_view nameOrPath);
  static void TapObject(GameObject& obj);
  /// Down at the first point, then along the points, `secondsPerStep` from each to the
  /// next (in frames of the fixed step, moving in even steps), up at the last one.
  /// Repeat a point to hold the pointer still there.
  static void Drag(const std::vector<Vec2>& screenPoints, float secondsPerStep);
  /// Where the object's centre is on the screen: a UI element through its canvas camera,
  /// anything else through the main camera.
  static Vec2 ScreenPointOf(GameObject& obj);

  /// Single steps for finer tests: each feeds one event and runs one frame.
  static void Down(Vec2 screen);
  static void MoveTo(Vec2 screen);
  static void Up(Vec2 screen);
  /// One frame with no new pointer event (a held pointer stays where it is).
  static void Hold();
  static double step();
};

}  // namespace sc

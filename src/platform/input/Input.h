#pragma once
#include "platform/core/Math.h"

namespace sc {

enum class KeyCode { Escape, F11 };

enum class InputKind { Down, Move, Up, Back, F11 };
struct InputEvent {
  InputKind kind;
  Vec2 pos;
};
inline constexpr int kInputQueueMax = 64;  // events kept between two frames

/// What the pointer and keys did; one per runtime.
struct InputState {
  InputEvent queue[kInputQueueMax];
  int queued = 0;
  InputEvent taken[kInputQueueMax];  // what this frame took in, in order
  int takenCount = 0;
  void (*observer)(const InputEvent&) = nullptr;
  bool down = false, held = false, up = false, backDown = false, f11Down = false;
  bool multiTouch = true;
  Vec2 position{};
};

struct ScreenState {
  int width = 1080;
  int height = 1920;
};

/// The primary pointer (mouse or first finger) and the back key, as seen in this frame.
/// Screen pixels, origin at the lower-left corner, y up.
class Input {
 public:
  using Kind = InputKind;
  using Event = InputEvent;
  /// Sees every event as the frame takes it in (after the queue's limit), in order; for
  /// recordings. Null: nobody watches.
  using Observer = void (*)(const Event&);
  static void SetObserver(Observer observer) { S().observer = observer; }

  static bool GetMouseButtonDown(int button = 0) { return button == 0 && S().down; }
  static bool GetMouseButton(int button = 0) { return button == 0 && S().held; }
  static bool GetMouseButtonUp(int button = 0) { return button == 0 && S().up; }
  static Vec3 mousePosition() { return {S().position.x, S().position.y, 0}; }
  static bool GetKeyDown(KeyCode key) { return key == KeyCode::Escape ? S().backDown : S().f11Down; }
  static bool multiTouchEnabled() { return S().multiTouch; }
  static void SetMultiTouchEnabled(bool v) { S().multiTouch = v; }

  // Feeding side: the platform loop or a test driver.
  static void BeginFrame() {
    InputState& s = S();
    s.down = s.up = s.backDown = s.f11Down = false;
    for (int i = 0; i < s.queued; ++i) {
      if (s.observer) s.observer(s.queue[i]);
      Apply(s.queue[i]);
      s.taken[i] = s.queue[i];
    }
    s.takenCount = s.queued;
    s.queued = 0;
  }
  /// The events this frame took in, in the order they came: a slow frame can hold a whole tap,
  /// or the end of one press and the start of the next, which the flags above fold together.
  static const Event* FrameEvents(int& count) {
    count = S().takenCount;
    return S().taken;
  }
  /// Whether events wait for the next frame.
  static bool Pending() { return S().queued > 0; }
  static void PointerDown(Vec2 screen) { Queue({Kind::Down, screen}); }
  static void PointerMove(Vec2 screen) { Queue({Kind::Move, screen}); }
  static void PointerUp(Vec2 screen) { Queue({Kind::Up, screen}); }
  static void PressBack() { Queue({Kind::Back, {}}); }
  static void PressF11() { Queue({Kind::F11, {}}); }
  static void Reset() {
    InputState& s = S();
    s.down = s.held = s.up = s.backDown = s.f11Down = false;
    s.queued = s.takenCount = 0;
    s.position = {};
  }

 private:
  static void Queue(Event e) {
    InputState& s = S();
    if (s.queued < kMax) s.queue[s.queued++] = e;
  }
  static void Apply(const Event& e) {
    switch (e.kind) {
      case Kind::Down: S().down = true; S().held = true; S().position = e.pos; break;
      case Kind::Move: S().position = e.pos; break;
      case Kind::Up: S().up = true; S().held = false; S().position = e.pos; break;
      case Kind::Back: S().backDown = true; break;
      case Kind::F11: S().f11Down = true; break;
    }
  }
  static constexpr int kMax = kInputQueueMax;
  static InputState& S();
};

/// The screen in pixels.
class Screen {
 public:
  static int width() { return S().width; }
  static int height() { return S().height; }
  static void SetSize(int w, int h) {
    S().width = w;
    S().height = h;
  }

 private:
  static ScreenState& S();
};

}  // namespace sc

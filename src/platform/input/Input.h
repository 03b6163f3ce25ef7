#pragma once
#include "platform/core/Math.h"

namespace sc {

enum class KeyCode { Escape, F11 };

/// The primary pointer (mouse or first finger) and the back key, as seen in this frame.
/// Screen pixels, origin at the lower-left corner, y up.
class Input {
 public:
  enum class Kind { Down, Move, Up, Back, F11 };
  struct Event {
    Kind kind;
    Vec2 pos;
  };
  /// Sees every event as the frame takes it in (after the queue's limit), in order; for
  /// recordings. Null: nobody watches.
  using Observer = void (*)(const Event&);
  static void SetObserver(Observer observer) { observer_ = observer; }

  static bool GetMouseButtonDown(int button = 0) { return button == 0 && down_; }
  static bool GetMouseButton(int button = 0) { return button == 0 && held_; }
  static bool GetMouseButtonUp(int button = 0) { return button == 0 && up_; }
  static Vec3 mousePosition() { return {position_.x, position_.y, 0}; }
  static bool GetKeyDown(KeyCode key) { return key == KeyCode::Escape ? backDown_ : f11Down_; }
  static bool multiTouchEnabled() { return multiTouch_; }
  static void SetMultiTouchEnabled(bool v) { multiTouch_ = v; }

  // Feeding side: the platform loop or a test driver.
  static void BeginFrame() {
    down_ = up_ = backDown_ = f11Down_ = false;
    for (int i = 0; i < queued_; ++i) {
      if (observer_) observer_(queue_[i]);
      Apply(queue_[i]);
    }
    queued_ = 0;
  }
  static void PointerDown(Vec2 screen) { Queue({Kind::Down, screen}); }
  static void PointerMove(Vec2 screen) { Queue({Kind::Move, screen}); }
  static void PointerUp(Vec2 screen) { Queue({Kind::Up, screen}); }
  static void PressBack() { Queue({Kind::Back, {}}); }
  static void PressF11() { Queue({Kind::F11, {}}); }
  static void Reset() {
    down_ = held_ = up_ = backDown_ = f11Down_ = false;
    queued_ = 0;
    position_ = {};
  }

 private:
  static void Queue(Event e) {
    if (queued_ < kMax) queue_[queued_++] = e;
  }
  static void Apply(const Event& e) {
    switch (e.kind) {
      case Kind::Down: down_ = true; held_ = true; position_ = e.pos; break;
      case Kind::Move: position_ = e.pos; break;
      case Kind::Up: up_ = true; held_ = false; position_ = e.pos; break;
      case Kind::Back: backDown_ = true; break;
      case Kind::F11: f11Down_ = true; break;
    }
  }
  static constexpr int kMax = 64;
  static inline Event queue_[kMax];
  static inline int queued_ = 0;
  static inline Observer observer_ = nullptr;
  static inline bool down_ = false, held_ = false, up_ = false, backDown_ = false, f11Down_ = false;
  static inline bool multiTouch_ = true;
  static inline Vec2 position_{};
};

/// The screen in pixels.
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static void SetSize(int w, int h) {
    width_ = w;
    height_ = h;
  }

 private:
  static inline int width_ = 1080;
  static inline int height_ = 1920;
};

}  // namespace sc

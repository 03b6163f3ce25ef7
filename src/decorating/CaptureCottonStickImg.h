#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

/// Turns the finished candy into the two pictures the eating scene shows: the cotton with its
/// stickers, and the toys. What is to be shown is copied onto a second canvas that only a
/// second camera sees, which is rendered off-screen and read back. Only the block of the
/// screen that shows something is kept: the candy covers a small part of it.
class CaptureCottonStickImg : public sc::Behaviour {
 public:
  /// Kept for the rest of the run, so replaying the eating scene shows the same candy.
  static inline std::shared_ptr<sc::Texture2D> cottonStickFinished;
  static inline std::shared_ptr<sc::Texture2D> cottonStickToys;

  /// Where a picture was taken: the block of screen pixels it shows, on a screen of that size.
  struct Taken {
    sc::RectInt block;
    int screenWidth = 0, screenHeight = 0;
  };
  /// For a picture this took; any other texture (a stand-in candy) shows the whole screen.
  static Taken WhereTaken(const sc::Texture2D* picture);
  /// The same as fractions of the screen (x, y, width, height from the lower-left corner).
  static sc::Rect ScreenArea(const sc::Texture2D* picture);
  /// Hands over a picture of the cotton taken elsewhere (a bench standing in for the making
  /// scene), as if captured at `at`.
  static void AdoptCotton(std::shared_ptr<sc::Texture2D> picture, Taken at);

  sc::Ref<sc::Camera> camera2;
  /// The scene's own canvas, and the capture canvas elsewhere in the world.
  sc::Ref<sc::Canvas> canvas1;
  sc::Ref<sc::Canvas> canvas2;
  /// The decorations holder of canvas1 (the parked stick, the stickers, the toys' holder).
  sc::Ref<sc::RectTransform> RTDecorationHolder;

  /// Cotton and stickers into cottonStickFinished.
  void Screenshot1();
  /// The toys alone into cottonStickToys; after Screenshot1.
  void Screenshot2();

  const sc::MessageTable& Messages() const override;

 private:
  /// The offset from a spot on canvas1 to the same spot on canvas2 (world units).
  sc::Vec3 CanvasOffset() const;
  void MatchCaptureCanvas();
  /// Renders the capture canvas and keeps what shows; `slot` 0 or 1 says which picture it is.
  std::shared_ptr<sc::Texture2D> RenderCapture(int slot);
  sc::Transform* Canvas2Child(const char* name) const;
};

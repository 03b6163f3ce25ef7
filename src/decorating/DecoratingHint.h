#pragma once
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"

class DecorationsMenuScript;

/// The idle hint of the decorating stages: after a while untouched, a hand takes a sticker (a
/// toy in the second stage) from the menu, carries it onto the candy, then taps the next
/// button. It goes at the first touch and comes back after the same wait.
class DecoratingHint : public sc::Behaviour {
 public:
  static constexpr float kIdleSeconds = 5;
  /// One showing of the gesture; it repeats while nobody touches.
  static constexpr float kLoopSeconds = 4.6f;

  sc::Ref<sc::Image> hand;
  /// The sticker the hand carries.
  sc::Ref<sc::Image> carried;
  sc::Ref<DecorationsMenuScript> menu;
  sc::Ref<sc::GameObject> nextButton;
  /// Whether the scene is in a decorating stage at all.
  std::function<bool()> decorating;

  /// The hint's objects over `canvas`, drawn above the candy and the menus.
  static DecoratingHint& Create(sc::GameObject& canvas, DecorationsMenuScript& menu, sc::GameObject& nextButton,
                                std::function<bool()> decorating);

  bool showing() const { return showing_; }
  void Update() override;

 private:
  void Hide();
  void Begin();
  void Pose(float t);

  float idle_ = 0;
  float t_ = 0;
  bool showing_ = false;
  sc::Vec3 from_{}, onto_{}, next_{};
};

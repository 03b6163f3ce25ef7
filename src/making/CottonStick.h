#pragma once
#include "making/CandyLayout.h"
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Image.h"

/// The stick the child drags through the machine's bowl: it gathers cotton while it moves
/// in the bowl, grows the cotton ball, and parks among the decorations when it is complete.
class CottonStick : public sc::Behaviour,
                    public sc::IBeginDragHandler,
                    public sc::IDragHandler,
                    public sc::IEndDragHandler {
 public:
  sc::Ref<sc::Image> CottonShape;
  sc::Ref<sc::Animator> animCottonStick;
  bool bDrag = false;
  static inline bool bEnableDrag = true;
  float x = 0, y = 0;
  bool bFinished = false;
  int mouseFollowSpeed = 10;
  bool bTutorial = false;
  int r = 0, g = 120, b = 240;
  int dirR = 5, dirG = 5, dirB = 5;
  float percent = 0.3f;
  float addCottonSpeed = 0.075f;
  bool bAddCotton = false;
  float timeStop = 0;
  sc::Ref<sc::Transform> AddCottonTarget;
  sc::Ref<sc::Image> AddCottonImage;

  /// The box the gathering point is kept in, and the height below which it gathers (world units).
  static constexpr float kMinX = candy::kFollowMinX, kMaxX = candy::kFollowMaxX;
  static constexpr float kMinY = candy::kFollowMinY, kMaxY = candy::kFollowMaxY;
  static constexpr float kGatherBelowY = candy::kGatherBelowY;

  void StartTutorial();
  void TutorialCottonStickAnimationFinished();
  void OnBeginDrag(sc::PointerEventData& data) override;
  void OnDrag(sc::PointerEventData& data) override;
  void OnEndDrag(sc::PointerEventData& data) override;
  void Update() override;

  const sc::MessageTable& Messages() const override;

 private:
  sc::Routine AddCottonFinished();
  void SetStickCollider(bool on);
  void FollowPointer();
  void Complete();
};

#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"

class DecorationTransform;

/// A placed sticker or toy. It rests as a kinematic trigger; while the child drags it, it is a
/// solid dynamic body pulled toward the finger, so the candy's outline stops it.
class Decoration : public sc::Behaviour,
                   public sc::IBeginDragHandler,
                   public sc::IDragHandler,
                   public sc::IEndDragHandler {
 public:
  sc::Vec3 dragOffset{};
  static inline bool bEnableDrag = true;
  /// Set while the tool is attached to this decoration.
  sc::Ref<DecorationTransform> decorationTransform;
  sc::Vec3 destintaion{};
  /// Velocity per world unit of distance to the target.
  float sens = 10;
  sc::Ref<sc::Rigidbody2D> rigdbody;
  sc::Ref<sc::Collider2D> collider;
  bool bMove = false;

  /// Nothing placed goes above this height (world units).
  static constexpr float kMaxY = 2.2f;
  /// Toys keep their target inside this box around the candy (world units).
  static constexpr float kToyMinX = -1.6f, kToyMaxX = 1.6f, kToyMinY = -1.1f, kToyMaxY = 2.2f;
  /// Fastest pull, world units per second.
  static constexpr float kMaxSpeed = 10;

  void Start() override;
  void Update() override;
  void OnBeginDrag(sc::PointerEventData& data) override;
  void OnDrag(sc::PointerEventData& data) override;
  void OnEndDrag(sc::PointerEventData& data) override;

 private:
  void CapHeight();
  void FollowWithTool();
};

#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"

class DecorationsMenuScript;

/// The move, scale, rotate and delete tool of the decorating phases. It works on one placed
/// decoration at a time: a box around it, a handle that scales and turns it, a delete button.
/// A pointer going down selects the decoration under it, or hides the tool over empty space.
class DecorationTransform : public sc::Behaviour {
 public:
  sc::Ref<sc::Image> BoxImage;
  /// The box's size when the tool was made; new decorations get it minus (20, 20).
  sc::Vec2 startSizeDelta{};
  /// Box size minus decoration size.
  sc::Vec2 offsetSizeDelta{20, 20};
  /// UI units of box size per world unit between the tool's centre and the finger.
  float WorldToCanvasPercent = 1;
  sc::Ref<sc::Transform> ButtonScale;
  sc::Ref<sc::Transform> ButtonDelete;
  sc::Ref<sc::CanvasGroup> canvasGroup;
  sc::Ref<sc::GameObject> ActiveDecoration;
  sc::Vec3 posOffset{0, 0, -5};
  /// Pointer-down selection is on (from the moment the decoration menu is in).
  bool bMoveDecoratins = false;
  sc::Ref<DecorationsMenuScript> decorationsMenu;
  /// The last pointer-down hit the handle or the delete button.
  bool bDecorationTransformButtonDown = false;
  /// Puffs where a deleted decoration was.
  sc::Ref<sc::ParticleSystem> deletePoof;
  static constexpr int kPoofPuffs = 18;

  /// The box is never smaller or larger than this (UI units).
  static constexpr float kMinBox = 150, kMaxBox = 230;
  /// World radius of the pointer-down queries.
  static constexpr float kPickRadius = 0.1f;

  void Awake() override;
  void Start() override;
  void Update() override;

  void ShowDecorationTransformTool();
  void HideDecorationTransformTool();
  void ResetDecorationTransform();
  void ButtonDeleteClicked();
  void ButtonScale_PointerDown(sc::PointerEventData& data);
  void ButtonScale_PointerDrag(sc::PointerEventData& data);

  const sc::MessageTable& Messages() const override;

 private:
  sc::Routine _ShowDecorationTransformTool();
  sc::Routine _HideDecorationTransformTool();
  void Select(sc::GameObject& decoration);
  bool CoveredAt(sc::Vec2 screen) const;
  void SetBox(sc::Vec2 size, float rotation);
  bool shown_ = false;  // showing or fading in
};

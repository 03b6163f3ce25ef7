#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace sc {
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace sc

/// Makes a one-row or one-column scroll view a carousel. Sits on the scroll view's content
/// (whose children are the items, laid out by a grid on the same object); the content's
/// parent is the visible area, one cell in size, and carries the scroll view. The list comes
/// to rest with one item centred and drawn at the focused scale, and two arrow buttons step
/// to the neighbours, greyed out at the ends.
class ScrollRectSnapController : public sc::Behaviour {
 public:
  /// Content positions along the axis that centre each item, first item first (decreasing).
  std::vector<float> snapPositions;
  float cellSizeX = 0;
  float cellSizeY = 0;
  float spacing = 0;
  /// Half a step: (cell size along the axis + spacing) / 2.
  float currentCharCheckTemp = 0;
  sc::Vec3 newLerpPosition{};
  bool lerping = false;
  /// Fraction of the remaining way covered each frame (0 to 1).
  float lerpingSpeed = 0.2f;
  bool holdingRect = false;
  float focusedElementScale = 1.0f;
  float unfocusedElementsScale = 0.7f;
  std::vector<sc::Ref<sc::GameObject>> listOfCharacters;
  /// True: a row scrolled along x; false: a column scrolled along y.
  bool horizontalList = true;
  sc::Ref<sc::GameObject> backwardButton;
  sc::Ref<sc::GameObject> forwardButton;
  /// An arrow press is being served; further presses wait.
  bool buttonPressed = false;
  int currentCharacter = 0;

  void Awake() override;
  void Update() override;

  void BackwardButtonPressed();
  void ForwardButtonPressed();
  void SetButtonActive(sc::GameObject* button);
  void SetButtonInactive(sc::GameObject* button);
  void SetLerpPositionToClosestSnapPoint();
  void SetCurrentCharacter();
  sc::Routine ButtonPressed();

  const sc::MessageTable& Messages() const override;

 private:
  /// The content's position along the list's axis.
  float AxisPosition() const;
  /// The content position along the axis that centres item `index`.
  float CentringPosition(int index) const;
  /// The first snap window holding the position, or -1.
  int SnapIndexAt(float p) const;
  float AxisVelocity() const;
  void StepTo(int index);
  int Count() const { return static_cast<int>(listOfCharacters.size()); }
};

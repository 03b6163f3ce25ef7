#pragma once
// The root of a UI tree: where it sits in the world and how it is drawn.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/DrawContext.h"

namespace sc {

class Camera;
class GameObject;
struct WorldRect;

enum class RenderMode {
  /// Drawn like ScreenSpaceCamera with the main camera (there is no separate overlay pass).
  ScreenSpaceOverlay,
  /// The canvas covers the screen of `worldCamera`, `planeDistance` in front of it.
  ScreenSpaceCamera,
  /// The canvas keeps its own transform and is drawn by every camera that sees its layer.
  WorldSpace,
};

/// Draws the UI under its object, in hierarchy order: every enabled Drawable component, with
/// the canvas groups' alpha multiplied down the tree and RectMask2D clipping. In the screen
/// modes the canvas drives its own RectTransform: the rect is the camera's screen in UI units
/// (see CanvasScaler), and the transform's scale is world units per UI unit, so every UI
/// element has a world position too. A nested canvas draws as part of its parent unless it
/// overrides the sorting.
class Canvas : public Component, public RenderLayer {
 public:
  Canvas() = default;
  Canvas(const Canvas& other);
  ~Canvas() override;

  RenderMode renderMode = RenderMode::ScreenSpaceCamera;
  /// The camera of the screen modes, and the event camera of a world-space canvas. When
  /// unset, the main camera.
  Ref<Camera> worldCamera;
  /// World units in front of the camera (the camera at z = -10 puts the canvas at z = 0).
  float planeDistance = 10.0f;
  /// Canvases draw by ascending order and take taps from the highest down.
  int sortingOrder = 0;
  /// A nested canvas with its own sortingOrder.
  bool overrideSorting = false;
  /// Sprite pixels per UI unit at a sprite's pixelsPerUnit of this many (native sizes).
  float referencePixelsPerUnit = 100.0f;

  /// No enabled canvas above it.
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  /// The canvas that sorts and draws this one: itself when root or overriding, else its parent's.
  Canvas& sortingCanvas();
  /// The camera the canvas is seen through: worldCamera, or the main camera; null when neither.
  Camera* eventCamera() const;
  /// Screen pixels per UI unit (the scaler's factor in the screen modes).
  float scaleFactor() const { return scaleFactor_; }
  /// Pixels of `camera`'s target per UI unit of this canvas, for sharp text.
  float PixelsPerUIUnit(const Camera& camera) const;
  /// Places the root rect in front of its camera (screen modes); a no-op in world space.
  void UpdateRootTransform();
  /// Brings every canvas's root and every layout group up to date now.
  static void ForceUpdateCanvases();
  /// The enabled canvases, in the order they were enabled.
  static const std::vector<Canvas*>& AllEnabled();
  /// Grows whenever a canvas appears, disappears or moves in the hierarchy.
  static uint64_t structureVersion();
  /// Order among canvases with the same sortingOrder (later enabled draws later).
  uint64_t enableOrder() const { return enableOrder_; }

  void RenderWith(Camera& camera, DrawContext& ctx) override;
  int renderOrder() const override { return sortingOrder; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 private:
  bool DrawsWith(const Camera& camera) const;
  void DrawNode(GameObject& obj, const WorldRect& where, float alpha, DrawContext& ctx, bool isSelf);

  float scaleFactor_ = 1.0f;
  uint64_t enableOrder_ = 0;
};

}  // namespace sc

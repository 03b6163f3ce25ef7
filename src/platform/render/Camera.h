#pragma once
// Orthographic cameras: what part of the world lands where on the screen or a target.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sc {

class RenderTexture;

enum class CameraClearFlags {
  SolidColor,  // clear to backgroundColor (alpha kept, for render textures)
  Depth,       // keep the colours below (2D has no depth buffer to clear)
  Nothing,
};

/// An orthographic camera looking down +z from its position (z = -10 typical: the z = 0
/// plane is 10 in front of it). Every enabled camera draws each frame by ascending depth:
/// clear, the world drawables of the layers in cullingMask, then the render layers (UI).
class Camera : public Component {
 public:
  Camera() = default;
  Camera(const Camera& other);
  ~Camera() override;

  /// Half the height of the view, world units.
  float orthographicSize = 5.0f;
  Color backgroundColor = Color::Black();
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  /// One bit per object layer.
  uint32_t cullingMask = 0xFFFFFFFFu;
  /// Draw order among cameras, lowest first.
  float depth = 0.0f;
  /// Null: the screen.
  std::shared_ptr<RenderTexture> targetTexture;
  /// Camera::main() is the first enabled camera marked main.
  bool isMain = false;

  /// The enabled main camera of the loaded scenes, or null.
  static Camera* main();
  /// Every enabled camera, by ascending depth (then by the order they were enabled).
  static std::vector<Camera*> allCameras();

  /// Draws one frame of this camera into its target now (needs a renderer).
  void Render();

  /// Screen pixels (origin lower-left, y up) and z = distance in front of the camera → world.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// World → screen pixels, z = distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// Viewport: 0..1 across the target.
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  /// Pixels of the target (the screen's when there is none).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  /// Half the width of the view, world units.
  float orthographicHalfWidth() const { return orthographicSize * aspect(); }
  /// Whether this camera draws objects on that layer.
  bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t enableOrder_ = 0;
};

}  // namespace sc

#pragma once
// Small builders the scenes share: cameras, canvases, UI elements, the input blocker panel.
#include <functional>
#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace kit {

/// Palette of the game (ART.md).
namespace colors {
inline constexpr sc::Color pink = sc::Color::FromBytes(0xFF, 0x8F, 0xC7);
inline constexpr sc::Color bubblegum = sc::Color::FromBytes(0xFF, 0x5F, 0xA2);
inline constexpr sc::Color lavender = sc::Color::FromBytes(0xB7, 0x9C, 0xFF);
inline constexpr sc::Color sky = sc::Color::FromBytes(0x7F, 0xD3, 0xFF);
inline constexpr sc::Color mint = sc::Color::FromBytes(0x7F, 0xE3, 0xB5);
inline constexpr sc::Color lemon = sc::Color::FromBytes(0xFF, 0xE6, 0x6D);
inline constexpr sc::Color peach = sc::Color::FromBytes(0xFF, 0xB3, 0x8A);
inline constexpr sc::Color cream = sc::Color::FromBytes(0xFF, 0xF6, 0xE5);
inline constexpr sc::Color plum = sc::Color::FromBytes(0x6B, 0x3A, 0x7A);
inline constexpr sc::Color berry = sc::Color::FromBytes(0xC2, 0x18, 0x5B);
inline constexpr sc::Color navy = sc::Color::FromBytes(0x2E, 0x4A, 0x7D);
}  // namespace colors

/// Object layers of the game.
inline constexpr int kLayerCurtain = 10;

std::shared_ptr<sc::Sprite> Sprite(const std::string& name);

/// "Main Camera": orthographic, half-height 5, at z = -10.
sc::Camera& MainCamera(sc::Color background = colors::cream);
/// A camera-space canvas over `camera` with the 1080 x 1920 reference layout.
sc::Canvas& MakeCanvas(const std::string& name, sc::Camera& camera, int sortingOrder = 0,
                       sc::GameObject* parent = nullptr);

/// A UI element: a point anchor at `anchor` of the parent, centred at `pos` (UI units).
sc::GameObject& UI(const std::string& name, sc::GameObject& parent, sc::Vec2 pos, sc::Vec2 size,
                   sc::Vec2 anchor = {0.5f, 0.5f});
/// A UI element filling its parent.
sc::GameObject& Stretch(const std::string& name, sc::GameObject& parent);
sc::RectTransform& Rect(sc::GameObject& obj);

/// An image of the named sprite (no sprite: plain colour).
sc::Image& Img(const std::string& name, sc::GameObject& parent, const std::string& sprite, sc::Vec2 pos,
               sc::Vec2 size, sc::Vec2 anchor = {0.5f, 0.5f});
/// A full-parent image.
sc::Image& StretchImg(const std::string& name, sc::GameObject& parent, const std::string& sprite);
/// A scene's background picture over the whole parent. On a portrait screen the picture is
/// stretched over it, as it always was; on a landscape (or square) one the picture's wide copy
/// ("<sprite>_wide") covers it without stretching, showing more of the scene to the sides. A
/// sprite set on the image later (a chosen background) is followed.
class Backdrop : public sc::Component {
 public:
  void LateUpdate() override;

 private:
  std::shared_ptr<sc::Sprite> portrait_, wide_;
  std::string wideName_;  // loaded at the first landscape frame: a portrait screen never reads it
};
sc::Image& BackdropImg(const std::string& name, sc::GameObject& parent, const std::string& sprite);
/// A button with its picture; `onClick` runs on a click.
sc::Button& Btn(const std::string& name, sc::GameObject& parent, const std::string& sprite, sc::Vec2 pos,
                sc::Vec2 size, std::function<void()> onClick, sc::Vec2 anchor = {0.5f, 0.5f});

/// The input blocker: a transparent full-screen panel "BlockAll" as the last child of the
/// canvas, and the BlockClicks object that drives it.
void InputBlocker(sc::GameObject& canvas);

/// A numbered name: N("StickButton", 3) is "StickButton3".
inline std::string N(const char* prefix, int n) { return prefix + std::to_string(n); }

/// An animator with a controller on `obj`.
sc::Animator& Animate(sc::GameObject& obj, std::shared_ptr<const sc::AnimatorController> controller);
/// A one-clip looping animator (idle bobbing, twinkles).
sc::Animator& Loop(sc::GameObject& obj, std::shared_ptr<const sc::AnimationClip> clip);

}  // namespace kit

#pragma once
// Where the machine and the candy stand, for the making scene, the stick and the eating scene.
//
// The main camera always shows 10 world units of height; a portrait canvas is always 1080 UI
// units wide, a landscape one 1920 tall. So a portrait screen's shape changes how many UI units
// make a world unit: 192 on 9:16, 144 on 3:4, 240 on 9:20; every landscape shape has 192, the
// extra width showing more of the scene to the sides. The machine keeps its size in world units, so its bowl covers the stick's
// follow box on every shape. The candy does too, unless the screen is too short to show it
// between the top bar and the decoration menus: then it is made smaller and parks higher.
//
// Sizes and offsets below are in design units: UI units of a 9:16 screen.
#include "platform/core/Math.h"

namespace candy {

/// UI units per world unit on a 9:16 screen.
inline constexpr float kDesignUiPerWorld = 192;

/// The box the stick's gathering point is kept in while it is dragged, and the height below
/// which it gathers (world units).
inline constexpr float kFollowMinX = -1.7f, kFollowMaxX = 0.9f;
inline constexpr float kFollowMinY = -3.3f, kFollowMaxY = -2.5f;
inline constexpr float kGatherBelowY = -1.15f;
/// The machine stands centred on its bowl, and the bowl on the follow box (world units).
inline constexpr sc::Vec2 kBowlCentre{(kFollowMinX + kFollowMaxX) / 2, (kFollowMinY + kFollowMaxY) / 2};

/// The stick, from its lower end (its origin), and the cotton ball it carries.
inline constexpr sc::Vec2 kStickSize{96, 600};
inline constexpr float kCottonSize = 600;
inline constexpr float kCottonPivotAboveStick = 420;
inline constexpr float kCottonPivotY = 0.12f;  // of the cotton's height: where it grows from
inline constexpr float kGatherPointAboveStick = 560;
inline constexpr float kCottonCentreAboveStick = kCottonPivotAboveStick + kCottonSize * (0.5f - kCottonPivotY);

/// From the cotton's centre: the bag's window sits on the cotton and its tie on the stick, the
/// bow covers the tie; new toys appear around the middle of the box they are kept in.
inline constexpr sc::Vec2 kBagFromCotton{0, -108}, kBagSize{660, 990};
inline constexpr sc::Vec2 kBowFromCotton{0, -438}, kBowSize{320, 240};
inline constexpr sc::Vec2 kToysFromCotton{0, -120}, kToysSize{700, 700};

/// Where the finished stick's lower end parks on 9:16 and taller screens (world units).
inline constexpr float kParkedStickY = -2.2f;

/// The bars the decorated candy stands between (UI units): the top bar, and the decoration
/// menus at the bottom (the group bar and the strip of items above it).
inline constexpr float kTopBarHeight = 200;
inline constexpr float kBottomMenusHeight = 500;
/// Room kept between the candy and those bars (UI units).
inline constexpr float kCandyMargin = 24;

/// The layout of one screen shape.
struct Layout {
  sc::Vec2 canvas;            ///< the canvas in UI units: 1080 wide (portrait) or 1920 tall (landscape)
  float uiPerWorld = 192;     ///< UI units per world unit
  float halfWidth = 2.8125f;  ///< world units from the middle to a side edge
  float machineScale = 1;     ///< design units to UI units for the machine (its world size stays)
  float candyScale = 1;       ///< design units to UI units for the stick and the candy
  float parkedStickY = kParkedStickY;  ///< world height of the parked stick's lower end

  /// The layout of a screen of `width` × `height` pixels.
  static Layout ForScreen(int width, int height);
  /// The layout of the current screen, kept as the one the scene being built is laid out for.
  static Layout ForNewScene();
  /// The layout the current scene was laid out for: a turned screen keeps it until the next
  /// scene (the canvas keeps its height, see kit::MakeCanvas). The screen's own before any.
  static Layout Current();

  /// A world point in canvas UI units (from the canvas's middle).
  sc::Vec2 UiOf(sc::Vec2 world) const { return world * uiPerWorld; }
  /// Canvas UI units of the parked stick's lower end, and of its cotton's centre.
  sc::Vec2 ParkedStickUi() const { return {0, parkedStickY * uiPerWorld}; }
  sc::Vec2 ParkedCottonCentreUi() const { return ParkedStickUi() + sc::Vec2{0, kCottonCentreAboveStick * candyScale}; }
  /// Sizes and offsets of the candy's parts in UI units.
  sc::Vec2 Candy(sc::Vec2 design) const { return design * candyScale; }
};

}  // namespace candy

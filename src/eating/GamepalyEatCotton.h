#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

class MenuManager;

/// The controller of scene "Gameplay2", on its main camera: shows the candy made in
/// "Gameplay", unwraps it and lets every tap bite a hole into it. The captured picture is
/// never touched: it is drawn through a 400-cell-wide opacity mask over the whole screen, and
/// a bite lowers the mask under a 128 × 128 cell stamp. The picture covers only the part of
/// the screen where the candy was made (pictureArea); the mask cells around it stay clear.
class GamepalyEatCotton : public sc::Behaviour {
 public:
  sc::Ref<sc::RawImage> cottonImage;
  sc::Ref<sc::RawImage> toysImage;
  sc::Ref<sc::Image> ImageBackground;
  sc::Ref<sc::Image> ImageCottonBag;
  sc::Ref<sc::Image> ImageBow;
  sc::Ref<sc::Image> ImageStick;
  /// Handed over by the making scene; kept across scene loads, so Replay eats the same candy.
  static inline std::shared_ptr<sc::Sprite> BackgroundSprite;
  static inline std::shared_ptr<sc::Sprite> CottonBagSprite;
  static inline std::shared_ptr<sc::Sprite> BowSprite;
  static inline std::shared_ptr<sc::Sprite> StickSprite;
  /// The mask: Alpha8, 400 × H cells, row 0 at the bottom of the screen.
  std::shared_ptr<sc::Texture2D> texCopy;
  /// The bite's shape in its blue channel: below 0.3 the hole, below 0.8 the rim. Read from
  /// its lower-left 128 × 128 pixels.
  std::shared_ptr<sc::Texture2D> BiteTex;
  /// Mask cells per screen pixel.
  float screenScale = 1;
  /// The part of the screen the cotton's picture covers, in fractions of it (x, y, width,
  /// height from the lower-left corner).
  sc::Rect pictureArea{0, 0, 1, 1};
  bool bEnableEat = false;
  sc::Ref<sc::GameObject> ButtonTapToEat;
  /// The wrapping; its state "unwrap" takes it off.
  sc::Ref<sc::Animator> animCottonWrapping;
  /// Working copy of the mask's bytes, rows from the bottom, 400 a row.
  std::vector<uint8_t> pixelBuffer;
  /// Mask cells above alphaLimit when the mask was made: the cotton there was to eat.
  int activePixelsCount = 0;
  /// Opacity (0–255) above which a mask cell counts as cotton.
  int alphaLimit = 50;
  sc::Ref<MenuManager> menuManager;
  sc::Ref<sc::GameObject> EndMenu;
  /// Shown instead of a capture when the scene opens without one (a demo, a test).
  std::shared_ptr<sc::Texture2D> fallbackCotton;
  /// Optional: a burst of crumbs at each bite, in the colour of the cotton bitten.
  sc::Ref<sc::ParticleSystem> biteCrumbs;

  static constexpr int kMaskWidth = 400;
  static constexpr int kStamp = 128;

  void Start() override;
  void Update() override;

  void ButtonTapToEatClicked();
  void ButtonReplayClicked();
  void ButtonHomeClicked();
  /// Samples the opacity of `tex`, lying over pictureArea of the screen, down to w2 × h2 cells
  /// of the whole screen into pixelBuffer (the cell's lower-left source pixel, no averaging;
  /// clear outside the picture) and counts the cells above alphaLimit into activePixelsCount.
  void AlphaScale(const sc::Texture2D* tex, int w2, int h2);

  sc::Routine CreateTexture();
  sc::Routine TestEnd();
  sc::Routine Unwrap();

  /// Cuts the stamp into the mask around cell (cx, cy); true when some cotton was bitten,
  /// with `bitten` the middle of the cells it took (mask cells). The caller Applies the mask.
  bool Bite(int cx, int cy, sc::Vec2& bitten);
  /// Mask cells still above alphaLimit: the cotton left.
  int RemainingCells() const;
  /// Drawn opacity (mask × picture, 0–1) below which a cell's cotton is not seen.
  static constexpr float kVisibleAlpha = 0.15f;
  /// Taps that find nothing visible to bite for this long end the round.
  static constexpr float kMissSeconds = 2.0f;
  /// Mask cells whose cotton is still seen: the picture under the cell, through the mask,
  /// is at least kVisibleAlpha opaque.
  int VisibleCells() const;
  /// Cells whose cotton was seen when the mask was made.
  int visibleAtStart() const { return visibleAtStart_; }

  const sc::MessageTable& Messages() const override;

  /// Where a mask cell (its coordinates, from the lower left) is on the screen now.
  sc::Vec2 ScreenOfCell(sc::Vec2 cell) const;

 private:
  // What a stamp pixel does to the cell under it.
  enum StampEffect : uint8_t { kHoleCell, kRimCell, kKeep };
  struct ByteTables {
    bool untouched[256];  // a cell this opaque is never bitten
    uint8_t stamp[256];   // a stamp blue → its effect
    uint8_t rim;          // what a rim leaves
  };
  static const ByteTables& Tables();
  /// The stamp's effect per pixel, kStamp × kStamp, rows from the bottom; made again when
  /// BiteTex changes.
  const uint8_t* StampEffects();

  // The screen the mask was made for. A screen turned since shows the same world (the canvas
  // keeps its height), so a point on it is taken back to that screen through the world.
  int maskScreenW_ = 0, maskScreenH_ = 0;
  sc::Vec2 ToMaskScreen(sc::Vec2 screen) const;
  sc::Vec3 MaskScreenToWorld(sc::Vec2 maskScreen) const;

  bool eaten_ = false;  // the end was reached; the end pop-up must stay reachable
  // Per cell, the least mask value that lets the picture under it be seen (256: never).
  std::vector<uint16_t> visibleFrom_;
  int visibleAtStart_ = 0;
  bool lastBiteSeen_ = false;  // the last bite took cotton that could be seen
  double missingSince_ = -1;   // game time of the first of the taps that found nothing seen
  void LearnVisibility();
  bool Eaten(int remaining);
  std::vector<uint8_t> stampEffects_;
  std::weak_ptr<sc::Texture2D> stampOf_;
  uint64_t stampVersion_ = 0;
  sc::Routine Opening();
  /// Crumbs fly off where the bite took cotton, in that cotton's colour.
  void Crumbs(sc::Vec2 cell);
};

#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

class CottonStick;
class DecorationsMenuScript;
class DecorationTransform;

/// The controller of scene "Gameplay", on its main camera: the phases of making and
/// decorating a candy, the top buttons, choosing shape, stick and flavour, and the machine.
class Gameplay : public sc::Behaviour {
 public:
  int GamePhase = 1;
  sc::Ref<sc::CanvasGroup> SelectedItemHolder;
  std::vector<sc::Ref<sc::Animator>> AnimMiniGames;  // shape, stick, flavour, machine
  sc::Ref<sc::ParticleSystem> ParticlesSelectShape;
  sc::Ref<sc::Image> FlavorCream;
  sc::Ref<sc::Image> JarLabel;
  sc::Ref<sc::Image> JarText;
  sc::Ref<sc::ParticleSystem> PSFlavor;
  sc::Ref<sc::ParticleSystem> PSFlavorMagic;
  sc::Ref<sc::Transform> psHolder;
  std::vector<std::shared_ptr<sc::Sprite>> MagicCottonSprites;
  std::vector<std::shared_ptr<sc::Sprite>> WhiteCottonSprites;
  std::vector<sc::Ref<sc::Image>> CottonImages;
  sc::Ref<sc::Image> CottonSpriteSugar;
  sc::Ref<sc::Button> ButtonMachineOn;
  sc::Ref<CottonStick> cottonStick;
  sc::Ref<sc::ParticleSystem> psAddCottonFinished;
  std::vector<std::shared_ptr<sc::Sprite>> ShapeSprites;
  std::vector<std::shared_ptr<sc::Sprite>> ShapeSpritesMagic;
  sc::Ref<DecorationsMenuScript> decorationsMenu;
  sc::Ref<DecorationTransform> decorationTransform;
  sc::Ref<sc::GameObject> ButtonHome, ButtonReplay, ButtonNext, ButtonBack;
  int stickToUnlock = 0;
  int flavorToUnlock = 0;
  sc::Ref<sc::CanvasGroup> Vignete;
  std::vector<sc::Ref<sc::GameObject>> shapeEdgeColliders;
  sc::Ref<sc::Transform> tmp_selectedFlavor;
  sc::Ref<sc::Transform> tmp_parentOld;

  void Start() override;

  // Phases and top buttons.
  void SetUIBittons(const std::string& buttons);
  void btnHomeClicked();
  void ButtonNextClicked();
  void ButtonBackClicked();
  void ButtonReplayClicked();
  void EndWatchingVideo();

  // Choosing shape, stick and flavour.
  void ButtonChooseShapeClicked(int shape);
  void ButtonChooseStickClicked(int stick);
  void ButtonChooseFlavorClicked(int flavor);
  void SetUnlockedSticks();
  void SetUnlockedFlavors();

  // The machine stage.
  void StartTutorial();
  void ButtonMachineOnClicked();
  void MachineStarted();
  void AddCottonFinished();

  const sc::MessageTable& Messages() const override;

 private:
  sc::Routine StartRoutine();
  sc::Routine CaptureAndLoadNext();
  sc::Routine CaptureFlash();
  sc::Routine AnimateSelectShape(sc::Ref<sc::Transform> picture);
  sc::Routine AnimateSelectStick(sc::Ref<sc::Transform> item);
  sc::Routine AnimateSelectFlavor(sc::Ref<sc::Transform> item);
  sc::Routine FlyIntoHolder(sc::Ref<sc::Transform> item, sc::Vec3 target, std::optional<sc::Vec3> growTo,
                            std::optional<std::pair<float, float>> chime);
  sc::Routine HandOverToShelf(int next, sc::Ref<sc::Transform> item, sc::Ref<sc::Transform> home, bool unblockFirst);
  sc::Routine ShowMakeCottonGame();
  sc::Routine MagicGlow(sc::Ref<sc::Image> glow);
  /// The picked item rocks gently for `seconds` while it waits to be put back, so the child
  /// never looks at a still picture; it ends upright as it was.
  sc::Routine Rock(sc::Ref<sc::Transform> item, float seconds);
  sc::Routine DelayTutorial();
  sc::Routine ShowBottomMenuDly();

  sc::GameObject* PanelOf(int index) const;
  sc::Transform* StickButton(int n) const;
  sc::Transform* FlavorButton(int n) const;
  void AddDummy(sc::Animator& panelController);
  void MoveIntoHolder(sc::Transform& item);
  sc::Ref<sc::GameObject> dummy_;
  /// How much of the flavour's colour the gathering wisp takes (the rest is white).
  static constexpr float kWispTint = 0.65f;
  static constexpr float kMagicGlowTurnsPerSecond = 0.25f;
  /// The jar's tilt over the bowl from which the sugar runs out.
  static constexpr float kJarTippedDegrees = 60;
  // Game time of the accepted flavour tap, for the log's note of how long the child waits.
  float flavorTappedAt_ = -1;
};

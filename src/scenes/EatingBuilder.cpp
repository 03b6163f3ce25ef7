#include "app/BlockClicks.h"
#include "app/LevelTransition.h"
#include "app/ShowSceneOnStart.h"
#include "eating/GamepalyEatCotton.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

using namespace sc;

// The eating scene as it stands: the candy's background and stick, and the way home. The
// unwrapping and the bites come with the eating work.
void BuildEating() {
  auto& cam = kit::MainCamera(kit::colors::cream);
  cam.gameObject().AddComponent<ShowSceneOnStart>();
  auto& canvas = kit::MakeCanvas("Canvas", cam).gameObject();
  auto& background = kit::StretchImg("ImageBackground", canvas, "background_1");
  if (GamepalyEatCotton::BackgroundSprite) background.sprite = GamepalyEatCotton::BackgroundSprite;
  auto& stick = kit::Img("ImageStick", canvas, "stick_1", {0, -422}, {96, 600});
  kit::Rect(stick.gameObject()).SetPivot({0.5f, 0});
  if (GamepalyEatCotton::StickSprite) stick.sprite = GamepalyEatCotton::StickSprite;
  auto home = [] {
    if (LevelTransition::Instance) LevelTransition::Instance->HideSceneAndLoadNext("HomeScene");
  };
  kit::Btn("ButtonHome", canvas, "btn_home", {-440, -100}, {160, 160}, home, {0.5f, 1});
  kit::InputBlocker(canvas);
}

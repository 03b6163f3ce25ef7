// Paths through the making scene that end somewhere else: an unlock that must still be there
// after a restart, and the candy's parts that must reach the eating scene.
#include <cmath>
#include <functional>
#include <memory>

#include "audio/SoundManager.h"
#include "data/GameData.h"
#include "decorating/DecoratingFixture.h"
#include "eating/GamepalyEatCotton.h"
#include "support/SceneFixture.h"
#include "rewards/Shop.h"

using namespace sc;

namespace {

using sctest::DecoratingSceneTest;

// The lock icon of stick (panel 1) or flavour (panel 2) button n; the panels may be off.
bool LockShown(int panel, int n) {
  // The lookup goes down from the controller's panel array, so it works while the panel is
  // inactive. Button n is child n of its panel, and the lock is child 5 of a stick's inner object
  // but child 8 of a flavour's. It reads activeSelf because a hidden panel would make
  // activeInHierarchy false for a lock that is still on.
  Gameplay& g = *Camera::main()->gameObject().GetComponent<Gameplay>();
  return g.AnimMiniGames[panel]->transform().GetChild(n)->GetChild(0)->GetChild(panel == 1 ? 5 : 8)->gameObject().activeSelf();
}

class MakingPathsTest : public DecoratingSceneTest {
 protected:
  /// A new start of the app: only the store survives.
  void Restart() {
    Engine::Reset();
    ResetGameStatics();
  }
  /// Like MakeCandy, with the stick of the test's choosing.
  void MakeCandyWithStick(int stick) {
    MakeUpToTheStick(1, stick, 1);
    CottonStick& s = *G().cottonStick;
    // The drag starts on the grip and then swings between x = -1.4 and 0.6 at the bowl's height.
    // The limit of 1200 frames is 20 s, about twice the time the cotton needs, so a stick that
    // stops gathering fails the test instead of hanging it.
    PointerDriver::Down(PointerDriver::ScreenPointOf(*GameObject::Find("StickHolder/Grip")));
    for (int i = 0; i < 1200 && !s.bFinished; ++i) {
      const float t = i * static_cast<float>(kStep);
      PointerDriver::MoveTo(ScreenOfWorld({-0.4f + std::cos(t * 3), -5.8f, 0}));
    }
    ASSERT_TRUE(s.bFinished) << "the cotton never finished";
    PointerDriver::Up({0, 0});
    ASSERT_TRUE(WaitUntil([] { return G().GamePhase == 10; }, 8)) << "the decorating phase never came";
    Advance(0.2);
  }
};

TEST_F(MakingPathsTest, AnUnlockedStickOrFlavourIsSavedInItsOwnFamilyAndStaysAfterARestart) {
  struct Case {
    const char* name;
    int panel;  // 1 sticks, 2 flavours
    std::function<void()> reach;
    const char* key;
    const char* otherKey;
  };
  const Case cases[] = {
      {"stick", 1, [this] { PickShape(1); }, "Data8", "Data9"},
      {"flavour", 2,
       [this] {
         PickShape(1);
         PickStick(1);
       },
       "Data9", "Data8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // A restart keeps the store, so without this the second case would still find the first case's
    // key and fail the check on the untouched family.
    PlayerPrefs::DeleteAll();
    Enter("Gameplay");
    c.reach();
    const std::string button = std::string(c.panel == 1 ? "StickButton" : "FlavorButton") + "4";
    ASSERT_TRUE(LockShown(c.panel, 4));
    SoundManager& sound = *SoundManager::Instance();
    // Picking a stick on the way to the flavours can leave its sound playing, which would look
    // like a sound from the locked tap.
    sound.SelectStick->Stop();
    sound.SelectFlavor->Stop();
    ASSERT_TRUE(Tap(button));
    EXPECT_FALSE(sound.SelectStick->isPlaying() || sound.SelectFlavor->isPlaying()) << "no select sound for a locked item";
    Step();
    Shop::Instance->FinishWatchingVideo();  // the provider's success
    EXPECT_FALSE(LockShown(c.panel, 4));
    // The ids count from 0, so button 4 adds 3 to the starting set 0;2;5;7;8;10. The whole list is
    // saved in order, not just the new id.
    EXPECT_EQ(PlayerPrefs::GetString(c.key), "0;2;3;5;7;8;10");
    EXPECT_FALSE(PlayerPrefs::HasKey(c.otherKey)) << "the other family is untouched";

    Restart();
    Enter("Gameplay");
    for (int panel : {1, 2}) {
      SCOPED_TRACE(panel == 1 ? "sticks after the restart" : "flavours after the restart");
      // Only the family that was unlocked may have lost its lock on button 4: after the stick
      // case, panel 1 expects false and panel 2 expects true.
      EXPECT_EQ(LockShown(panel, 4), panel != c.panel);
      EXPECT_TRUE(LockShown(panel, 2)) << "the others stay locked";
    }
  }
}

TEST_F(MakingPathsTest, TheEatingSceneGetsTheStickBagBowAndBackgroundThatWereChosen) {
  MakeCandyWithStick(3);
  const auto stick = G().cottonStick->transform().GetChild(0)->gameObject().GetComponent<Image>()->sprite;
  ASSERT_TRUE(stick);
  ASSERT_EQ(stick->name, "stick_3") << "the candy is made on the stick chosen";
  SecondStage();
  struct Pick {
    int group, item;
  };
  // Items count from 0 while sprite names count from 1, so item 2 of group 4 must arrive as bag_3,
  // and item 4 of group 7 as background_5.
  for (const Pick& p : {Pick{4, 2}, Pick{5, 2}, Pick{7, 4}}) {
    PickGroup(p.group);
    PickItem(p.item);
  }
  Advance(1);
  ASSERT_TRUE(Tap("ButtonNext"));
  ASSERT_TRUE(WaitUntil([] { return SceneName() == "Gameplay2"; }, 5)) << "still in " << SceneName();
  Advance(0.5);

  GamepalyEatCotton& eat = *Camera::main()->gameObject().GetComponent<GamepalyEatCotton>();
  struct Case {
    const char* name;
    const std::shared_ptr<Sprite>& handed;
    Image* shown;  // in the eating scene
    std::string sprite;
  };
  const Case cases[] = {
      {"stick", GamepalyEatCotton::StickSprite, eat.ImageStick.get(), "stick_3"},
      {"bag", GamepalyEatCotton::CottonBagSprite, eat.ImageCottonBag.get(), "bag_3"},
      {"bow", GamepalyEatCotton::BowSprite, eat.ImageBow.get(), "bow_3"},
      {"background", GamepalyEatCotton::BackgroundSprite, eat.ImageBackground.get(), "background_5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.handed);
    EXPECT_EQ(c.handed->name, c.sprite);
    ASSERT_TRUE(c.shown);
    // Compares the sprite itself, not its name, so a lookalike loaded again by the eating scene
    // would not pass.
    EXPECT_EQ(c.shown->sprite, c.handed);
    EXPECT_TRUE(c.shown->enabled());
  }
}

}  // namespace

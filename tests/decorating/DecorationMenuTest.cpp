// The decoration menu on the real making scene: the strip and its pool, locked items and the
// video, the bag, bow and background, and the switch between the two bottom menus.
#include <functional>
#include <string>
#include <vector>

#include "app/BlockClicks.h"
#include "audio/SoundManager.h"
#include "data/GameData.h"
#include "decorating/DecoratingFixture.h"
#include "rewards/RewardedVideoProvider.h"
#include "rewards/Shop.h"

using namespace sc;

namespace {

using sctest::DecoratingSceneTest;
using SpriteList = DecorationsMenuScript::SpriteList;

// Item buttons keep their picture on child 0 and their lock on child 1. This helper and the next
// one rely on that child order, so reordering a button's children makes both read the wrong Image.
Image& IconOf(int i) { return *DecoratingSceneTest::Strip().GetChild(i)->GetChild(0)->gameObject().GetComponent<Image>(); }
// The lock counts as shown when its Image component is enabled; its colour and the object's active
// flag are not looked at.
bool LockShownOf(int i) {
  return DecoratingSceneTest::Strip().GetChild(i)->GetChild(1)->gameObject().GetComponent<Image>()->enabled();
}

class DecorationMenuTest : public DecoratingSceneTest {
 protected:
  /// The video of the request just made, watched to the end.
  void WatchTheVideo() {
    // With no provider, or one that is not showing, the reward is delivered by calling the shop
    // directly, so callers get the same result either way.
    RewardedVideoProvider* provider = RewardedVideoProvider::Current();
    if (provider && provider->IsShowing()) {
      // A failed ASSERT returns from this helper only: the pause below is skipped, but the calling
      // test runs on and its own checks then fail as well.
      ASSERT_TRUE(WaitUntil([provider] { return !provider->IsShowing(); }, 60)) << "the video never ended";
    } else {
      Shop::Instance->FinishWatchingVideo();
    }
    // Callers may use TapItemNow right afterwards, and that helper doesn't wait for the input
    // blocker, so the pause is made here.
    Advance(0.6);
  }
  /// Taps item `i` of the strip without waiting for the input blocker.
  void TapItemNow(int i) {
    // Back at the start of the strip, low item numbers are in view for the tap. An item near the
    // far end needs its own scrolling, as the test with items 11 and 12 does.
    Menu().scrollRect->SetHorizontalNormalizedPosition(0);
    PointerDriver::TapObject(Strip().GetChild(i)->gameObject());
  }
};

// Goes through groups 1, 3, 5 and 4 in one scene without a reset, so each pick starts from the
// buttons the previous group left. That covers a strip that has to grow as well as one that has to
// shrink.
TEST_F(DecorationMenuTest, StripTakesItsButtonsFromThePoolAndGivesThemBack) {
  MakeCandy();
  struct Case {
    int group;
    bool secondStage;  // Next first
    // The list is asked for after the group has been picked, and the unlock array is held by
    // reference, so both are compared as they stand at that moment.
    std::function<const SpriteList&()> list;
    const UnlockArray& unlocked;
  };
  // The explicit return types of the lambdas matter. Without them each would return a copy of the
  // list, and the std::function would hand out a reference to a temporary that is already gone.
  const Case cases[] = {
      {1, false, []() -> const SpriteList& { return Menu().Pearls; }, GameData::UnlockedPearls},
      {3, false, []() -> const SpriteList& { return Menu().HeartsFlowers; }, GameData::UnlockedHeartsFlowers},
      {5, true, []() -> const SpriteList& { return Menu().BowSpites; }, GameData::UnlockedBows},
      {4, false, []() -> const SpriteList& { return Menu().CottonBagSpites; }, GameData::UnlockedCottonBags},
  };
  // Zero stands for no group picked yet, which skips the check of the previous group's button on
  // the first round.
  int previousGroup = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("group " + std::to_string(c.group));
    // Only the third case changes the stage. The fourth, group 4, relies on the second menu still
    // being open, so the order of the cases can't be changed freely.
    if (c.secondStage) SecondStage();
    // The strip scrolled away from its start, so the new group must bring it back.
    if (Strip().childCount() > 0) Menu().scrollRect->SetHorizontalNormalizedPosition(1);
    // The buttons are moved between strip and pool rather than recreated, so plain pointers taken
    // before the pick can be compared afterwards to see where each one went.
    std::vector<Transform*> before;
    for (int i = 0; i < Strip().childCount(); ++i) before.push_back(Strip().GetChild(i));
    PickGroup(c.group);

    const SpriteList& list = c.list();
    const int n = static_cast<int>(list.size());
    // This has to stop the test on failure, because the loop below indexes the strip up to n.
    ASSERT_EQ(Strip().childCount(), n);
    // Strip and pool share 24 buttons. Group 3 has 24 items and therefore leaves the pool empty.
    EXPECT_EQ(Pool().childCount(), 24 - n) << "every button is in the strip or the pool";
    // Each item takes 150 units of width, so 24 items give a content width of 3600. The scroll
    // range depends on this size.
    EXPECT_EQ(static_cast<RectTransform&>(Strip()).sizeDelta(), Vec2(150.0f * n, 100));
    EXPECT_NEAR(Menu().scrollRect->horizontalNormalizedPosition(), 0, 1e-3);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(IconOf(i).sprite, list[static_cast<size_t>(i)]) << i;
      EXPECT_EQ(LockShownOf(i), !c.unlocked[static_cast<size_t>(i)]) << i;
      // A reused button that kept its old handler would count two listeners here, and one tap
      // would then act for two groups.
      EXPECT_EQ(Strip().GetChild(i)->gameObject().GetComponent<Button>()->onClick.listenerCount(), 1) << i;
    }
    // Surplus buttons went back last first, each to the pool's origin.
    for (int k = static_cast<int>(before.size()) - 1, p = 0; k >= n; --k, ++p) {
      ASSERT_LT(p, Pool().childCount());
      // If the strip had 24 buttons and the new group needs 20, button 23 is expected at pool
      // index 0, 22 at 1, 21 at 2 and 20 at 3. When the strip grows, the loop doesn't run at all.
      EXPECT_EQ(Pool().GetChild(p), before[static_cast<size_t>(k)]) << "button " << k;
      EXPECT_EQ(before[static_cast<size_t>(k)]->localPosition(), Vec3(0, 0, 0));
    }
    EXPECT_EQ(Menu().SelectedGroupButton->sprite, Menu().buttonOnSprite);
    // Groups 1 to 3 sit in the first bottom menu and the higher ones in the second. Only a change
    // within one menu must switch the old button off: 1 to 3 and 5 to 4 are checked, 3 to 5 is
    // not.
    if (previousGroup != 0 && (previousGroup <= 3) == (c.group <= 3)) {
      EXPECT_EQ(Find("ButtonDecoration" + std::to_string(previousGroup))->GetComponent<Image>()->sprite,
                Menu().buttonOffSprite);
    }
    previousGroup = c.group;
  }
}

// Follows a locked tap from the request, through the video, to the stored unlock. Nothing may be
// placed or saved before the video ends, and the unlock must reach the group that asked even if
// another is selected by then.
TEST_F(DecorationMenuTest, LockedItemPlacesNothingUntilTheVideoUnlocksIt) {
  struct Case {
    int group;
    int item;         // a locked one of the first pattern
    int groupBefore;  // picked while the video runs; 0: none
    const char* key;
    const char* stored;
  };
  // The stored text lists the unlocked indexes in ascending order. The first pattern opens the
  // even ones from 0 to 14, so unlocking 1 puts it between 0 and 2, and unlocking 3 puts it
  // between 2 and 4.
  const Case cases[] = {
      {1, 1, 0, "Data1", "0;1;2;4;6;8;10;12;14"},
      {2, 3, 1, "Data2", "0;2;3;4;6;8;10;12;14"},  // the answer goes to the group that asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Unlock arrays and placed decorations outlive a single case unless they are reset. The new
    // scene also means that references such as the sound manager's must be fetched again after
    // MakeCandy.
    Engine::Reset();
    ResetGameStatics();
    MakeCandy();
    PickGroup(c.group);
    ASSERT_TRUE(LockShownOf(c.item));
    const int childrenBefore = Menu().StickDecorationsHolder->childCount();

    SoundManager& sound = *SoundManager::Instance();
    TapItemNow(c.item);
    EXPECT_TRUE(BlockClicks::Instance->IsBlocking()) << "a locked tap blocks input too";
    EXPECT_FALSE(sound.SelectDecoration->isPlaying()) << "no select sound for a locked item";
    // The menu remembers the requested item here until the answer comes; -1 means that nothing is
    // waiting.
    EXPECT_EQ(Menu().decorationToUnlock, c.item);
    EXPECT_TRUE(Menu().decorationsGroup1.empty()) << "nothing is placed";
    EXPECT_EQ(Menu().StickDecorationsHolder->childCount(), childrenBefore);
    EXPECT_FALSE(PlayerPrefs::HasKey(c.key));
    if (c.groupBefore) {
      // The video covers the screen; a late answer meets another group all the same.
      Menu().ButtonDecorationsGroupClicked(c.groupBefore);
      // Long enough for the strip's refill, which comes 0.35 s after a group is picked, so the
      // answer really meets the other group's items.
      Advance(0.9);
    }
    WatchTheVideo();

    EXPECT_EQ(PlayerPrefs::GetString(c.key), c.stored);
    EXPECT_TRUE((*GameData::ArrayOfFamily(c.group))[static_cast<size_t>(c.item)]);
    if (c.groupBefore) {
      // The strip shows another group: its locks stay as they were.
      const UnlockArray& shown = *GameData::ArrayOfFamily(c.groupBefore);
      // In the second case item 3 of group 2 is unlocked while group 1 is on show. Item 3 of group
      // 1 must keep its lock, although it has the same index.
      for (int i = 0; i < Strip().childCount(); ++i) EXPECT_EQ(LockShownOf(i), !shown[static_cast<size_t>(i)]) << i;
      continue;
    }
    EXPECT_FALSE(LockShownOf(c.item)) << "only its lock goes";
    for (int i = 0; i < Strip().childCount(); ++i)
      if (i != c.item) {
        // Odd indexes are locked in the first pattern, so every other button must still follow
        // that rule.
        EXPECT_EQ(LockShownOf(i), i % 2 == 1) << i;
      }
    // The same button is tapped again without picking the group anew, so the unlock has to take
    // effect on the strip already shown.
    TapItemNow(c.item);
    EXPECT_EQ(Menu().decorationsGroup1.size(), 1u) << "the unlocked item places a sticker";
    EXPECT_TRUE(sound.SelectDecoration->isPlaying());
  }
}

// Places two items per kind, because the second one shows what happens to the first: it must slip
// below the newcomer and give up its place as the active decoration.
TEST_F(DecorationMenuTest, NewDecorationsArePlacedSizedAndLayered) {
  struct Case {
    const char* name;
    int group;
    float radius;  // UI units around the holder's middle
  };
  const Case cases[] = {{"a sticker", 2, 50}, {"a toy", 6, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    ResetGameStatics();
    MakeCandy();
    const bool toy = c.group == 6;
    if (toy) SecondStage();
    PickGroup(c.group);
    // Both indexes are even and so unlocked in the first pattern; an odd one would ask for a video
    // instead of placing anything.
    for (int item : {0, 2}) {
      SCOPED_TRACE("item " + std::to_string(item));
      PickItem(item);
      GameObject& g = toy ? LastToy() : LastSticker();
      Transform& holder = toy ? *Menu().ToysHolder : *Menu().StickDecorationsHolder;
      EXPECT_EQ(g.transform().parent(), &holder);
      EXPECT_EQ(SizeOf(g), Tool().startSizeDelta - Vec2(20, 20)) << "20 smaller than the tool's box";
      // Together with the line above this fixes the tool's starting box at 190 by 190, since 190 -
      // 20 = 170.
      EXPECT_EQ(SizeOf(g), Vec2(170, 170));
      const auto& placed = g.GetComponent<Image>()->sprite;
      ASSERT_TRUE(placed);
      // Picture names count from 1 while items count from 0, so sticker item 2 must show
      // fruitcake_3.
      EXPECT_EQ(placed->name, (toy ? "toy_" : "fruitcake_") + std::to_string(item + 1)) << "the full picture";
      EXPECT_LE(Vec2(g.transform().localPosition().xy()).Length(), c.radius + 1e-3f);
      // The active decoration is held at z -1 and the others at 0, which is how these tests tell
      // them apart.
      EXPECT_EQ(g.transform().position().z, -1);
      EXPECT_EQ(Tool().ActiveDecoration.get(), &g);
      if (toy) {
        EXPECT_EQ(g.transform().GetSiblingIndex(), holder.childCount() - 1) << "above every toy";
      } else {
        // Above the stickers before it, under the bag, the bow and the toys.
        EXPECT_EQ(g.transform().GetSiblingIndex(), holder.childCount() - 5);
        for (const Transform* over : {&Menu().CottonBag->transform(), &Menu().Bow->transform(), Menu().ToysHolder.get()})
          EXPECT_LT(g.transform().GetSiblingIndex(), over->GetSiblingIndex()) << over->gameObject().name();
      }
    }
    const auto& list = toy ? Menu().decorationsGroup2 : Menu().decorationsGroup1;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_LT(list[0]->transform().GetSiblingIndex(), list[1]->transform().GetSiblingIndex()) << "the newer on top";
    EXPECT_EQ(list[0]->transform().position().z, 0) << "the older one let go";
  }
}

TEST_F(DecorationMenuTest, BagAndBowFadeInThenCrossFadeAndTheBackgroundSwitchesAtOnce) {
  MakeCandy();
  SecondStage();
  struct Case {
    int group;
    std::function<Image&()> image;
    const char* picture;
  };
  const Case cases[] = {
      {4, []() -> Image& { return *Menu().CottonBag; }, "bag_"},
      {5, []() -> Image& { return *Menu().Bow; }, "bow_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("group " + std::to_string(c.group));
    Image& img = c.image();
    // The full pictures, not the strip's thumbnails.
    const std::string first = c.picture + std::string("1"), third = c.picture + std::string("3");
    // The image is captured by reference, so each call reads the sprite of that moment; an image
    // without a sprite counts as not showing.
    auto shows = [&img](const std::string& name) { return img.sprite && img.sprite->name == name; };
    EXPECT_EQ(img.color.a, 0) << "nothing shows before the first pick";
    PickGroup(c.group);
    TapItemNow(0);
    EXPECT_TRUE(shows(first)) << "the first one only fades in";
    Advance(0.25);
    // A quarter of a second in, the fade must be about half done. The wide bounds allow for frame
    // rounding but rule out both a jump and a fade that hasn't begun.
    EXPECT_GT(img.color.a, 0.3f);
    EXPECT_LT(img.color.a, 0.7f);
    Advance(0.35);
    EXPECT_EQ(img.color, Color::White());

    // TapItemNow doesn't wait for the input blocker, so the time before the second tap is given by
    // hand.
    Advance(0.3);
    TapItemNow(2);
    int fadeOutFrames = 0;
    // Counts the frames for which the old picture stays. The limit of 60 ends the loop if the swap
    // doesn't come, and the checks after it then report the failure.
    while (shows(first) && fadeOutFrames < 60) {
      EXPECT_LT(img.color.a, 1.0f);
      Step();
      ++fadeOutFrames;
    }
    EXPECT_TRUE(shows(third));
    EXPECT_LE(fadeOutFrames * kStep, 0.2 + 2 * kStep) << "out in at most 0.2 s";
    EXPECT_LE(img.color.a, 0.1f) << "the new one starts transparent";
    ASSERT_TRUE(WaitUntil([&] { return img.color == Color::White(); }, 0.6));
    Advance(0.6);
  }

  PickGroup(7);
  // No time is advanced between the tap and the checks, so a background that faded or changed
  // later would fail here.
  TapItemNow(2);
  ASSERT_TRUE(Menu().Background->sprite);
  EXPECT_EQ(Menu().Background->sprite->name, "background_3") << "no fade for the background";
}

// Leaves a sticker active and linked to the tool, then switches back and forth. Each switch must
// turn off the colliders of the menu left behind, turn on those of the menu entered, and drop the
// link and the raised z.
TEST_F(DecorationMenuTest, BottomMenusSwitchTheirDecorationsCollidersAndLetGoOfTheActiveOne) {
  MakeCandy();
  PickGroup(1);
  PickItem(0);
  PickItem(2);
  GameObject& sticker = LastSticker();
  EXPECT_EQ(sticker.transform().position().z, -1) << "the new sticker is the active one";
  EXPECT_EQ(Menu().decorationsGroup1.front()->transform().position().z, 0);
  TapWorld(sticker.transform().position().xy());  // links it to the tool
  ASSERT_TRUE(sticker.GetComponent<Decoration>()->decorationTransform);

  // An empty list passes, which is what happens for the toys on the first switch. The link to the
  // tool must be gone whichever state the colliders should have.
  auto enabled = [](const std::vector<Ref<CircleCollider2D>>& list, bool on) {
    for (const auto& c : list)
      if (c->enabled() != on || c->GetComponent<Decoration>()->decorationTransform) return false;
    return true;
  };
  struct Action {
    const char* name;
    std::function<void()> act;
    bool stickersOn, toysOn;
  };
  // Empty until the first switch to the second menu has placed a toy; the later actions then check
  // that this toy was let go of too.
  Ref<GameObject> toy;
  const Action actions[] = {
      {"next", [&] { SecondStage(); }, false, true},
      {"back", [&] { FirstStage(); }, true, false},
      {"next again", [&] { SecondStage(); }, false, true},
  };
  for (const Action& a : actions) {
    SCOPED_TRACE(a.name);
    a.act();
    EXPECT_TRUE(enabled(Menu().decorationsGroup1, a.stickersOn));
    EXPECT_TRUE(enabled(Menu().decorationsGroup2, a.toysOn));
    EXPECT_FALSE(Tool().ActiveDecoration) << "the tool lets go";
    EXPECT_EQ(sticker.transform().position().z, 0);
    if (toy) {
      EXPECT_EQ(toy->transform().position().z, 0);
    }
    // No group stays selected after a switch, so a group has to be picked again before the strip
    // can be used.
    EXPECT_EQ(Menu().selectedGroup, 0);
    EXPECT_FALSE(Menu().bTopMenuVisible);
    if (!toy && a.toysOn) {
      // A toy placed in the second menu is live there, active and linked once touched.
      PickGroup(6);
      PickItem(0);
      toy = &LastToy();
      TapWorld(toy->transform().position().xy());
      EXPECT_EQ(toy->transform().position().z, -1);
      EXPECT_TRUE(toy->GetComponent<CircleCollider2D>()->enabled());
      EXPECT_TRUE(toy->GetComponent<Decoration>()->decorationTransform);
    }
  }
}

// Taps a group button and then at once an old item button, inside the gap before the refill. The
// stale tap must do nothing, neither for the old group nor for the same index in the new one.
TEST_F(DecorationMenuTest, StripTakesNoItemTapUntilItShowsTheGroupJustPicked) {
  // The strip is refilled behind the bar 0.35 s after a group tap; until then its buttons
  // still show the old group's items and locks.
  struct Case {
    const char* name;
    int from, to;
    int item;  // tapped at once after the group tap, still showing the old group
  };
  // In the last case index 1 is open among the bags but locked among the toys. Checking the lock
  // shown on the button and then placing from the new group would give away a locked toy.
  const Case cases[] = {
      {"toy 13 after Bows: past the end of the bows", 6, 5, 12},
      {"locked toy 12 after Bows: no video for a bow that isn't there", 6, 5, 11},
      {"a toy after Bags: no bag put on", 6, 4, 0},
      {"a bag after Toys: no toy placed", 4, 6, 2},
      {"a bag unlocked by a video, after Toys: the toy's lock holds", 4, 6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    ResetGameStatics();
    // Written after the reset and before the scene is made, so that the scene starts with this bag
    // already open.
    PlayerPrefs::SetString("Data4", "0;1;2;4;6;8;10;12;14");  // bag 2 was unlocked in an earlier run
    MakeCandy();
    SecondStage();
    PickGroup(c.from);
    Menu().scrollRect->SetHorizontalNormalizedPosition(c.item > 5 ? 1.0f : 0.0f);
    Step();
    // Taken before the group tap. The button belongs to the shared set, so the reference stays
    // usable while the strip changes.
    GameObject& old = Strip().GetChild(c.item)->gameObject();
    const auto bag = Menu().CottonBag->sprite, bow = Menu().Bow->sprite;
    const auto background = Menu().Background->sprite;

    ASSERT_TRUE(Tap("ButtonDecoration" + std::to_string(c.to)));
    // Follows the group tap with no Advance in between; any longer pause could let the refill
    // finish and the case would prove nothing.
    PointerDriver::TapObject(old);
    // Runs past the refill, so an effect that was only delayed would also be caught by the checks
    // below.
    Advance(1.0);
    EXPECT_TRUE(Menu().decorationsGroup2.empty()) << "no toy placed";
    EXPECT_EQ(Menu().ToysHolder->childCount(), 0);
    EXPECT_EQ(Menu().CottonBag->sprite, bag);
    EXPECT_EQ(Menu().CottonBag->color.a, 0) << "no bag put on";
    EXPECT_EQ(Menu().Bow->sprite, bow);
    EXPECT_EQ(Menu().Bow->color.a, 0) << "no bow put on";
    EXPECT_EQ(Menu().Background->sprite, background);
    EXPECT_EQ(Menu().decorationToUnlock, -1) << "no video asked for";
    EXPECT_FALSE(RewardedVideoProvider::Current() && RewardedVideoProvider::Current()->IsShowing());

    // Once it shows the new group, its items work.
    ASSERT_EQ(Menu().shownGroup, c.to);
    TapItemNow(0);
    Advance(0.6);
    if (c.to == 6) {
      EXPECT_EQ(Menu().decorationsGroup2.size(), 1u);
    } else {
      const auto& placed = (c.to == 4 ? Menu().CottonBag : Menu().Bow)->sprite;
      ASSERT_TRUE(placed);
      EXPECT_EQ(placed->name, c.to == 4 ? "bag_1" : "bow_1");
    }
  }
}

TEST_F(DecorationMenuTest, ArrowsScrollTheStripWhileHeldAndStayInRange) {
  MakeCandy();
  PickGroup(3);  // 24 items: a full sweep takes (24 - 3) / 3 = 7 s
  const Vec2 right = PointerDriver::ScreenPointOf(*Find("ButtonRight"));
  PointerDriver::Down(right);
  Advance(3.5);
  // Half of the 7 s sweep gives 3.5 / 7 = 0.5.
  EXPECT_NEAR(Menu().scrollRect->horizontalNormalizedPosition(), 0.5f, 0.02f);
  // The button has now been held for 8.5 s, longer than the whole sweep, so the position must stop
  // at exactly 1.
  Advance(5);
  EXPECT_FLOAT_EQ(Menu().scrollRect->horizontalNormalizedPosition(), 1);
  PointerDriver::Up(right);
  EXPECT_TRUE(Menu().scrollMenu.empty());
  const Vec2 left = PointerDriver::ScreenPointOf(*Find("ButtonLeft"));
  PointerDriver::Down(left);
  Advance(1);
  PointerDriver::Up(left);
  // The extra second is what proves the stop. One second to the left moves 3 / 21, from 1 to about
  // 0.857; scrolling on after the release would reach about 0.714.
  Advance(1);
  EXPECT_NEAR(Menu().scrollRect->horizontalNormalizedPosition(), 1 - 3.0f / 21, 0.02f) << "it stops with the finger";
}

}  // namespace

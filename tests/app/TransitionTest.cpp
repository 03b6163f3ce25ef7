/*
 * Checks click blocking and scene changes behind a curtain, using small scenes built in code.
 * SetUp loads scene A, whose transition object lives on through later loads, while A, B and C each
 * build their own click blocker. The tests then move game time with Step and Advance and read the
 * outcome through the two Instance statics.
 */
#include "app/BlockClicks.h"
#include "app/LevelTransition.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace sc;

namespace {

void AddBlocker() {
  auto& canvas = GameObject::Create("Canvas");
  GameObject::Create("BlockAll", &canvas).AddComponent<CanvasGroup>().blocksRaycasts = false;
  GameObject::Create("BlockClicks").AddComponent<BlockClicks>();
}

GameObject& AddTransitionObject() {
  auto& t = GameObject::Create("LevelTransition");
  t.AddComponent<Animator>();
  t.AddComponent<LevelTransition>();
  return t;
}

class TransitionTest : public sctest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The statics outlive a test, so they are reset before A builds its objects and again in
    // TearDown.
    LevelTransition::ResetStatics();
    SceneManager::RegisterScene("A", [](Scene&) {
      AddTransitionObject();
      AddBlocker();
    });
    SceneManager::RegisterScene("B", [](Scene&) { AddBlocker(); });
    SceneManager::RegisterScene("C", [](Scene&) { AddBlocker(); });
    SceneManager::RegisterScene("WithSecondCurtain", [](Scene&) {
      AddBlocker();
      AddTransitionObject();
    });
    SceneManager::RegisterScene("TransitionScene", [](Scene&) { AddTransitionObject(); });
    SceneManager::LoadSceneImmediate("A");
    Step();  // the transition object's first frame: it survives loads from now on
  }
  void TearDown() override {
    LevelTransition::ResetStatics();
    EngineTest::TearDown();
  }
  static bool Blocking() { return BlockClicks::Instance->IsBlocking(); }
  static bool CurtainClosed() { return LevelTransition::Instance->anim->GetBool("bClose"); }
  static std::string SceneName() { return SceneManager::GetActiveScene().name(); }
};

TEST_F(TransitionTest, ImmediateBlockDoesNotCancelAPendingRelease) {
  auto& b = *BlockClicks::Instance;
  b.SetBlockAllDelay(3, false);
  b.SetBlockAll(true);
  Advance(2.95);
  EXPECT_TRUE(Blocking());
  Advance(0.1);
  EXPECT_FALSE(Blocking()) << "released 3 s after the delayed call";
}

TEST_F(TransitionTest, LaterDelayReplacesThePendingOne) {
  auto& b = *BlockClicks::Instance;
  b.SetBlockAll(true);
  b.SetBlockAllDelay(3, false);
  Advance(0.5);
  // Called at 0.5 s, so the release is due at 1.5 s: still blocking at 1.45 s, free at 1.55 s. The
  // first call would have released at 3 s, which the last wait, ending at 4.55 s, passes.
  b.SetBlockAllDelay(1, false);
  Advance(0.95);
  EXPECT_TRUE(Blocking());
  Advance(0.1);
  EXPECT_FALSE(Blocking()) << "released 1 s after the second call";
  b.SetBlockAll(true);
  Advance(3);
  EXPECT_TRUE(Blocking()) << "the 3-second release never fires";
}

TEST_F(TransitionTest, SceneChangeGoesBehindTheCurtainAndFirstRequestWins) {
  auto& t = *LevelTransition::Instance;
  t.HideSceneAndLoadNext("B");
  t.HideSceneAndLoadNext("C");
  EXPECT_TRUE(CurtainClosed());
  EXPECT_TRUE(Blocking());
  EXPECT_EQ(LevelTransition::nextLevelName, "B");
  Advance(1.15);
  EXPECT_EQ(SceneName(), "A") << "the curtain needs 1.2 s";
  Advance(0.05);
  EXPECT_EQ(SceneName(), "TransitionScene");
  Step();
  EXPECT_EQ(SceneName(), "B");
  // Two more seconds' worth of frames would expose a second load, such as the refused request for
  // C.
  Step(120);
  EXPECT_EQ(SceneName(), "B");
  EXPECT_EQ(LevelTransition::Instance.get(), &t) << "the same transition object lives on";

  t.ShowScene();
  EXPECT_FALSE(CurtainClosed());
  EXPECT_TRUE(Blocking());
  Advance(1.05);
  EXPECT_FALSE(Blocking());
}

TEST_F(TransitionTest, ASecondTransitionObjectRemovesItself) {
  Ref<LevelTransition> first = LevelTransition::Instance;
  LevelTransition::Instance->HideSceneAndLoadNext("WithSecondCurtain");
  // Covers the 1.2 s curtain and the frame spent in TransitionScene.
  Advance(1.3);
  ASSERT_EQ(SceneName(), "WithSecondCurtain");
  // Gives the newly built transition object its first frame, in which it has to notice the
  // surviving one and go.
  Step();
  EXPECT_EQ(LevelTransition::Instance, first);
  int transitionObjects = 0;
  for (auto* lt : GameObject::FindObjectsOfType<LevelTransition>()) {
    (void)lt;
    ++transitionObjects;
  }
  // TransitionScene and WithSecondCurtain each built one on the way, so one left means both extras
  // are gone.
  EXPECT_EQ(transitionObjects, 1);
  EXPECT_TRUE(CurtainClosed()) << "the first curtain stays as it was";
}

TEST_F(TransitionTest, StaleBlockerPanelIsLookedUpAgain) {
  auto& b = *BlockClicks::Instance;
  GameObject::Destroy(&b.BlockAll->gameObject());
  // The destroyed panel is gone after this frame, and the reference to it then reads as empty.
  Step();
  EXPECT_FALSE(b.BlockAll);
  // The replacement sits at the root instead of under Canvas, so only its name matches the old
  // panel.
  GameObject::Create("BlockAll").AddComponent<CanvasGroup>().blocksRaycasts = false;
  b.SetBlockAll(true);
  ASSERT_TRUE(b.BlockAll);
  EXPECT_TRUE(b.BlockAll->blocksRaycasts);
}

}  // namespace

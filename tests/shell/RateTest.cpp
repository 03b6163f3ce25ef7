/*
 * Opens the home screen's rate prompt through the real scenes and checks what each way out of it
 * leaves behind: the stored answer, the active menu and the back stack. The tests fake five
 * earlier starts and launch, so the prompt comes up on the sixth. They then tap a star, "no
 * thanks" or the close button, or press back, and move time on to look before and after the
 * closing. Saved answers outlive NewRun, so the tests that loop over cases empty the store before
 * each one.
 */
#include "ShellFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/Sprite.h"

using namespace sc;

namespace {

using sctest::ShellTest;

class RateTest : public ShellTest {
 protected:
  /// The sixth start of a player who never answered: the prompt opens.
  void LaunchToThePrompt() {
    // The splash counts the start made by Launch, so a stored 5 becomes the sixth. A failed ASSERT
    // in here leaves this helper alone; the calling test runs on.
    PlayerPrefs::SetInt("appStartedNumber", 5);
    PlayerPrefs::Save();
    Launch();
    ASSERT_TRUE(IsOpen("PopUpRate"));
  }
  static bool StarLit(int n) {
    // For n = 3 the path ends in StarBG3/Star3. Lit means that the Image is enabled, not that the
    // object is active.
    const std::string s = std::to_string(n);
    return PopUp("PopUpRate")
        .transform()
        .Find("AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" + s + "/Star" + s)
        ->gameObject()
        .GetComponent<Image>()
        ->enabled();
  }
  static bool TapStar(int n) { return Tap("StarBG" + std::to_string(n)); }
};

TEST_F(RateTest, AStarLightsUpToItClosesHalfASecondLaterAndAsksTheGateForTheStorePage) {
  for (int star : {1, 3, 5}) {
    SCOPED_TRACE("star " + std::to_string(star));
    NewRun();
    PlayerPrefs::DeleteAll();
    LaunchToThePrompt();
    ASSERT_TRUE(TapStar(star));
    EXPECT_EQ(StoredInt("alreadyRated").value_or(0), 0) << "a star is no answer before a grown-up passes the gate";
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(StarLit(n), n <= star) << n;
    EXPECT_EQ(Application::LastOpenedURL(), "") << "the page waits for a grown-up";

    // After star 1, a second tap that counted would light 2 to 5 as well.
    EXPECT_TRUE(TapStar(5)) << "the prompt is still there";
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(StarLit(n), n <= star) << "a second star does nothing";
    // The two steps bracket the half second: the prompt is still active at 0.45 s and the gate has
    // taken over by 0.55 s.
    Advance(0.45);
    EXPECT_EQ(MenuManager::activeMenu, "PopUpRate");
    Advance(0.1);
    EXPECT_EQ(MenuManager::activeMenu, "ParentalGate") << "the prompt closed, the gate opens";
    Advance(1);
    EXPECT_FALSE(IsOpen("PopUpRate"));
    EXPECT_TRUE(IsOpen("ParentalGate"));
    // The prompt's own entry is gone, and the gate's follows the home screen's ExitGame.
    EXPECT_EQ(BackStack(), (std::vector<std::string>{"ExitGame", "ClosePopUpMenuEsc*ParentalGate"}));
    EXPECT_EQ(Application::LastOpenedURL(), "");
  }
}

TEST_F(RateTest, AnAnswerEndsThePromptForGoodADismissalOnlyForSixStarts) {
  struct Case {
    const char* name;
    std::function<void(sctest::ShellTest&)> answer;
    int rated;
  };
  const Case cases[] = {
      {"no thanks", [](sctest::ShellTest&) { ASSERT_TRUE(Tap("ButtonNoThanks")); }, 1},
      {"close button", [](sctest::ShellTest&) { ASSERT_TRUE(Tap("PopUpRate/AnimationHolder/Body/ButtonClose")); }, 0},
      {"back key", [](sctest::ShellTest&) { sc::Input::PressBack(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    PlayerPrefs::DeleteAll();
    LaunchToThePrompt();
    c.answer(*this);
    Step();
    EXPECT_EQ(MenuManager::activeMenu, "") << "closing at once";
    EXPECT_EQ(StoredInt("alreadyRated").value_or(0), c.rated);
    Settle();
    EXPECT_FALSE(IsOpen("PopUpRate"));

    // The next five starts ask nothing; the sixth asks again unless answered.
    for (int start = 1; start <= 6; ++start) {
      // The store is not emptied here, so the answer given above carries through all six starts.
      NewRun();
      Launch();
      const bool asked = IsOpen("PopUpRate");
      EXPECT_EQ(asked, start == 6 && c.rated == 0) << "start " << start;
    }
  }
}

// "No thanks" ends the question for good, the close button only puts it off: a parent must
// see at once which is which.
TEST_F(RateTest, NoThanksLooksNothingLikeTheCloseButton) {
  LaunchToThePrompt();
  Transform* body = PopUp("PopUpRate").transform().Find("AnimationHolder/Body");
  ASSERT_NE(body, nullptr);
  Transform* close = body->Find("ButtonClose");
  GameObject* noThanks = Find("ButtonNoThanks");
  ASSERT_NE(close, nullptr);
  ASSERT_NE(noThanks, nullptr);
  const Image& closeLook = *close->gameObject().GetComponent<Image>();
  const Image& noThanksLook = *noThanks->GetComponent<Image>();
  ASSERT_TRUE(closeLook.sprite && noThanksLook.sprite);
  EXPECT_NE(noThanksLook.sprite->texture, closeLook.sprite->texture) << "its own picture";
  EXPECT_EQ(noThanksLook.sprite->name, "btn_no_thanks");
  const Rect r = dynamic_cast<RectTransform&>(noThanks->transform()).rect();
  const Vec2 size{r.width, r.height};
  EXPECT_GT(size.x, 2 * size.y) << "a wide pill with its words, not a round button";
  EXPECT_GE(size.y, 120) << "a fingertip";
}

TEST_F(RateTest, AnotherCloseWhileTheStarWaitsKeepsTheExitEntry) {
  const std::function<void()> closers[] = {[] { ASSERT_TRUE(Tap("ButtonNoThanks")); }, [] { sc::Input::PressBack(); }};
  for (const auto& close : closers) {
    NewRun();
    PlayerPrefs::DeleteAll();
    LaunchToThePrompt();
    ASSERT_TRUE(TapStar(4));
    Advance(0.25);
    close();
    Advance(1.5);
    EXPECT_FALSE(IsOpen("PopUpRate"));
    // The 1.75 s since the tap take in the star's delayed closing. Had it removed an entry again,
    // ExitGame would be missing; had the gate opened, its entry would be listed too.
    EXPECT_EQ(BackStack(), (std::vector<std::string>{"ExitGame"}));
  }
}

}  // namespace

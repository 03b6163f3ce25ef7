/*
 * Presses the back key on the home scene and checks what the back stack holds, what closes or
 * quits, and whether the key then rests. The stack is a static list of strings, read through
 * BackStack() or overwritten directly; an entry is a bare name, or a name and an argument joined
 * by "*", and the last entry is handled first. SetUp brings up a home scene with no pop-up open,
 * so "ExitGame" is the only entry at the start. Time is advanced by hand, so each press falls at a
 * known distance from the one before.
 */
#include "ShellFixture.h"
#include "platform/render/Camera.h"

using namespace sc;

namespace {

using sctest::ShellTest;

class BackKeyTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Both values must be stored before Enter, because the arrival reads them to decide whether a
    // pop-up appears; its entry would then lie above "ExitGame".
    PlayerPrefs::SetInt("alreadyRated", 1);
    PlayerPrefs::SetString("VremeIzlaska", DailyRewards::LeaveTimeText(today));
    Enter("HomeScene");
    Advance(1);
  }
  static bool Resting() { return FindObjectOfType()->bDisableEsc; }
  static EscapeButtonManager* FindObjectOfType() { return GameObject::FindObjectOfType<EscapeButtonManager>(); }
};

TEST_F(BackKeyTest, OnHomeWithoutPopUpsItQuits) {
  ASSERT_EQ(BackStack(), (std::vector<std::string>{"ExitGame"}));
  PressBack();
  EXPECT_TRUE(Application::IsQuitRequested());
  EXPECT_TRUE(BackStack().empty());

  // Had it not quit: the next press finds an empty stack and does nothing.
  Application::ResetForTests();
  // Outlasts the two-second rest of the first press, so the next one is really handled and does
  // nothing only because the stack is empty.
  Advance(2.1);
  PressBack();
  EXPECT_FALSE(Application::IsQuitRequested());
  EXPECT_FALSE(Resting()) << "a press on an empty stack leaves the key free";
}

TEST_F(BackKeyTest, ClosesOnlyTheTopPopUpThenRestsTwoSeconds) {
  Menus().ShowPopUpMenu(&PopUp("PopUpRate"));
  Settle();
  Menus().ShowPopUpMessage("A", "B");
  Settle();

  PressBack();
  EXPECT_TRUE(Resting());
  Settle();
  EXPECT_FALSE(IsOpen("PopUpMessage"));
  EXPECT_TRUE(IsOpen("PopUpRate"));
  EXPECT_EQ(BackStack(), (std::vector<std::string>{"ExitGame", "ClosePopUpMenuEsc*PopUpRate"}));

  PressBack();  // 0.6 s after the first: ignored
  Settle();
  EXPECT_TRUE(IsOpen("PopUpRate"));
  // Two settles of 0.6 s plus this second make 2.2 s. The ignored press must not restart the rest:
  // counted from it, only 1.6 s would have passed.
  Advance(1.0);
  PressBack();  // 2.2 s after
  Settle();
  EXPECT_FALSE(IsOpen("PopUpRate"));
  EXPECT_FALSE(Application::IsQuitRequested());
}

TEST_F(BackKeyTest, APopUpClosedByItsButtonTakesItsEntryAlong) {
  Menus().ShowPopUpMessage("A", "B");
  Settle();
  ASSERT_TRUE(Tap("ButtonOk"));
  Settle();
  PressBack();
  EXPECT_TRUE(Application::IsQuitRequested()) << "the entry below was the exit";
}

TEST_F(BackKeyTest, AnEmptyStackDoesNotHoldTheNextPress) {
  EscapeButtonManager::EscapeButonFunctionStack.clear();
  PressBack();
  EXPECT_FALSE(Resting());
  // No time passes between the two presses, so the quit is possible only if the first one started
  // no rest.
  EscapeButtonManager::AddEscapeButonFunction("ExitGame");
  PressBack();
  EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(BackKeyTest, AnOlderRestDoesNotCutANewerOneShort) {
  EscapeButtonManager::EscapeButonFunctionStack.clear();
  PressBack();  // rests nothing, but used to leave a 2 s timer behind
  Advance(1.0);
  Menus().ShowPopUpMessage("A", "B");
  Settle();
  PressBack();  // closes it
  Settle();
  Menus().ShowPopUpMenu(&PopUp("PopUpRate"));
  Advance(0.3);
  // Counted from the first press, the handled one came at 1.6 s and this one comes at 2.5 s. A
  // timer begun at 0 s would have freed the key at 2.0 s, and the rate pop-up would close here.
  PressBack();  // 0.9 s after the last handled press
  Settle();
  EXPECT_TRUE(IsOpen("PopUpRate"));
}

TEST_F(BackKeyTest, ASceneLoadEmptiesTheStackAndFreesTheKey) {
  Menus().ShowPopUpMessage("A", "B");
  Settle();
  PressBack();
  ASSERT_TRUE(Resting());
  SceneManager::LoadSceneImmediate("TransitionScene");  // forwards nowhere: no transition was asked for
  EXPECT_FALSE(Resting());
  EXPECT_TRUE(BackStack().empty());
  SceneManager::LoadSceneImmediate("HomeScene");
  EXPECT_EQ(BackStack(), (std::vector<std::string>{"ExitGame"}));
}

// Beside the home screen on its camera: what the back-key stack held when a message came.
class StackProbe : public Behaviour {
 public:
  // Empty means the message never came, which differs from a message that found an empty stack.
  std::optional<std::vector<std::string>> seen;
  void ExitGame() { seen = EscapeButtonManager::EscapeButonFunctionStack; }
  const MessageTable& Messages() const override {
    static const MessageTable t = MessageTable::For<StackProbe>().Handler("ExitGame", &StackProbe::ExitGame);
    return t;
  }
};

TEST_F(BackKeyTest, EntriesOfOtherNamesGoToTheMainCamera) {
  struct Case {
    std::string name, param;
    bool poppedBeforeTheMessage;
  };
  // Either way the message reaches the home screen's ExitGame and the entry goes; without an
  // argument it is popped before the message, with one after it.
  const Case cases[] = {{"ExitGame", "", true}, {"ExitGame", "now", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + "*" + c.param);
    Application::ResetForTests();
    auto& probe = Camera::main()->gameObject().AddComponent<StackProbe>();
    // "Below" must survive the press, which shows that exactly one entry is taken.
    EscapeButtonManager::EscapeButonFunctionStack = {"Below"};
    EscapeButtonManager::AddEscapeButonFunction(c.name, c.param);
    const std::string entry = c.param.empty() ? c.name : c.name + "*" + c.param;
    EXPECT_EQ(BackStack().back(), entry);
    PressBack();
    EXPECT_TRUE(Application::IsQuitRequested());
    ASSERT_TRUE(probe.seen.has_value()) << "the message reached the main camera";
    const std::vector<std::string> below{"Below"}, both{"Below", entry};
    EXPECT_EQ(*probe.seen, c.poppedBeforeTheMessage ? below : both);
    EXPECT_EQ(BackStack(), below);
    GameObject::Destroy(&probe);
    // Lets the rest run out, or the next case's press would be ignored.
    Advance(2.1);
  }
}

TEST_F(BackKeyTest, OnTheDailyRewardItCollects) {
  // Written after the quiet arrival, so the reward becomes due only now and the test decides when
  // it is shown.
  PlayerPrefs::SetString("VremeIzlaska", today.AddDays(-2).ToLocaleString());
  DailyRewards& daily = *Find("PopUps/DailyReward")->GetComponent<DailyRewards>();
  ASSERT_TRUE(daily.TestDailyRewards());
  daily.ShowDailyReward();
  Advance(1);
  ASSERT_EQ(BackStack().back(), "CloseDailyReward");
  PressBack();
  EXPECT_TRUE(daily.bCollected);
  EXPECT_EQ(BackStack().back(), "CloseDailyReward") << "until the coins are counted in";
  Advance(1.2);
  EXPECT_EQ(BackStack(), (std::vector<std::string>{"ExitGame"}));
  EXPECT_EQ(MenuManager::activeMenu, "");
  EXPECT_FALSE(Application::IsQuitRequested());
}

}  // namespace

// The grown-ups' gate on the real home screen, reached the way a child reaches it: the rate
// prompt of the sixth start and a star. The platform's address handler is replaced, so what
// would have left the game is recorded here instead.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <regex>
#include <set>
#include <utility>
#include <vector>

#include "ShellFixture.h"
#include "app/ParentalGate.h"
#include "audio/SoundManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"

using namespace sc;

namespace {

using sctest::kStorePage;

class ParentalGateTest : public sctest::ShellTest {
 public:
  void SetUp() override {
    ShellTest::SetUp();
    ListenForAddresses();
  }

  /// A new run with an empty store (the lock lives in memory, so it is gone too).
  void FreshRun() {
    NewRun();
    PlayerPrefs::DeleteAll();
    // Installed again after the new run, which also empties the record, so a case sees only its
    // own addresses.
    ListenForAddresses();
  }
  void ListenForAddresses() {
    opened.clear();
    Application::SetUrlOpenerForTests([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }

  /// The sixth start, a star on the prompt: the prompt closes and the gate springs open.
  void LaunchToTheGate(int star = 5) {
    // Five earlier starts make this launch the sixth. The prompt also needs "alreadyRated" to be
    // absent, so call this only on a store without an answer.
    PlayerPrefs::SetInt("appStartedNumber", 5);
    PlayerPrefs::Save();
    Launch();
    ASSERT_TRUE(IsOpen("PopUpRate"));
    ASSERT_TRUE(Tap("StarBG" + std::to_string(star)));
    EXPECT_FALSE(IsOpen("ParentalGate")) << "the prompt closes first, as it always did";
    // Enough for the prompt to close and the gate to become the active menu, though its opening
    // still has to settle before keys can be tapped. The ASSERTs here end only this helper, not
    // the test that called it.
    Advance(0.55);
    EXPECT_EQ(MenuManager::activeMenu, "ParentalGate");
    Settle();
    ASSERT_TRUE(IsOpen("ParentalGate"));
    ASSERT_FALSE(IsOpen("PopUpRate"));
  }
  /// The next address the game asks for, while the scene stays.
  void AskAgain() {
    ParentalGate::OpenURL(kStorePage);
    Settle();
    ASSERT_TRUE(IsOpen("ParentalGate"));
  }

  static ParentalGate& Gate() { return *PopUp("ParentalGate").GetComponent<ParentalGate>(); }
  static Transform* GatePart(const std::string& path) {
    return PopUp("ParentalGate").transform().Find("AnimationHolder/Body/ContentHolder/" + path);
  }
  static std::string Shown(const std::string& label) {
    Transform* t = GatePart(label);
    return t ? t->gameObject().GetComponent<Text>()->text : "<no " + label + ">";
  }
  /// The two numbers as the gate shows them (its style tags left out).
  static std::pair<int, int> Question() {
    const std::string text = std::regex_replace(Shown("AskView/Question"), std::regex("<[^>]*>"), "");
    int a = 0, b = 0;
    if (std::sscanf(text.c_str(), "%d \xC3\x97 %d = ?", &a, &b) != 2) ADD_FAILURE() << "no question in \"" << text << "\"";
    return {a, b};
  }
  static int RightAnswer() {
    const auto [a, b] = Question();
    return a * b;
  }
  static bool TapKey(const std::string& key) { return Tap("Pad/Key" + key); }
  void Type(const std::string& digits) {
    for (char d : digits) ASSERT_TRUE(TapKey(std::string(1, d))) << "key " << d;
  }
  void Type(int number) { Type(std::to_string(number)); }
  void Answer(int number) {
    Type(number);
    ASSERT_TRUE(TapKey("Ok"));
    Advance(ParentalGate::kShakeSeconds);  // a wrong one shakes first
    Settle();
  }

  void Back() { PressBack(); }

  std::vector<std::string> opened;
};

TEST_F(ParentalGateTest, OnlyTheRightAnswerLetsTheStorePageOpen) {
  struct Case {
    const char* name;
    std::function<void(ParentalGateTest&)> act;
    bool opens;
    bool closes;
  };
  const Case cases[] = {
      {"the right answer", [](ParentalGateTest& t) { t.Answer(RightAnswer()); }, true, true},
      {"one more than right", [](ParentalGateTest& t) { t.Answer(RightAnswer() + 1); }, false, true},
      {"the first number alone", [](ParentalGateTest& t) { t.Answer(Question().first); }, false, true},
      {"a wrong try rubbed out, then the right one",
       [](ParentalGateTest& t) {
         t.Type(RightAnswer() + 3);
         ASSERT_TRUE(TapKey("Clear"));
         EXPECT_EQ(Shown("AskView/AnswerSlot/Answer"), "");
         t.Answer(RightAnswer());
       },
       true, true},
      {"more digits than an answer has",
       [](ParentalGateTest& t) {
         const int right = RightAnswer();
         t.Type(right < 10 ? "0" + std::to_string(right) : std::to_string(right));
         t.Answer(7);  // a third digit is not taken
       },
       true, true},
      {"OK with nothing typed", [](ParentalGateTest&) { ASSERT_TRUE(TapKey("Ok")); }, false, false},
      {"the close button", [](ParentalGateTest&) { ASSERT_TRUE(Tap("ParentalGate/AnimationHolder/Body/ButtonClose")); },
       false, true},
      {"the back key", [](ParentalGateTest& t) { t.Back(); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshRun();
    LaunchToTheGate();
    EXPECT_EQ(StoredInt("alreadyRated").value_or(0), 0) << "a child's star is not the grown-up's answer";
    EXPECT_EQ(BackStack(), (std::vector<std::string>{"ExitGame", "ClosePopUpMenuEsc*ParentalGate"}));
    EXPECT_TRUE(opened.empty()) << "nothing leaves before the gate is passed";
    c.act(*this);
    Settle();
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{kStorePage} : std::vector<std::string>{});
    EXPECT_EQ(IsOpen("ParentalGate"), !c.closes);
    if (c.closes) {
      EXPECT_EQ(BackStack(), (std::vector<std::string>{"ExitGame"}));
    }
    Advance(3);
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << "and nothing later either";
    EXPECT_EQ(StoredInt("alreadyRated").value_or(0), c.opens ? 1 : 0) << "answered only when the page opened";
  }
}

// Only a grown-up past the gate answers the prompt; whatever else ends the gate leaves the
// prompt to come back six starts later.
TEST_F(ParentalGateTest, ThePromptComesBackUnlessTheGateWasPassed) {
  struct Case {
    const char* name;
    std::function<void(ParentalGateTest&)> act;
    bool answered;
  };
  const Case cases[] = {
      {"the right answer", [](ParentalGateTest& t) { t.Answer(RightAnswer()); }, true},
      {"a wrong answer", [](ParentalGateTest& t) { t.Answer(RightAnswer() + 1); }, false},
      {"the close button", [](ParentalGateTest&) { ASSERT_TRUE(Tap("ParentalGate/AnimationHolder/Body/ButtonClose")); },
       false},
      {"the back key", [](ParentalGateTest& t) { t.Back(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshRun();
    LaunchToTheGate();
    c.act(*this);
    Settle();
    EXPECT_FALSE(IsOpen("ParentalGate"));
    EXPECT_EQ(StoredInt("alreadyRated").value_or(0), c.answered ? 1 : 0);
    EXPECT_EQ(StoredInt("appStartedNumber").value_or(0), 0) << "the counter starts again, as after any showing";
    for (int start = 1; start <= 6; ++start) {
      NewRun();
      ListenForAddresses();
      Launch();
      EXPECT_EQ(IsOpen("PopUpRate"), start == 6 && !c.answered) << "start " << start;
    }
  }
}

// A wrong answer is said, not just a closed box: the pad shakes its head with a soft "no",
// then the gate closes; the keys take nothing while it shakes.
TEST_F(ParentalGateTest, AWrongAnswerShakesThePadWithASoftNoBeforeItCloses) {
  LaunchToTheGate();
  Transform& pad = *GatePart("AskView/Pad");
  const float home = static_cast<RectTransform&>(pad).anchoredPosition().x;
  Type(RightAnswer() + 1);
  ASSERT_TRUE(TapKey("Ok"));
  ASSERT_TRUE(SoundManager::Instance());
  EXPECT_TRUE(SoundManager::Instance()->GateNo->isPlaying()) << "the soft no, at once";
  float farthest = 0;
  for (double t = 0; t < ParentalGate::kShakeSeconds - 0.05; t += kStep) {
    Step();
    farthest = std::max(farthest, std::fabs(static_cast<RectTransform&>(pad).anchoredPosition().x - home));
    EXPECT_EQ(MenuManager::activeMenu, "ParentalGate") << "closed before the shake ended, at " << t << " s";
  }
  EXPECT_GT(farthest, 15) << "the pad did not shake";
  const std::string shown = Gate().typed();
  Gate().KeyDigit(3);
  EXPECT_EQ(Gate().typed(), shown) << "a key taken while it shook";
  Advance(0.1);
  Settle();
  EXPECT_FALSE(IsOpen("ParentalGate"));
  EXPECT_NEAR(static_cast<RectTransform&>(pad).anchoredPosition().x, home, 1e-3f) << "the pad is back in its place";
  EXPECT_TRUE(opened.empty());

  // Closed by the back key while it shakes: one close, the pad in its place.
  FreshRun();
  LaunchToTheGate();
  Transform& againPad = *GatePart("AskView/Pad");
  Type(RightAnswer() + 1);
  ASSERT_TRUE(TapKey("Ok"));
  Advance(0.2);
  PressBack();
  Advance(ParentalGate::kShakeSeconds);
  Settle();
  EXPECT_FALSE(IsOpen("ParentalGate"));
  EXPECT_EQ(BackStack(), (std::vector<std::string>{"ExitGame"})) << "closed twice";
  EXPECT_NEAR(static_cast<RectTransform&>(againPad).anchoredPosition().x, home, 1e-3f);
}

TEST_F(ParentalGateTest, ThreeWrongAnswersInARowShutItForAMinute) {
  LaunchToTheGate();
  for (int wrong = 1; wrong <= 3; ++wrong) {
    // A wrong answer closes the gate, so the second and third tries each need a new request; the
    // first uses the gate from the launch.
    if (wrong > 1) AskAgain();
    Answer(RightAnswer() + 1);
    EXPECT_FALSE(IsOpen("ParentalGate")) << "wrong answer " << wrong;
  }
  Advance(30);
  AskAgain();
  EXPECT_FALSE(GatePart("AskView")->gameObject().activeSelf()) << "no question while locked";
  EXPECT_TRUE(GatePart("LockedView")->gameObject().activeSelf());
  // The lock began with the third answer. Two settles of 0.6 s and the 30 s leave about 28.8 of
  // the 60 seconds.
  EXPECT_NEAR(ParentalGate::LockSecondsLeft(), 29, 1);
  char clock[8];
  std::snprintf(clock, sizeof clock, "0:%02d", ParentalGate::LockSecondsLeft());
  EXPECT_NE(Shown("LockedView/Wait").find(clock), std::string::npos) << Shown("LockedView/Wait");
  EXPECT_FALSE(TapKey("1")) << "no pad to answer on";
  EXPECT_FALSE(TapKey("Ok"));
  // The pad cannot be tapped now, so the handlers are called directly. If they worked, OK would
  // judge the 4 as an answer and close the gate.
  Gate().KeyDigit(4);
  Gate().KeyOk();
  EXPECT_TRUE(IsOpen("ParentalGate")) << "the keys' handlers are shut as well";
  // Brings the time since the lock to about 59.2 s, just short of the minute; the 2.5 s further
  // down carry it past the end.
  Advance(28);
  EXPECT_TRUE(ParentalGate::IsLocked()) << "still the same minute";
  EXPECT_TRUE(GatePart("LockedView")->gameObject().activeSelf());

  // The minute ends while the gate shows its lock: a question comes, and it is answerable.
  Advance(2.5);
  EXPECT_FALSE(ParentalGate::IsLocked());
  EXPECT_TRUE(GatePart("AskView")->gameObject().activeSelf());
  EXPECT_GE(Question().first, ParentalGate::kSmallest);
  // This also shows that the 4 pressed under the lock was not kept, as it would stand in front of
  // these digits and spoil the answer.
  Answer(RightAnswer());
  EXPECT_EQ(opened, std::vector<std::string>{kStorePage});
}

TEST_F(ParentalGateTest, OnlyWrongAnswersInARowCountTowardsTheLock) {
  // Closing is no answer, and a right answer starts the count again.
  LaunchToTheGate();
  const std::function<void()> steps[] = {
      [&] { Answer(RightAnswer() + 1); },
      [&] { ASSERT_TRUE(Tap("ParentalGate/AnimationHolder/Body/ButtonClose")); },
      [&] { PressBack(); },
      [&] { Answer(RightAnswer() + 1); },
      [&] { Answer(RightAnswer()); },
      [&] { Answer(RightAnswer() + 1); },
      [&] { Answer(RightAnswer() + 1); },
  };
  // The count of wrong answers runs 1, 1, 1, 2, 0, 1, 2 and never reaches three. Were the two
  // closings counted, the third step would lock the gate; were the right answer not to reset the
  // count, the sixth would.
  for (const auto& step : steps) {
    step();
    Advance(2.1);  // the back key rests between presses
    // Leaves a gate open for the next step, and after the last one for the checks on its view.
    AskAgain();
  }
  EXPECT_FALSE(ParentalGate::IsLocked());
  EXPECT_TRUE(GatePart("AskView")->gameObject().activeSelf());
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ParentalGateTest, EveryOpeningAsksANewQuestionThatTheSeedRepeats) {
  auto questions = [this](uint32_t seed) {
    FreshRun();
    // Seeded after the new run and before the launch, so everything drawn from the launch onwards
    // repeats with the seed.
    Random::InitState(seed);
    LaunchToTheGate();
    std::vector<std::pair<int, int>> seen{Question()};
    // Closing is not an answer, so the gate can be reopened 24 times without locking; with the
    // question from the launch that makes 25.
    for (int i = 0; i < 24; ++i) {
      EXPECT_TRUE(Tap("ParentalGate/AnimationHolder/Body/ButtonClose"));
      Settle();
      AskAgain();
      seen.push_back(Question());
    }
    return seen;
  };
  const auto first = questions(7);
  std::set<std::pair<int, int>> distinct;
  for (size_t i = 0; i < first.size(); ++i) {
    const auto [a, b] = first[i];
    EXPECT_GE(a, ParentalGate::kSmallest);
    EXPECT_LE(a, ParentalGate::kLargest);
    EXPECT_GE(b, ParentalGate::kSmallest);
    EXPECT_LE(b, ParentalGate::kLargest);
    if (i > 0) {
      // Only neighbours must differ. A pair may return later, which is why the distinct ones are
      // counted separately.
      EXPECT_NE(first[i], first[i - 1]) << "opening " << i << " asked the same again";
    }
    distinct.insert(first[i]);
  }
  EXPECT_GT(distinct.size(), 12u) << "drawn at random, not from a short list";
  EXPECT_EQ(questions(7), first) << "--seed replays the same questions";
  // Compares all 25 questions in order, so a few chance matches between the two seeds do no harm.
  EXPECT_NE(questions(8), first);
}

}  // namespace

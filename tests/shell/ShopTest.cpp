#include "ShellFixture.h"
#include "audio/SoundManager.h"
#include "platform/render/Camera.h"
#include "platform/services/RewardedVideoProvider.h"
#include "platform/ui/Text.h"
#include "rewards/BuiltInVideoProvider.h"
#include "rewards/Shop.h"
#include "scenes/PopUpBuilder.h"
#include "scenes/SceneKit.h"

using namespace sc;

namespace {

using sctest::ShellTest;

/// Stands in for the making scene's controller: counts the unlock messages.
class VideoReceiver : public Behaviour {
 public:
  static inline int received = 0;
  void EndWatchingVideo() { ++received; }
  const MessageTable& Messages() const override {
    static const MessageTable t = MessageTable::For<VideoReceiver>().Handler("EndWatchingVideo", &VideoReceiver::EndWatchingVideo);
    return t;
  }
};

// A scene of that name with a receiving main camera and the message pop-up, as the game
// scenes have them.
void RegisterStandIn(const std::string& name) {
  SceneManager::RegisterScene(name, [](Scene&) {
    auto& cam = kit::MainCamera();
    cam.gameObject().AddComponent<VideoReceiver>();
    auto& canvas = kit::MakeCanvas("Canvas", cam).gameObject();
    popup::AddMenusWithMessage(canvas);
    kit::InputBlocker(canvas);
  });
}

class ShopTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    VideoReceiver::received = 0;
    RegisterStandIn("Gameplay");
    RegisterStandIn("Gameplay2");
    PlayerPrefs::SetInt("alreadyRated", 1);
    PlayerPrefs::SetString("VremeIzlaska", today.ToLocaleString());
  }
  void TearDown() override {
    ShellTest::TearDown();
    EngineConfig::Current().videoUnavailable = false;
  }
  void EnterAndSettle(const std::string& scene) {
    Enter(scene);
    Advance(1);
  }
  static GameObject* VideoScreen() {
    auto* p = dynamic_cast<BuiltInVideoProvider*>(RewardedVideoProvider::Current());
    return p ? p->screen.get() : nullptr;
  }
  static std::string MessageText(const char* part) {
    const std::string path = std::string("AnimationHolder/Body/") + part;
    return PopUp("PopUpMessage").transform().Find(path)->gameObject().GetComponent<Text>()->text;
  }
};

TEST_F(ShopTest, OnlyTheMakingSceneIsToldOfAWatchedVideo) {
  struct Case {
    const char* scene;
    int told;
  };
  const Case cases[] = {{"Gameplay", 1}, {"Gameplay2", 0}, {"HomeScene", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    NewRun();
    VideoReceiver::received = 0;
    EnterAndSettle(c.scene);
    SoundManager& sound = *SoundManager::Instance();
    sound.Coins->Play();
    Advance(0.1);
    LogCapture log;
    Shop::Instance->FinishWatchingVideo();
    EXPECT_EQ(VideoReceiver::received, c.told);
    EXPECT_FALSE(log.Contains("EndWatchingVideo")) << "no missing-receiver error: " << log.text();
    EXPECT_TRUE(sound.Coins->isPlaying()) << "the coin sound, from its start";
  }
}

TEST_F(ShopTest, WithTheSoundOffTheCoinSoundStopsAndStaysSilent) {
  PlayerPrefs::SetInt("SoundOn", 0);
  EnterAndSettle("Gameplay");
  SoundManager& sound = *SoundManager::Instance();
  sound.Coins->Play();  // heard before the sound went off
  Shop::Instance->FinishWatchingVideo();
  EXPECT_FALSE(sound.Coins->isPlaying());
  EXPECT_EQ(VideoReceiver::received, 1);
}

TEST_F(ShopTest, AVideoWatchedToTheEndUnlocksOnce) {
  EnterAndSettle("Gameplay");
  Shop::Instance->WatchVideo();
  ASSERT_NE(VideoScreen(), nullptr);
  EXPECT_TRUE(VideoScreen()->activeInHierarchy());
  Advance(1);
  Shop::Instance->WatchVideo();  // a second ask while it plays
  Advance(3.5);
  EXPECT_EQ(VideoReceiver::received, 0);
  Advance(1.0);
  EXPECT_EQ(VideoReceiver::received, 1);
  EXPECT_FALSE(VideoScreen()->activeInHierarchy());
  Advance(6);
  EXPECT_EQ(VideoReceiver::received, 1);
  EXPECT_FALSE(IsOpen("PopUpMessage"));
}

TEST_F(ShopTest, AnAnswerFromElsewhereEndsTheVideoOnScreen) {
  EnterAndSettle("Gameplay");
  Shop::Instance->WatchVideo();
  Advance(1);
  Shop::Instance->FinishWatchingVideo();
  EXPECT_FALSE(VideoScreen()->activeInHierarchy());
  Advance(8);
  EXPECT_EQ(VideoReceiver::received, 1) << "the video does not answer a second time";
}

TEST_F(ShopTest, AVideoClosedEarlyOrLeftBehindGivesNothing) {
  struct Case {
    const char* name;
    std::function<void()> interrupt;
  };
  const Case cases[] = {
      {"closed by its button", [] { ASSERT_TRUE(Tap("ButtonCloseVideo")); }},
      {"the scene changed", [] { SceneManager::LoadScene("Gameplay2"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    VideoReceiver::received = 0;
    EnterAndSettle("Gameplay");
    Shop::Instance->WatchVideo();
    Advance(2);
    c.interrupt();
    Step();
    EXPECT_FALSE(VideoScreen()->activeInHierarchy());
    Advance(8);
    EXPECT_EQ(VideoReceiver::received, 0);
    EXPECT_FALSE(IsOpen("PopUpMessage")) << "no failure either";
  }
}

TEST_F(ShopTest, NoVideoToShowOpensTheDialog) {
  EngineConfig::Current().videoUnavailable = true;  // --video=unavailable
  EnterAndSettle("Gameplay");
  Shop::Instance->WatchVideo();
  EXPECT_FALSE(IsOpen("PopUpMessage")) << "the answer comes after the request, not inside it";
  Step(2);
  EXPECT_FALSE(VideoScreen()->activeInHierarchy());
  EXPECT_TRUE(IsOpen("PopUpMessage"));
  EXPECT_EQ(MessageText("HeaderHolder/TextHeader"), "Video not available");
  EXPECT_EQ(MessageText("ContentHolder/TextBG/TextMessage"),
            "Video is not available at this moment. Thank you for understanding.");
  EXPECT_EQ(VideoReceiver::received, 0);
}

}  // namespace

// The child's candies on the real home screen: pictures kept through the album (the same save
// the making scene uses), the shelf that shows them, the big view and what the album does with
// too many or damaged pictures.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "app/CandyAlbum.h"
#include "app/CandyShelf.h"
#include "platform/render/PngFile.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

using namespace sc;
namespace fs = std::filesystem;

namespace {

// A candy picture of one colour, so each is known by its colour.
Color32 Shade(int n) { return {static_cast<uint8_t>(20 * n), static_cast<uint8_t>(250 - 15 * n), 128, 255}; }

class CandyShelfTest : public sctest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    CandyAlbum::ResetForTests();
    if (const char* p = std::getenv("XDG_PICTURES_DIR")) savedPictures = p;
    unsetenv("XDG_PICTURES_DIR");
  }
  void TearDown() override {
    CandyAlbum::ResetForTests();
    if (savedPictures.empty()) unsetenv("XDG_PICTURES_DIR");
    else setenv("XDG_PICTURES_DIR", savedPictures.c_str(), 1);
    ShellTest::TearDown();
  }

  /// A candy finished at that minute of the test's day, kept by the album.
  void KeepCandy(int n, int minute, int second = 0) {
    SetToday({2031, 5, 14, 10, minute, second});
    CandyAlbum::Keep(30, 40, std::vector<Color32>(30 * 40, Shade(n)));
  }
  /// The home screen with the album's reading done and shown, and the first day's gift
  /// collected so nothing lies over the shelf.
  void LaunchHome() {
    Launch();
    if (MenuManager::activeMenu == "DailyReward") {
      ASSERT_TRUE(Tap("ButtonCollect"));
      Advance(2.5);
      ASSERT_EQ(MenuManager::activeMenu, "");
    }
    SettleShelf();
  }
  void SettleShelf() {
    CandyAlbum::WaitForWork();
    Step(2);
    CandyAlbum::WaitForWork();
    Step(2);
  }
  static std::string Folder() { return CandyAlbum::Folder(); }
  static std::vector<std::string> Files() {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Folder(), ec)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  static CandyShelf& Shelf() { return *Find("Canvas/CandyShelf")->GetComponent<CandyShelf>(); }
  /// The colours of the thumbnails on the shelf, left to right.
  static std::vector<Color32> OnTheShelf() {
    std::vector<Color32> out;
    for (const auto& slot : Shelf().slots) {
      if (!slot->activeInHierarchy()) break;
      const auto& tex = slot->transform().Find("Picture")->gameObject().GetComponent<RawImage>()->texture;
      out.push_back(tex ? tex->GetPixel32(tex->width() / 2, tex->height() / 2) : Color32{});
    }
    return out;
  }
  static int Count(const LogCapture& log, const std::string& what) {
    int n = 0;
    for (size_t at = log.text().find(what); at != std::string::npos; at = log.text().find(what, at + 1)) ++n;
    return n;
  }

  std::string savedPictures;
};

TEST_F(CandyShelfTest, TheShelfShowsTheLastCandiesNewestFirstAndTheAlbumKeepsTwelve) {
  // Fourteen candies, the last two within one second: the album keeps the newest twelve.
  for (int n = 1; n <= 13; ++n) KeepCandy(n, n);
  KeepCandy(14, 13);
  CandyAlbum::WaitForWork();
  const std::vector<std::string> files = Files();
  ASSERT_EQ(files.size(), CandyAlbum::kMaxKept);
  EXPECT_EQ(files.front(), "candy-20310514-100300.png") << "the two oldest are deleted";
  EXPECT_EQ(files.back(), "candy-20310514-101300.png");
  EXPECT_TRUE(std::count(files.begin(), files.end(), "candy-20310514-101300-2.png")) << "two in one second";
  EXPECT_EQ(CandyAlbum::savedCount(), 14);

  LaunchHome();
  std::vector<Color32> want;
  for (int n = 14; n >= 3; --n) want.push_back(Shade(n));
  EXPECT_EQ(OnTheShelf(), want) << "newest first";
  EXPECT_TRUE(Find("Canvas/CandyShelf/Shelf"));
}

TEST_F(CandyShelfTest, ANewCandyJoinsTheShelfAtTheLeftWhileItIsShown) {
  LaunchHome();
  EXPECT_FALSE(Find("Canvas/CandyShelf/Shelf")) << "an empty shelf stays out of the way";
  KeepCandy(1, 1);
  SettleShelf();
  EXPECT_EQ(OnTheShelf(), (std::vector<Color32>{Shade(1)}));
  KeepCandy(2, 2);
  SettleShelf();
  EXPECT_EQ(OnTheShelf(), (std::vector<Color32>{Shade(2), Shade(1)}));
}

TEST_F(CandyShelfTest, ADamagedOrMissingPictureIsLeftOutWithOneLogLine) {
  for (int n = 1; n <= 3; ++n) KeepCandy(n, n);
  CandyAlbum::WaitForWork();
  {
    std::ofstream bad(Folder() + "/candy-20310514-100230.png");
    bad << "not a picture";
  }
  std::ofstream(Folder() + "/candy-20310514-100400.png").close();  // empty: a save cut short long ago
  std::ofstream(Folder() + "/notes.txt") << "not the album's";

  LogCapture log;
  LaunchHome();
  EXPECT_EQ(OnTheShelf(), (std::vector<Color32>{Shade(3), Shade(2), Shade(1)}));
  EXPECT_EQ(Count(log, "candies: skipping"), 2) << log.text();
  EXPECT_EQ(Count(log, "candy-20310514-100230.png"), 1);

  // Back home later in the run: the same pictures are not reported again.
  Shelf().Refresh();
  SettleShelf();
  EXPECT_EQ(OnTheShelf().size(), 3u);
  EXPECT_EQ(Count(log, "candies: skipping"), 2);

  // A picture that goes while it is on the shelf: its tap opens nothing and it leaves the shelf.
  fs::remove(Folder() + "/candy-20310514-100300.png");
  ASSERT_TRUE(Tap("CandyShelf/Shelf/View/Candies/Candy1"));
  Settle();
  EXPECT_FALSE(IsOpen("CandyView"));
  SettleShelf();
  EXPECT_EQ(OnTheShelf(), (std::vector<Color32>{Shade(2), Shade(1)}));
  EXPECT_EQ(Count(log, "candies: skipping"), 3);
}

TEST_F(CandyShelfTest, ATapShowsTheCandyBigAndTheBackKeyOrTheCloseButtonPutsItAway) {
  KeepCandy(1, 1);
  KeepCandy(2, 2);
  LaunchHome();
  const std::function<void()> closers[] = {
      [this] { PressBack(); },
      [] { ASSERT_TRUE(Tap("CandyView/AnimationHolder/Body/ButtonClose")); },
  };
  for (const auto& close : closers) {
    ASSERT_TRUE(Tap("CandyShelf/Shelf/View/Candies/Candy2"));
    Settle();
    ASSERT_TRUE(IsOpen("CandyView"));
    EXPECT_EQ(BackStack(), (std::vector<std::string>{"ExitGame", "ClosePopUpMenuEsc*CandyView"}));
    const auto& big = PopUp("CandyView").transform().Find("AnimationHolder/Body/ContentHolder/Picture")->gameObject();
    const auto& picture = big.GetComponent<RawImage>()->texture;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 30) << "the picture itself, not its thumbnail";
    EXPECT_EQ(picture->GetPixel32(15, 20), Shade(1)) << "the second from the left is the older one";
    close();
    Settle();
    EXPECT_FALSE(IsOpen("CandyView"));
    EXPECT_EQ(BackStack(), (std::vector<std::string>{"ExitGame"}));
    EXPECT_TRUE(Application::IsQuitRequested() == false) << "the back key closed the picture, not the game";
    Advance(2.1);
  }
}

TEST_F(CandyShelfTest, APictureIsCopiedToThePicturesFolderWhenThereIsOne) {
  sctest::TempDir pictures;
  setenv("XDG_PICTURES_DIR", pictures.path().c_str(), 1);
  KeepCandy(1, 1);
  setenv("XDG_PICTURES_DIR", (pictures.path() + "/not-there").c_str(), 1);
  KeepCandy(2, 2);
  CandyAlbum::WaitForWork();
  const fs::path copy = fs::path(pictures.path()) / "Sugarcloud" / "candy-20310514-100100.png";
  ASSERT_TRUE(fs::exists(copy));
  EXPECT_EQ(fs::file_size(copy), fs::file_size(Folder() + "/candy-20310514-100100.png"));
  std::string error;
  auto read = PngFile::Read(copy.string(), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->GetPixel32(3, 3), Shade(1));
  EXPECT_FALSE(fs::exists(pictures.path() + "/not-there")) << "a folder that isn't there is not made";
  EXPECT_EQ(Files().size(), 2u);
}

// Where the shelf sits on every screen shape from a 9 : 20 phone to a 20 : 9 one: on the
// screen, clear of Play (as big as its pulse makes it) and the sound button, its candies and
// the big view's close a fingertip or more; the big view and the gate fit on the screen too.
TEST_F(CandyShelfTest, TheShelfFitsEveryScreenShape) {
  struct Box {
    Vec2 lo, hi;
    bool Overlaps(const Box& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
    bool Inside(Vec2 w) const { return lo.x >= -0.5f && lo.y >= -0.5f && hi.x <= w.x + 0.5f && hi.y <= w.y + 0.5f; }
  };
  auto onScreen = [](const std::string& path, float grow = 1) {
    auto& rt = static_cast<RectTransform&>(Find(path)->transform());
    Vec3 c[4];
    rt.GetWorldCorners(c);
    Box b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const Vec3& w : c) {
      const Vec2 s = Camera::main()->WorldToScreenPoint(w).xy();
      b.lo = {std::min(b.lo.x, s.x), std::min(b.lo.y, s.y)};
      b.hi = {std::max(b.hi.x, s.x), std::max(b.hi.y, s.y)};
    }
    const Vec2 mid = (b.lo + b.hi) * 0.5f, half = (b.hi - b.lo) * 0.5f * grow;
    return Box{mid - half, mid + half};
  };
  auto uiSize = [](const std::string& path) { return static_cast<RectTransform&>(Find(path)->transform()).rect(); };

  for (const auto& [w, h] : {std::pair{768, 1024}, std::pair{1080, 1920}, std::pair{1080, 2400}, std::pair{720, 1600},
                            std::pair{1920, 1080}, std::pair{2048, 1536}, std::pair{1024, 768}, std::pair{2400, 1080}, std::pair{2048, 2048}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    NewRun();
    CandyAlbum::ResetForTests();
    fs::remove_all(Folder());
    Screen::SetSize(w, h);
    for (int n = 1; n <= 12; ++n) KeepCandy(n, n);
    LaunchHome();
    const Vec2 screen{static_cast<float>(w), static_cast<float>(h)};
    // Every few launches the rate prompt greets the child: on the screen too, then put away.
    if (IsOpen("PopUpRate")) {
      for (const char* part : {"Body", "Body/ButtonClose"})
        EXPECT_TRUE(onScreen(std::string("PopUpRate/AnimationHolder/") + part).Inside(screen)) << part;
      PressBack();
      Settle();
      Advance(2.1);
    }
    const Box view = onScreen("CandyShelf/Shelf/View");
    const Box board = onScreen("CandyShelf/Shelf/Board");
    EXPECT_TRUE(view.Inside(screen));
    EXPECT_TRUE(board.Inside(screen));
    for (const char* other : {"ButtonPlay", "ButtonSound"}) {
      const Box b = onScreen(other, std::string(other) == "ButtonPlay" ? 1.08f : 1.0f);
      EXPECT_FALSE(view.Overlaps(b)) << other;
      EXPECT_FALSE(board.Overlaps(b)) << other;
    }
    const Rect slot = uiSize("CandyShelf/Shelf/View/Candies/Candy1");
    EXPECT_GE(std::min(slot.width, slot.height), 120);
    EXPECT_EQ(Shelf().shown().size(), 12u);

    ASSERT_TRUE(Tap("CandyShelf/Shelf/View/Candies/Candy1"));
    Settle();
    ASSERT_TRUE(IsOpen("CandyView"));
    for (const char* part : {"Body", "Body/HeaderHolder", "Body/ButtonClose"})
      EXPECT_TRUE(onScreen(std::string("CandyView/AnimationHolder/") + part).Inside(screen)) << part;
    EXPECT_GE(uiSize("CandyView/AnimationHolder/Body/ButtonClose").width, 120);
    PressBack();
    Settle();
    Advance(2.1);

    ParentalGate::OpenURL(sctest::kStorePage);
    Settle();
    ASSERT_TRUE(IsOpen("ParentalGate"));
    for (const char* part : {"Body", "Body/HeaderHolder", "Body/ButtonClose"})
      EXPECT_TRUE(onScreen(std::string("ParentalGate/AnimationHolder/") + part).Inside(screen)) << part;
    for (const char* key : {"Key0", "Key5", "KeyClear", "KeyOk"}) {
      const Rect r = uiSize(std::string("Pad/") + key);
      EXPECT_GE(std::min(r.width, r.height), 120) << key;
      EXPECT_TRUE(onScreen(std::string("Pad/") + key).Inside(screen)) << key;
    }
  }
}

}  // namespace

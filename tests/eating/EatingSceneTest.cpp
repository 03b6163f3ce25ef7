#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/BlockClicks.h"
#include "eating/EatingFixture.h"
#include "platform/render/Material.h"
#include "platform/render/Resources.h"

using namespace sc;

namespace {

using sctest::EatingSceneTest;

constexpr float kHole = 0.1f, kRim = 0.5f, kWhite = 1.0f;

// --- the mask ------------------------------------------------------------------------------

// Landscape: as many cells to the world unit as the screen held upright (a bite is as big).
TEST_F(EatingSceneTest, MaskIs400CellsWideAndAsHighAsTheScreenGives) {
  struct Case {
    int w, h, cells, across;
    float scale;
  } cases[] = {{1080, 1920, 711, 400, 400.0f / 1080},
               {1080, 2400, 888, 400, 400.0f / 1080},
               {720, 1280, 711, 400, 400.0f / 720},
               {1920, 1080, 711, 1264, 400.0f / 607.5f},
               {2048, 2048, 400, 400, 400.0f / 2048}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Engine::Reset();
    ResetGameStatics();
    Screen::SetSize(c.w, c.h);
    auto capture = FullCapture();
    EnterWith(capture);
    GamepalyEatCotton& e = E();
    EXPECT_EQ(e.texCopy->width(), c.across);
    EXPECT_EQ(e.texCopy->height(), c.cells);
    EXPECT_EQ(e.texCopy->format(), TextureFormat::Alpha8);
    EXPECT_FLOAT_EQ(e.screenScale, c.scale);
    EXPECT_EQ(e.activePixelsCount, c.across * c.cells);
    EXPECT_EQ(CountBelow(255), 0);
    EXPECT_EQ(e.cottonImage->texture, capture);
    ASSERT_TRUE(e.cottonImage->material);
    EXPECT_EQ(e.cottonImage->material->GetTexture("_AlphaTex"), e.texCopy);
  }
}

TEST_F(EatingSceneTest, AlphaScaleTakesEachCellsLowerLeftPixelWithoutAveraging) {
  EnterWith(FullCapture());
  // 10 × 4 pixels into 4 × 2 cells: steps of 2.5 across and 2 up; alpha = 5 × pixel index.
  Texture2D tex(10, 4);
  // The largest value is 5 × 39 = 195, so every pixel has its own alpha and none overflows a byte.
  // Each expected value therefore names exactly one source pixel.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 10; ++x) tex.SetPixel(x, y, Color::FromBytes(255, 255, 255, 5 * (y * 10 + x)));
  GamepalyEatCotton& e = E();
  e.AlphaScale(&tex, 4, 2);
  // Columns start at 0, 2.5, 5 and 7.5, cut down to 0, 2, 5 and 7; rows are 0 and 2. The top row
  // thus reads pixels 20, 22, 25 and 27, which gives 100, 110, 125 and 135. An average over the
  // skipped pixels would give other numbers.
  const std::vector<uint8_t> expected = {0, 10, 25, 35, 100, 110, 125, 135};
  EXPECT_EQ(std::vector<uint8_t>(e.pixelBuffer.begin(), e.pixelBuffer.begin() + 8), expected);
  EXPECT_EQ(e.activePixelsCount, 4) << "only cells above 50 count";

  e.AlphaScale(nullptr, 4, 2);  // no picture: an empty mask, not a crash
  EXPECT_EQ(e.activePixelsCount, 0);
  EXPECT_EQ(std::count(e.pixelBuffer.begin(), e.pixelBuffer.begin() + 8, 0), 8);
}

TEST_F(EatingSceneTest, OpeningShowsWhatTheMakingSceneHandedOver) {
  for (bool everything : {true, false}) {
    SCOPED_TRACE(everything ? "bag, bow and toys" : "cotton only");
    Engine::Reset();
    ResetGameStatics();
    auto toys = Capture([](int x, int) { return x < 100 ? 255 : 0; });
    auto bag = Resources::LoadSprite("bag_7"), bow = Resources::LoadSprite("bow_3");
    auto stick = Resources::LoadSprite("stick_9"), background = Resources::LoadSprite("background_12");
    // The second round hands over none of these three, so it depends on the reset above having
    // cleared what the first round left. Stick and background are given in both rounds.
    if (everything) {
      CaptureCottonStickImg::cottonStickToys = toys;
      GamepalyEatCotton::CottonBagSprite = bag;
      GamepalyEatCotton::BowSprite = bow;
    }
    GamepalyEatCotton::StickSprite = stick;
    GamepalyEatCotton::BackgroundSprite = background;
    EnterWith(FullCapture());
    GamepalyEatCotton& e = E();
    EXPECT_TRUE(e.cottonImage->enabled());
    EXPECT_EQ(e.toysImage->enabled(), everything);
    EXPECT_EQ(e.ImageCottonBag->enabled(), everything);
    EXPECT_EQ(e.ImageBow->enabled(), everything);
    if (everything) {
      EXPECT_EQ(e.toysImage->texture, toys);
      EXPECT_EQ(e.ImageCottonBag->sprite, bag);
      EXPECT_EQ(e.ImageBow->sprite, bow);
    }
    EXPECT_EQ(e.ImageStick->sprite, stick);
    EXPECT_EQ(e.ImageBackground->sprite, background);
    EXPECT_TRUE(Find("ButtonTapToEat")) << "still wrapped";
    EXPECT_FALSE(e.bEnableEat);
  }
}

TEST_F(EatingSceneTest, WithoutACaptureAPlainCandyIsServedWhereTheBagIs) {
  for (auto [w, h] : {std::pair{1080, 1920}, {768, 1024}, {1440, 3200}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Engine::Reset();
    ResetGameStatics();
    Screen::SetSize(w, h);
    EnterWith(nullptr);
    GamepalyEatCotton& e = E();
    ASSERT_TRUE(e.cottonImage->texture);
    EXPECT_TRUE(e.cottonImage->enabled());
    EXPECT_GT(e.activePixelsCount, 10000) << "a candy a child sees";
    EXPECT_EQ(Mask(5, 5), 0) << "no cotton in the corners";
    EXPECT_EQ(Mask(395, MaskHeight() - 5), 0);
    // The cotton sits in the bag's window.
    const Rect bag = ScreenRect(e.ImageCottonBag->gameObject());
    // Multiplying screen pixels by screenScale gives mask cells. The point tested is the bag's
    // middle across and 60% of its height up, and the bite below goes to the same cell.
    const int c = static_cast<int>(bag.center().x * e.screenScale);
    const int r = static_cast<int>((bag.y + 0.6f * bag.height) * e.screenScale);
    EXPECT_GT(Mask(c, r), 50);
    Unwrap();
    BiteCell(c, r);
    EXPECT_EQ(Mask(c, r), 0);
  }
}

// --- a bite ------------------------------------------------------------------------------------

TEST_F(EatingSceneTest, TapsBiteOnlyWhenTheCandyIsReady) {
  EnterWith(FullCapture());
  ASSERT_TRUE(Tap("ButtonTapToEat"));  // this tap unwraps, it doesn't bite
  EXPECT_EQ(CountBelow(255), 0);
  Advance(0.6);
  EXPECT_FALSE(E().bEnableEat);
  PointerDriver::TapAt(ScreenOfCell(200, 300));  // while the wrapping comes off
  Advance(0.1);
  EXPECT_EQ(CountBelow(255), 0);
  ASSERT_TRUE(WaitUntil([] { return E().bEnableEat; }, 2));

  // The taps here go straight to PointerDriver, because BiteCell advances 0.35 s and would skip
  // the wait being tested. The two cells lie further apart than the 128-cell stamp, so neither
  // bite can change the other's cell.
  PointerDriver::TapAt(ScreenOfCell(100, 150));
  EXPECT_EQ(Mask(100, 150), 0);
  const int afterOne = CountBelow(255);
  EXPECT_GT(afterOne, 0);
  Advance(0.1);
  PointerDriver::TapAt(ScreenOfCell(300, 500));  // during the 0.3 s after a bite
  EXPECT_EQ(Mask(300, 500), 255);
  EXPECT_EQ(CountBelow(255), afterOne);
  // Together with the 0.1 s above this makes 0.4 s since the bite, past the 0.3 s wait, so the
  // same tap now counts.
  Advance(0.3);
  PointerDriver::TapAt(ScreenOfCell(300, 500));
  EXPECT_EQ(Mask(300, 500), 0);
}

// The stamp covers cells from 64 before the tapped cell to 63 after it, on both axes. A tap at
// column 10 therefore starts at column -54, and cell 9 reads stamp column 63, the last one of the
// left half. A part hanging over the edge must be cut off, not shifted or squeezed.
TEST_F(EatingSceneTest, EdgeTapsUseTheMatchingPartOfTheStamp) {
  EnterWith(FullCapture());
  Unwrap();
  // Quadrants tell the stamp's parts apart: lower left hole, lower right rim, upper left
  // untouched, upper right hole.
  E().BiteTex = Stamp([](int x, int y) {
    if (y < 64) return x < 64 ? kHole : kRim;
    return x < 64 ? kWhite : kHole;
  });
  const int top = MaskHeight() - 1;
  struct Cell {
    int c, r, value;
  };
  struct Case {
    const char* name;
    int c, r;
    std::vector<Cell> expect;
  } cases[] = {
      {"lower-left corner: the stamp's upper-right quarter, exactly half each way",
       0, 0, {{0, 0, 0}, {63, 63, 0}, {64, 0, 255}, {0, 64, 255}}},
      {"upper-right corner: the stamp's lower-left part",
       399, top, {{335, top - 64, 0}, {398, top - 1, 0}, {399, top - 64, 102}, {335, top, 255}, {334, top - 64, 255}}},
      {"middle: the whole stamp",
       200, 300, {{136, 236, 0}, {263, 236, 102}, {136, 363, 255}, {263, 363, 0}, {135, 236, 255}, {200, 364, 255}}},
      {"near the left edge: the stamp's right part",
       10, 500, {{9, 436, 0}, {10, 436, 102}, {73, 436, 102}, {74, 436, 255}, {0, 500, 255}, {10, 500, 0}}},
      {"near the bottom edge: the stamp's upper part",
       200, 5, {{136, 0, 0}, {136, 5, 255}, {263, 5, 0}, {263, 4, 102}, {200, 69, 255}}},
  };
  // All cases bite the same mask without a reset. That works because their stamp boxes don't
  // overlap, so a cell expected to be 255 can't have been changed by an earlier case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BiteCell(c.c, c.r);
    for (const Cell& cell : c.expect) EXPECT_EQ(Mask(cell.c, cell.r), cell.value) << "cell " << cell.c << ", " << cell.r;
  }
}

TEST_F(EatingSceneTest, BiteClearsCottonAndLeavesARimButNeverTouchesFaintCells) {
  EnterWith(FullCapture());
  Unwrap();
  // Columns of the stamp: hole just under 0.3, rim from 0.3 and just under 0.8, then untouched.
  const float blue[4] = {74 / 255.0f, 77 / 255.0f, 203 / 255.0f, 205 / 255.0f};
  E().BiteTex = Stamp([&](int x, int) { return blue[x / 32]; });
  // Rows of the mask under the stamp (rows 236 to 363): starting opacities in bands.
  const int start[5] = {12, 13, 51, 200, 255};
  // The 128 rows fall into bands of 26, the last one 24 rows high. The clamp gives rows below the
  // stamp the first opacity and rows above it the last, so plenty of cotton stays outside the
  // bite.
  auto band = [](int r) { return std::clamp((r - 236) / 26, 0, 4); };
  SetMask([&](int, int r) { return start[band(r)]; });
  BiteCell(200, 300);
  for (int r = 236; r < 364; r += 5)
    for (int col = 0; col < 4; ++col) {
      const int c = 136 + 32 * col + 16;
      const int v = start[band(r)];
      // Opacity 12 is 12 / 255 = 0.047, at or below the 0.05 limit, so it is left alone; 13 is
      // 0.051 and gets bitten. The rim writes 102 whatever was there, so it also raises cells that
      // held 13 or 51.
      const int expected = v <= 12 ? v : (col == 0 ? 0 : col < 3 ? 102 : v);
      EXPECT_EQ(Mask(c, r), expected) << "opacity " << v << " under stamp column " << col;
    }
}

TEST_F(EatingSceneTest, RealBiteIsAHoleWithASoftRim) {
  EnterWith(FullCapture());
  Unwrap();
  BiteCell(200, 300);
  EXPECT_EQ(Mask(200, 300), 0);
  for (auto [c, r] : {std::pair{136, 236}, {263, 236}, {136, 363}, {263, 363}}) EXPECT_EQ(Mask(c, r), 255) << "stamp corner";
  // The bounds start inside out, so a bite without any hole leaves right - left negative and fails
  // the width check.
  int left = 400, right = -1, bottom = 1000, topRow = -1, rim = 0;
  for (int r = 236; r < 364; ++r)
    for (int c = 136; c < 264; ++c) {
      if (Mask(c, r) == 0) {
        left = std::min(left, c), right = std::max(right, c);
        bottom = std::min(bottom, r), topRow = std::max(topRow, r);
      }
      rim += Mask(c, r) == 102;
    }
  EXPECT_NEAR((left + right) / 2.0, 200, 3) << "the hole is centred on the finger";
  EXPECT_NEAR((bottom + topRow) / 2.0, 300, 4);
  EXPECT_GT(right - left, 60) << "a bite a child sees";
  EXPECT_GT(rim, 1000) << "a soft rim round the hole";
}

// --- the end -------------------------------------------------------------------------------------

TEST_F(EatingSceneTest, CandyIsEatenBelowTwoTenthsOfAPercentRimsIncluded) {
  // The share left is the count of cells above 50 divided by the starting count. 246 / 123456 =
  // 0.00199 ends the candy, while 247 / 123456 = 0.0020007 doesn't. Rims hold 102, so they count
  // as cotton; 3000 cells of 50 count as none.
  struct Case {
    int start, rims, faint;
    int faintValue;
    bool eaten;
  } cases[] = {
      {123456, 246, 0, 0, true},
      {123456, 247, 0, 0, false},
      {100000, 200, 0, 0, true},  // 0.002 in floats is a hair above 0.002
      {100000, 201, 0, 0, false},
      {1000, 0, 3000, 50, true},  // at the limit a cell no longer counts
      {1000, 0, 3, 51, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " cells, " + std::to_string(c.rims) + " rims left");
    Engine::Reset();
    ResetGameStatics();
    EnterWith(FullCapture());
    Unwrap();
    // The starting count is overwritten only after the scene has set its own. SetMask leaves it
    // alone, so each case fixes both sides of the ratio.
    E().activePixelsCount = c.start;
    // What is left sits in the top rows; the tap lands on empty cells at the bottom.
    SetMask([&](int col, int r) {
      const int i = (MaskHeight() - 1 - r) * 400 + col;
      return i < c.rims ? 102 : i < c.rims + c.faint ? c.faintValue : 0;
    });
    // This tap finds nothing to bite, so the counts painted above stay exact, yet it still runs
    // the test for the end.
    BiteCell(20, 20);
    EXPECT_EQ(E().bEnableEat, !c.eaten);
    EXPECT_EQ(E().EndMenu->activeSelf(), c.eaten);
    if (c.eaten) {
      // A copy, so that a later bite could not change both sides of the comparison. The next tap
      // lands right on the remaining cells, where a working bite would show.
      const std::vector<uint8_t> left = E().texCopy->GetRawTextureData();
      BiteCell(100, MaskHeight() - 1);  // after the end, on what is left
      EXPECT_EQ(E().texCopy->GetRawTextureData(), left) << "no more bites";
    }
  }
}

TEST_F(EatingSceneTest, EatingItAllOpensTheEndAndReplayBringsTheSameCandyBackWhole) {
  // A disc of cotton in the middle of the screen, 170 pixels round.
  auto capture = Capture([](int x, int y) {
    const float dx = x - 540.0f, dy = y - 1000.0f;
    return dx * dx + dy * dy < 170.0f * 170.0f ? 255 : 0;
  });
  EnterWith(capture);
  const int start = E().activePixelsCount;
  const std::vector<uint8_t> whole = E().texCopy->GetRawTextureData();
  ASSERT_GT(start, 5000);
  Unwrap();
  // Like a child: tap on some cotton that is still there, until none is.
  int bites = 0;
  for (; bites < 80 && E().bEnableEat; ++bites) {
    const auto& m = E().texCopy->GetRawTextureData();
    // The search uses the same limit of 50 as the count for the end, so rims of 102 are tapped
    // again until they are gone. If it finds nothing, the end should already have come.
    const auto left = std::find_if(m.begin(), m.end(), [](uint8_t b) { return b > 50; });
    ASSERT_NE(left, m.end()) << "all gone but not eaten";
    const int k = static_cast<int>(left - m.begin());
    BiteCell(k % 400, k / 400);
  }
  EXPECT_FALSE(E().bEnableEat) << "still not eaten after " << bites << " bites";
  ASSERT_TRUE(WaitUntil([] { return !BlockClicks::Instance->IsBlocking(); }, 2)) << "the pop-up never finished opening";
  EXPECT_TRUE(Find("EndMenu"));

  const uint64_t before = E().GetInstanceID();  // an address could be reused by the new scene
  ASSERT_TRUE(Tap("ButtonReplay"));
  // Replay loads a scene of the same name, so only a new instance id shows that it has happened.
  // The camera is checked before E(), which dereferences it, and the mask and its material are
  // waited for because they are compared next.
  ASSERT_TRUE(WaitUntil([&] { return SceneName() == "Gameplay2" && sc::Camera::main() && E().GetInstanceID() != before && E().texCopy &&
                                     E().cottonImage->material->HasTexture("_AlphaTex"); },
                        5));
  EXPECT_EQ(E().cottonImage->texture, capture);
  EXPECT_EQ(E().activePixelsCount, start);
  EXPECT_EQ(E().texCopy->GetRawTextureData(), whole) << "the candy is whole again";
  EXPECT_TRUE(Find("ButtonTapToEat"));
}

TEST_F(EatingSceneTest, HomeFromTheEndGoesToTheHomeScreen) {
  EnterWith(FullCapture());
  Unwrap();
  SetMask([](int, int) { return 0; });
  BiteCell(20, 20);
  ASSERT_FALSE(E().bEnableEat);
  ASSERT_TRUE(WaitUntil([] { return !BlockClicks::Instance->IsBlocking(); }, 2));
  ASSERT_TRUE(Tap("ButtonHome"));
  EXPECT_TRUE(WaitUntil([] { return SceneName() == "HomeScene"; }, 4));
}

TEST_F(EatingSceneTest, AfterTheBackKeyClosesTheEndATapBringsItBack) {
  EnterWith(FullCapture());
  Unwrap();
  // An empty mask plus one tap reaches the end without eating the candy bite by bite.
  SetMask([](int, int) { return 0; });
  BiteCell(20, 20);
  ASSERT_TRUE(WaitUntil([] { return !BlockClicks::Instance->IsBlocking(); }, 2));
  ASSERT_TRUE(Find("EndMenu"));
  sc::Input::PressBack();
  ASSERT_TRUE(WaitUntil([] { return !Find("EndMenu"); }, 3)) << "the back key closes the end pop-up";
  Advance(1);
  sc::PointerDriver::TapAt({540, 960});
  ASSERT_TRUE(WaitUntil([] { return Find("EndMenu") && !BlockClicks::Instance->IsBlocking(); }, 3));
  ASSERT_TRUE(Tap("ButtonHome")) << "the way home is there again";
  EXPECT_TRUE(WaitUntil([] { return SceneName() == "HomeScene"; }, 4));
}

// --- the end, on a candy the making scene made --------------------------------------------

// A child bites what it sees. On a real candy the soft edges and the rims a bite leaves over
// them may still count as cotton while nothing of them shows: the round must end when the
// child sees nothing left, not when the count says so.
TEST_F(EatingSceneTest, ARealCandyEndsWhenNothingSeenIsLeft) {
  EnterWithRealCandy();
  const std::vector<uint8_t> start = E().texCopy->GetRawTextureData();
  ASSERT_GT(E().activePixelsCount, 5000);
  Unwrap();
  int bites = 0;
  for (; bites < 150 && E().bEnableEat; ++bites) {
    int target = -1;
    for (int r = 0; r < MaskHeight() && target < 0; ++r)
      for (int c = 0; c < 400; ++c)
        if (Seen(start, c, r)) {
          target = r * 400 + c;
          break;
        }
    if (target < 0) break;  // the child sees nothing more to bite
    BiteCell(target % 400, target / 400);
  }
  if (E().bEnableEat) BiteCell(200, MaskHeight() / 2);  // one tap where the candy was
  EXPECT_FALSE(E().bEnableEat) << "nothing seen is left, yet the round goes on after " << bites << " bites";
  ASSERT_TRUE(WaitUntil([] { return !BlockClicks::Instance->IsBlocking(); }, 2));
  EXPECT_TRUE(Find("EndMenu"));
}

TEST_F(EatingSceneTest, ARealCandyBittenDownToFaintEdgesIsEaten) {
  EnterWithRealCandy();
  const std::vector<uint8_t> start = E().texCopy->GetRawTextureData();
  const int active = E().activePixelsCount;
  // Where the picture is soft (its edges), a rim there counts (102 > 50) but shows less than
  // 0.15; where it is solid, a rim shows.
  auto softEdge = [&](int c, int r) { const int a = start[static_cast<size_t>(r) * 400 + c]; return a > 50 && a < 90; };
  auto solid = [&](int c, int r) { return start[static_cast<size_t>(r) * 400 + c] == 255; };
  int soft = 0, firstSolid = -1;
  for (int r = 0; r < MaskHeight(); ++r)
    for (int c = 0; c < 400; ++c) {
      soft += softEdge(c, r);
      if (firstSolid < 0 && solid(c, r) && c + 12 < 400 && r + 12 < MaskHeight() && solid(c + 11, r + 11)) firstSolid = r * 400 + c;
    }
  ASSERT_GT(soft, active * 0.002f) << "the real candy has too few soft edges to keep the count alive";
  ASSERT_GE(firstSolid, 0);
  const int pc = firstSolid % 400, pr = firstSolid / 400;
  auto patch = [&](int c, int r) { return c >= pc && c < pc + 12 && r >= pr && r < pr + 12; };
  struct Case {
    const char* name;
    std::function<int(int c, int r)> left;
    bool eaten;
  } cases[] = {
      {"rims over the soft edges only", [&](int c, int r) { return softEdge(c, r) ? 102 : 0; }, true},
      {"soft edges untouched", [&](int c, int r) { return softEdge(c, r) ? start[static_cast<size_t>(r) * 400 + c] : 0; }, true},
      {"faint edges and a bit of solid cotton", [&](int c, int r) { return patch(c, r) ? 255 : softEdge(c, r) ? 102 : 0; }, false},
      {"a rim over solid cotton shows", [&](int c, int r) { return patch(c, r) ? 102 : 0; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    ResetGameStatics();
    EnterWithRealCandy();
    Unwrap();
    SetMask(c.left);
    ASSERT_GT(E().RemainingCells(), active * 0.002f) << "the count alone would go on";
    BiteCell(5, 5);  // a tap on nothing
    EXPECT_EQ(E().EndMenu->activeSelf(), c.eaten);
    EXPECT_EQ(E().bEnableEat, !c.eaten);
  }
}

// Should the judgement of what shows be off, a child tapping and finding nothing to bite is
// not kept waiting: 2 s of such taps end the round; a tap that bites something seen starts
// the wait again.
TEST_F(EatingSceneTest, TapsThatFindNothingSeenForTwoSecondsEndTheRound) {
  EnterWithRealCandy();
  const std::vector<uint8_t> start = E().texCopy->GetRawTextureData();
  Unwrap();
  int solid = -1;
  for (size_t i = 0; i < start.size() && solid < 0; ++i)
    if (start[i] == 255 && i % 400 > 20 && i % 400 < 380) solid = static_cast<int>(i);
  ASSERT_GE(solid, 0);
  const int sc0 = solid % 400, sr0 = solid / 400;
  // The whole candy is left; the misses land in the corner, far from it.
  struct Tap {
    double at;  // seconds after the first tap
    bool onCotton;
    bool eaten;
  } taps[] = {{0, false, false}, {1.0, false, false}, {1.5, true, false}, {2.6, false, false},
              {3.6, false, false}, {4.7, false, true}};
  double t = 0;
  for (const Tap& tap : taps) {
    SCOPED_TRACE("tap at " + std::to_string(tap.at) + " s");
    Advance(tap.at - t);
    t = tap.at;
    if (tap.onCotton) BiteCell(sc0, sr0);
    else BiteCell(2, 2);
    t += 0.35;
    EXPECT_EQ(E().EndMenu->activeSelf(), tap.eaten);
    if (tap.eaten) break;
    ASSERT_TRUE(E().bEnableEat);
  }
}

}  // namespace


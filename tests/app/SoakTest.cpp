// Soaks: --autoplay --candies N makes N candies in one run and watches what stays alive.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/AutoPlayer.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

TEST(SoakGrowth, FromTheThirdCandyOnNothingMayGrow) {
  using S = AutoPlayer::Sample;
  constexpr size_t kCopies = 50'000'000;  // one renderer copy of every live texture
  constexpr long kSlack = AutoPlayer::kResidentSlackKb;
  auto sample = [](size_t objects, size_t textures, size_t pixels, size_t renderer, long residentKb,
                   size_t thumbnails = 3, size_t thumbnailBytes = 3 * 120'000, size_t lastCandy = 16'588'800) {
    S s;
    s.objects = objects, s.textures = textures, s.pixelBytes = pixels, s.rendererBytes = renderer;
    s.residentKb = residentKb, s.copyBytes = kCopies;
    s.thumbnails = thumbnails, s.thumbnailBytes = thumbnailBytes, s.lastCandyBytes = lastCandy;
    return s;
  };
  auto undrawn = [](S s) {
    s.everyFrameDrawn = false;
    return s;
  };
  const S third = sample(724, 39, 0, 262'144, 60'000);
  struct Case {
    S now;
    std::string grew;  // empty: held
  };
  const Case cases[] = {
      {third, ""},
      {sample(724, 38, 0, 262'144, 59'000), ""},  // less is fine
      {sample(724, 39, 0, 262'144, 60'000 + kSlack), ""},  // the allocator's swing
      {sample(724, 39, 0, 262'144, 60'000 + kSlack + 1), "KiB resident (with its slack) " +
                                                             std::to_string(60'000 + kSlack) + " to " +
                                                             std::to_string(60'000 + kSlack + 1)},
      {sample(725, 39, 0, 262'144, 60'000), "live objects 724 to 725"},
      {sample(724, 40, 0, 262'144, 60'000), "live textures 39 to 40"},
      {sample(724, 39, 1, 262'144, 60'000), "bytes of pixels 0 to 1"},
      // The shelf filling up, and the memory its thumbnails take: allowed.
      {sample(724, 39, 0, 262'144, 60'000 + kSlack + 1'054, 12, 12 * 120'000), ""},
      {sample(724, 39, 0, 262'144, 60'000 + kSlack + 1'055, 12, 12 * 120'000),
       "KiB resident (with its slack) " + std::to_string(60'000 + kSlack + 1'054) + " to " +
           std::to_string(60'000 + kSlack + 1'055)},
      // A copy the renderer kept of run-wide art, and the memory it takes: allowed, up to one
      // copy of each live texture.
      {sample(724, 39, 0, 262'144 + 8'294'400, 60'000 + kSlack + 8'100), ""},
      {sample(724, 39, 0, kCopies + 1, 60'000),
       "bytes in the renderer (one copy of each live texture) 50000000 to 50000001"},
      // A last candy whose background the run holds nowhere else keeps its own copy.
      {sample(724, 39, 0, 262'144, 60'000 + kSlack + 8'100, 3, 3 * 120'000, 16'588'800 + 8'294'400), ""},
      {sample(730, 45, 0, 262'144, 60'000), "live objects 724 to 730, live textures 39 to 45"},
      // A headless run that skipped its undrawn frames: its resident memory is no device's.
      {undrawn(sample(724, 39, 0, 262'144, 90'000)), ""},
      {undrawn(sample(725, 39, 0, 262'144, 90'000)), "live objects 724 to 725"},
  };
  for (const Case& c : cases) {
    // Resident memory says nothing under AddressSanitizer, and is not judged there.
    if (!AutoPlayer::kJudgeResident && c.grew.find("resident") != std::string::npos) continue;
    EXPECT_EQ(AutoPlayer::Growth(third, c.now), c.grew);
  }
}

#ifdef SUGARCLOUD_EXE
struct SoakResult {
  int code = -1;
  std::string out, log;
};

SoakResult Soak(int candies, int seed) {
  sctest::TempDir dir;
  // No copies into the family's picture folder from a test.
  const std::string cmd = "env -u XDG_PICTURES_DIR " + std::string(SUGARCLOUD_EXE) +
                          " --headless --autoplay --candies " + std::to_string(candies) + " --seed " +
                          std::to_string(seed) + " --data-dir " + dir.path() + " 2>/dev/null";
  const sctest::GameRun run = sctest::RunCommand(cmd);
  SoakResult r;
  r.code = run.code;
  r.out = run.out;
  std::ifstream log(dir.File("sugarcloud.log"));
  std::stringstream text;
  text << log.rdbuf();
  r.log = text.str();
  return r;
}

TEST(SoakRun, CandiesOneAfterAnotherLeaveHomeAsTheyFoundIt) {
  const SoakResult run = Soak(4, 40);
  ASSERT_EQ(run.code, 0) << run.out << run.log;
  EXPECT_EQ(run.out.rfind("soak: 4 candies made and eaten in ", 0), 0u) << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "one summary line: " << run.out;

  const std::regex line(
      R"(soak: candy (\d+): (\d+) live objects, (\d+) live textures, (\d+) bytes of pixels, (\d+) bytes in the renderer, (\d+) KiB resident; on the shelf (\d+) of (\d+) thumbnails.*\((shape \d.*)\))");
  struct Candy {
    std::string objects, textures, pixels, shelf, choices;
  };
  std::vector<Candy> candies;
  for (std::sregex_iterator it(run.log.begin(), run.log.end(), line), end; it != end; ++it) {
    EXPECT_EQ((*it)[1].str(), std::to_string(candies.size() + 1));
    candies.push_back({(*it)[2], (*it)[3], (*it)[4], (*it)[7], (*it)[9]});
  }
  ASSERT_EQ(candies.size(), 4u) << run.log;
  for (size_t i = 2; i < candies.size(); ++i) {
    SCOPED_TRACE("candy " + std::to_string(i + 1));
    EXPECT_EQ(candies[i].objects, candies[2].objects);
    EXPECT_EQ(candies[i].textures, candies[2].textures);
    EXPECT_EQ(candies[i].pixels, candies[2].pixels);
  }
  // Each candy is kept and put on the shelf, one more a candy.
  for (size_t i = 0; i < candies.size(); ++i) EXPECT_EQ(candies[i].shelf, std::to_string(i + 1));
  // A new seed each: the four candies are not all the same one.
  EXPECT_FALSE(candies[0].choices == candies[1].choices && candies[1].choices == candies[2].choices &&
               candies[2].choices == candies[3].choices);
}
#endif

}  // namespace

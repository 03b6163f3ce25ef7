// One bite on the real eating scene, in its parts (the stamp into the mask, the re-composition
// of the picture through the mask, the upload of what changed), and the "is it eaten" test,
// beside a memcpy and a plain count of the same mask.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchTable.h"
#include "GameHarness.h"
#include "decorating/CaptureCottonStickImg.h"
#include "eating/GamepalyEatCotton.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/RawImage.h"

namespace {

// The capture of a round candy of cotton, as big as the machine makes it: like the making
// scene's, the block of a w x h screen that shows it, with a clear border.
std::shared_ptr<sc::Texture2D> Candy(int w, int h, sc::RectInt& block) {
  const float cx = w / 2.0f, cy = h * 0.58f, r = w * 0.36f;
  const int x0 = std::max(0, static_cast<int>(cx - r) - 6), y0 = std::max(0, static_cast<int>(cy - r) - 6);
  block = sc::RectInt::Intersect({x0, y0, static_cast<int>(2 * r) + 12, static_cast<int>(2 * r) + 12}, {0, 0, w, h});
  auto tex = std::make_shared<sc::Texture2D>(block.width, block.height);
  for (int y = 0; y < block.height; ++y) {
    uint8_t* row = tex->RowData(y);
    for (int x = 0; x < block.width; ++x) {
      const float d = std::hypot(x + block.x - cx, y + block.y - cy);
      uint8_t* p = row + static_cast<size_t>(x) * 4;
      p[0] = 255, p[1] = static_cast<uint8_t>(150 + (x + block.x) % 90), p[2] = static_cast<uint8_t>(190 + (y + block.y) % 60);
      p[3] = d < r ? 255 : d < r + 3 ? 128 : 0;
    }
  }
  tex->MarkChanged(tex->bounds());
  tex->Apply();
  return tex;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 200;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(10, std::atoi(argv[i + 1]));
  bench::GameHarness game;
  if (!game.ok()) return 1;
  const int w = sc::Screen::width(), h = sc::Screen::height();
  sc::RectInt block;
  auto candy = Candy(w, h, block);
  CaptureCottonStickImg::AdoptCotton(std::move(candy), {block, w, h});
  if (!game.Enter("Gameplay2")) return 1;
  GamepalyEatCotton* eat = nullptr;
  const bool ready = game.RunUntil(
      [&] {
        eat = sc::Camera::main() ? sc::Camera::main()->gameObject().GetComponent<GamepalyEatCotton>() : nullptr;
        return eat && eat->texCopy && eat->cottonImage->material && eat->cottonImage->material->HasTexture("_AlphaTex");
      },
      3);
  if (!ready) {
    std::fprintf(stderr, "bench_eat: the eating scene never made its mask\n");
    return 1;
  }
  sc::Renderer* renderer = sc::Renderer::Current();
  sc::Material& material = *eat->cottonImage->material;
  const std::shared_ptr<sc::Texture2D> picture = eat->cottonImage->texture;
  auto composeAndUpload = [&] { renderer->TextureFor(*material.Resolve(picture)); };
  composeAndUpload();
  const std::vector<uint8_t> whole = eat->texCopy->GetRawTextureData();

  // Bites on fresh cotton all over the candy: the mask is made whole again (untimed) every
  // few bites, so most bites take a full stamp of cotton.
  std::vector<std::pair<int, int>> cells;
  const int mw = eat->texCopy->width(), mh = eat->texCopy->height();
  for (int gy = -1; gy <= 1; ++gy)
    for (int gx = -1; gx <= 1; ++gx)
      cells.push_back({mw / 2 + gx * 90, static_cast<int>(mh * 0.58f) + gy * 90});
  std::vector<double> stamp, compose, upload, bite;
  for (int i = 0; i < runs; ++i) {
    if (i % cells.size() == 0) {
      eat->texCopy->LoadRawTextureData(whole);
      eat->texCopy->Apply();
      composeAndUpload();
    }
    const auto [cx, cy] = cells[i % cells.size()];
    sc::Vec2 bitten;
    const double t0 = bench::NowMs();
    eat->Bite(cx, cy, bitten);
    eat->texCopy->Apply();
    const double t1 = bench::NowMs();
    const sc::Texture2D* composed = material.Resolve(picture);
    const double t2 = bench::NowMs();
    renderer->TextureFor(*composed);
    const double t3 = bench::NowMs();
    stamp.push_back((t1 - t0) * 1000);
    compose.push_back((t2 - t1) * 1000);
    upload.push_back((t3 - t2) * 1000);
    bite.push_back((t3 - t0) * 1000);
  }

  // The references: a copy and a plain count of the same bytes.
  const std::vector<uint8_t>& mask = eat->texCopy->GetRawTextureData();
  std::vector<uint8_t> copy(mask.size());
  auto memcpyUs = bench::TimeRuns(runs, [&](int) {
    std::memcpy(copy.data(), mask.data(), mask.size());
    bench::Keep(copy);
  });
  const int limit = eat->alphaLimit;
  auto plainUs = bench::TimeRuns(runs, [&](int) {
    const auto n = std::count_if(mask.begin(), mask.end(), [limit](uint8_t b) { return b > limit; });
    bench::Keep(n);
  });
  auto endUs = bench::TimeRuns(runs, [&](int) {
    // What the end test does after each bite: the working copy and the count.
    eat->pixelBuffer = eat->texCopy->GetRawTextureData();
    const int left = eat->RemainingCells();
    bench::Keep(left);
  });
  for (auto* v : {&memcpyUs, &plainUs, &endUs})
    for (double& x : *v) x *= 1000;
  const bench::Stats mem = bench::Stats::Of(memcpyUs);
  const std::string ref = "memcpy of the mask (" + std::to_string(mask.size()) + " B)";
  bench::Row("one bite: stamp + re-compose + upload", bench::Stats::Of(bite), "us", ref, mem, "<= 300 us");
  bench::Row("  the stamp into the mask", bench::Stats::Of(stamp), "us", ref, mem);
  bench::Row("  re-compose the picture under it", bench::Stats::Of(compose), "us", ref, mem);
  bench::Row("  upload what changed", bench::Stats::Of(upload), "us", ref, mem);
  bench::Row("the end test (copy + count)", bench::Stats::Of(endUs), "us", ref, mem, "<= 5x");
  bench::Row("plain count of the mask", bench::Stats::Of(plainUs), "us", ref, mem);
  CaptureCottonStickImg::cottonStickFinished.reset();
  return 0;
}

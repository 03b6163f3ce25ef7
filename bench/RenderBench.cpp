// One headless frame of 200 moving sprites: the engine (update + render through cameras,
// SpriteRenderer and the draw context) against a bare SDL2 loop making the calls the engine
// makes for them (SDL_RenderCopyF: upright quads on the software renderer) on the same kind of
// renderer and screen surface. The game's own scenes are in SceneBench.cpp.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "BenchTable.h"

namespace {
constexpr int kSprites = 200;
constexpr int kTextures = 8;
constexpr int kTexSize = 64;  // pixels; at 100 per unit that is 123 screen pixels at 1080 × 1920
constexpr int kW = 1080, kH = 1920;

// The same pictures for both loops: soft discs, a different colour each.
std::vector<uint32_t> DiscPixels(int k) {
  std::vector<uint32_t> px(kTexSize * kTexSize);
  for (int y = 0; y < kTexSize; ++y)
    for (int x = 0; x < kTexSize; ++x) {
      const float dx = x - kTexSize / 2 + 0.5f, dy = y - kTexSize / 2 + 0.5f;
      const float d = std::sqrt(dx * dx + dy * dy) / (kTexSize / 2);
      const uint32_t a = d >= 1 ? 0 : static_cast<uint32_t>(255 * (1 - d * d));
      px[y * kTexSize + x] = (a << 24) | ((40u * k) & 0xFF) << 16 | ((200u - 20u * k) & 0xFF) << 8 | 180u;
    }
  return px;
}

// Where sprite i is at frame f: a slow circle around its own spot (world units).
void Place(int i, long long f, float& x, float& y) {
  const float bx = -2.5f + 5.0f * ((i * 37) % 100) / 100.0f, by = -4.5f + 9.0f * ((i * 61) % 100) / 100.0f;
  const float t = f * 0.02f + i;
  x = bx + 0.3f * std::cos(t);
  y = by + 0.3f * std::sin(t);
}

class Mover : public sc::Behaviour {
 public:
  int index = 0;
  long long frame = 0;
  void Update() override {
    float x, y;
    Place(index, ++frame, x, y);
    transform().SetPosition({x, y, 0});
  }
};

void BM_EngineFrame(benchmark::State& state) {
  sc::Runtime runtime;
  sc::Log::SetConsole(false);
  sc::Engine::Reset();
  sc::EngineConfig c;
  c.headless = true;
  c.width = kW;
  c.height = kH;
  if (!sc::RenderModule::Install(c)) {
    state.SkipWithError("no renderer");
    return;
  }
  sc::Renderer::Current()->SetAlwaysDraw(true);
  std::vector<std::shared_ptr<sc::Sprite>> sprites;
  for (int k = 0; k < kTextures; ++k) {
    auto tex = std::make_shared<sc::Texture2D>(kTexSize, kTexSize);
    const auto px = DiscPixels(k);
    std::vector<sc::Color32> c32(px.size());
    for (size_t i = 0; i < px.size(); ++i)
      c32[i] = {static_cast<uint8_t>(px[i] >> 16), static_cast<uint8_t>(px[i] >> 8), static_cast<uint8_t>(px[i]),
                static_cast<uint8_t>(px[i] >> 24)};
    tex->SetPixels32(c32);
    tex->Apply();
    sprites.push_back(sc::Sprite::Create(tex));
  }
  auto& camGo = sc::GameObject::Create("Main Camera");
  camGo.transform().SetPosition({0, 0, -10});
  auto& cam = camGo.AddComponent<sc::Camera>();
  cam.isMain = true;
  for (int i = 0; i < kSprites; ++i) {
    auto& go = sc::GameObject::Create("sprite");
    auto& sr = go.AddComponent<sc::SpriteRenderer>();
    sr.sprite = sprites[i % kTextures];
    go.AddComponent<Mover>().index = i;
  }
  sc::Engine::Step(1.0 / 60);  // Start, first uploads
  for (auto _ : state) sc::Engine::Step(1.0 / 60);
  state.counters["sprites"] = kSprites;
  sc::Engine::Reset();
  sc::RenderModule::Shutdown();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

// The bare loop: each quad with SDL_RenderCopyF, as the engine draws an upright textured quad on
// the software renderer (SDL_RenderGeometry there samples nearest-only).
void BM_BareSdlFrame(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!r) {
    state.SkipWithError("no software renderer");
    return;
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  std::vector<SDL_Texture*> textures;
  for (int k = 0; k < kTextures; ++k) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kTexSize, kTexSize);
    const auto px = DiscPixels(k);
    SDL_UpdateTexture(t, nullptr, px.data(), kTexSize * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures.push_back(t);
  }
  const float pxPerUnit = kH / 10.0f, half = kTexSize / 100.0f / 2 * pxPerUnit;
  long long frame = 0;
  for (auto _ : state) {
    ++frame;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (int i = 0; i < kSprites; ++i) {
      float x, y;
      Place(i, frame, x, y);
      const float cx = x * pxPerUnit + kW / 2.0f, cy = kH / 2.0f - y * pxPerUnit;
      const SDL_FRect dst{cx - half, cy - half, 2 * half, 2 * half};
      SDL_RenderCopyF(r, textures[i % kTextures], nullptr, &dst);
    }
    SDL_RenderFlush(r);
    benchmark::DoNotOptimize(surface->pixels);
  }
  state.counters["sprites"] = kSprites;
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond);

// The usual table, then one row: engine beside bare, min and median over the repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}  // no colours: scripts read the row line
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        perRun_[run.benchmark_name().substr(0, run.benchmark_name().find('/'))].push_back(run.GetAdjustedRealTime());
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto e = perRun_.find("BM_EngineFrame"), b = perRun_.find("BM_BareSdlFrame");
    if (e == perRun_.end() || b == perRun_.end()) return;
    bench::Row("200 sprites, engine frame (update + draw), " + std::to_string(kW) + "x" + std::to_string(kH),
               bench::Stats::Of(e->second), "ms", "bare SDL2: the same 200 RenderCopyF", bench::Stats::Of(b->second),
               "<= 1.05x");
  }

 private:
  std::map<std::string, std::vector<double>> perRun_;
};
}  // namespace

int main(int argc, char** argv) {
  // Repeated runs unless told otherwise: the ratio is taken from their medians.
  std::vector<char*> args(argv, argv + argc);
  std::string reps = "--benchmark_repetitions=7";
  auto given = [&](const char* flag) {
    for (int i = 1; i < argc; ++i)
      if (std::string(argv[i]).rfind(flag, 0) == 0) return true;
    return false;
  };
  if (!given("--benchmark_repetitions")) args.push_back(reps.data());
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

// The game's own frames: an autoplayed candy from the splash to home again, at 1080 × 1920 on
// SDL's software renderer. Every few frames the frame is drawn by the engine and then by SDL
// alone, replaying the calls the engine made (the same textures, quads, fills and clips), so
// the difference is what the engine adds. Also: the longest frames, the capture of the candy,
// and a screenshot write beside the cairo writer the game used before.
#include <cairo.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BenchTable.h"
#include "app/GameOptions.h"
#include "GameHarness.h"
#include "app/MenuManager.h"
#include "decorating/CaptureCottonStickImg.h"
#include "making/Gameplay.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SdlDrawContext.h"

namespace {

std::string PhaseName(int phase) {
  switch (phase) {
    case 1: return "shapes";
    case 2: return "sticks";
    case 3: return "flavours";
    case 4: return "flavour chosen";
    case 5: return "the machine arriving";
    case 6: return "spinning the cotton";
    default: return phase >= 10 ? "decorating" : "phase " + std::to_string(phase);
  }
}

// What is on screen: the scene, its phase, an open pop-up.
std::string Label() {
  std::string scene = sc::SceneManager::GetActiveScene().name();
  if (scene == "Gameplay") {
    if (sc::Camera* cam = sc::Camera::main())
      if (auto* g = cam->gameObject().GetComponent<Gameplay>()) scene += ": " + PhaseName(g->GamePhase);
  } else if (scene == "Gameplay2") {
    scene = "Gameplay2 (eating)";
  }
  if (!MenuManager::activeMenu.empty()) scene += " + " + MenuManager::activeMenu;
  return scene;
}

// The screenshot writer the game had: premultiplied ARGB for cairo, deflate at its default.
bool CairoWrite(const std::string& path, int w, int h, const std::vector<sc::Color32>& px) {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
  std::vector<unsigned char> buf(static_cast<size_t>(stride) * h);
  for (int y = 0; y < h; ++y) {
    const sc::Color32* src = &px[static_cast<size_t>(h - 1 - y) * w];
    auto* row = reinterpret_cast<uint32_t*>(buf.data() + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const sc::Color32 c = src[x];
      const uint32_t a = c.a;
      row[x] = (a << 24) | ((c.r * a + 127) / 255) << 16 | ((c.g * a + 127) / 255) << 8 | ((c.b * a + 127) / 255);
    }
  }
  cairo_surface_t* s = cairo_image_surface_create_for_data(buf.data(), CAIRO_FORMAT_ARGB32, w, h, stride);
  const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

struct Sample {
  double engine, replay;
};

// --explain: the costliest SDL calls of a frame, each timed alone.
void Explain(SDL_Renderer* sdl, const std::string& label, const std::vector<sc::SdlCall>& calls) {
  struct Cost {
    double ms;
    std::string what;
  };
  std::vector<Cost> costs;
  for (size_t i = 0; i < calls.size(); ++i) {
    const sc::SdlCall& c = calls[i];
    if (c.kind == sc::SdlCall::Target || c.kind == sc::SdlCall::Clip) {
      sc::SdlDrawContext::Replay(sdl, {c});
      continue;
    }
    const double t0 = bench::NowMs();
    for (int k = 0; k < 3; ++k) sc::SdlDrawContext::Replay(sdl, {c});
    SDL_RenderFlush(sdl);
    const double ms = (bench::NowMs() - t0) / 3;
    int tw = 0, th = 0;
    if (c.texture) SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
    static const char* kinds[] = {"target", "clear", "clip", "copy", "geometry", "fill"};
    char what[200];
    std::snprintf(what, sizeof what, "%s tex %dx%d -> %.0fx%.0f alpha %d, %zu vertices", kinds[c.kind], tw, th, c.dst.w,
                  c.dst.h, c.color.a, c.vertices.size());
    costs.push_back({ms, what});
  }
  std::sort(costs.begin(), costs.end(), [](const Cost& a, const Cost& b) { return a.ms > b.ms; });
  double total = 0;
  for (const Cost& c : costs) total += c.ms;
  std::fprintf(stderr, "%s: %zu calls, %.1f ms\n", label.c_str(), calls.size(), total);
  for (size_t i = 0; i < std::min<size_t>(8, costs.size()); ++i)
    std::fprintf(stderr, "  %5.2f ms  %s\n", costs[i].ms, costs[i].what.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t seed = 7;
  int every = 15, repeats = 3, shots = 5, width = 1080, height = 1920;
  bool explain = false;
  for (int i = 1; i < argc; ++i) explain |= std::strcmp(argv[i], "--explain") == 0;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--seed") == 0) seed = static_cast<uint32_t>(std::atoll(argv[i + 1]));
    if (std::strcmp(argv[i], "--every") == 0) every = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--repeats") == 0) repeats = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--shots") == 0) shots = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--size") == 0 && std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2) {
      std::fprintf(stderr, "bench_scenes: --size takes WxH\n");
      return 2;
    }
  }
  GameOptions::Current().autoplay = true;
  bench::GameHarness game(width, height);
  if (!game.ok()) return 1;
  sc::Random::InitState(seed);
  bool done = false;
  const int sink = sc::Log::AddSink([&](sc::Log::Level, std::string_view m) {
    if (m.find("autoplay: back home; done") != std::string_view::npos) done = true;
  });
  sc::Renderer& r = *sc::Renderer::Current();
  SDL_Renderer* sdl = r.sdl();
  // Every frame drawn in the game's own Render stage, as a window draws it (new art brought
  // in over a few frames, the curtain waiting for it); the stamps split update and draw.
  r.SetAlwaysDraw(true);
  double drawStart = 0, drawEnd = 0;
  sc::Engine::AddHook(sc::FrameStage::LateUpdate, [&] { drawStart = bench::NowMs(); }, 1000);
  sc::Engine::AddHook(sc::FrameStage::Render, [&] { drawEnd = bench::NowMs(); }, 1000);
  // The frames sampled again below bring in no art of their own: that is the next live frame's.
  auto redraw = [&] {
    sc::Texture2D::SetDeferredDrawing(true, 0);
    r.RenderFrame();
    sc::Texture2D::SetDeferredDrawing(false);
  };
  auto replay = [&](const std::vector<sc::SdlCall>& calls) {
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    sc::SdlDrawContext::Replay(sdl, calls);
    SDL_RenderFlush(sdl);
  };

  std::map<std::string, std::vector<Sample>> samples;
  std::vector<std::string> order;
  std::map<std::string, double> slowest;  // --explain: the slowest sampled frame of each label
  std::map<std::string, double> longest;  // update + draw, after the scene's first frame
  std::string lastScene;
  bool captureTimed = false;
  std::shared_ptr<sc::Texture2D> capturedBefore;
  double captureFrame = 0;
  std::vector<double> captureRuns, readbackRuns, writeRuns, cairoRuns;
  const std::string shotDir = (std::filesystem::temp_directory_path() / "sugarcloud-bench-shots").string();
  std::filesystem::create_directories(shotDir);

  sc::SceneManager::LoadSceneImmediate(kFirstScene);
  const long long maxFrames = 60LL * 200;
  for (long long frame = 1; frame <= maxFrames && !done; ++frame) {
    const double t0 = bench::NowMs();
    sc::Engine::Step(bench::GameHarness::kStep);
    const double t2 = bench::NowMs();
    const double t1 = t0 + (t2 - t0) - (drawEnd - drawStart);  // the update's share ends here
    const std::string label = Label();
    const std::string scene = sc::SceneManager::GetActiveScene().name();
    if (scene == lastScene && frame > 1) {
      double& l = longest[scene];
      l = std::max(l, t2 - t0);
    }
    lastScene = scene;
    if (CaptureCottonStickImg::cottonStickFinished != capturedBefore && CaptureCottonStickImg::cottonStickFinished) {
      captureFrame = t1 - t0;  // the update of the frame that captured the candy
      capturedBefore = CaptureCottonStickImg::cottonStickFinished;
    }

    // The capture alone, once the game has made its own (its camera and canvas are set up).
    if (!captureTimed && scene == "Gameplay" && CaptureCottonStickImg::cottonStickToys) {
      auto* capture = sc::Camera::main()->gameObject().GetComponent<CaptureCottonStickImg>();
      if (capture && capture->camera2) {
        captureTimed = true;
        sc::Camera& cam2 = *capture->camera2;
        const int w = cam2.pixelWidth(), h = cam2.pixelHeight();
        auto target = std::make_shared<sc::RenderTexture>(w, h, 32);
        auto picture = std::make_shared<sc::Texture2D>(w, h);
        captureRuns = bench::TimeRuns(9, [&](int) {
          cam2.targetTexture = target;
          cam2.Render();
          sc::RenderTexture::SetActive(target.get());
          picture->ReadPixels({0, 0, static_cast<float>(w), static_cast<float>(h)}, 0, 0);
          picture->Apply();
          sc::RenderTexture::SetActive(nullptr);
          cam2.targetTexture = nullptr;
        });
        // SDL alone: the calls the capture camera made, then the read-back.
        std::vector<sc::SdlCall> calls;
        sc::SdlDrawContext::RecordInto(&calls);
        cam2.targetTexture = target;
        cam2.Render();
        cam2.targetTexture = nullptr;
        sc::SdlDrawContext::RecordInto(nullptr);
        std::vector<uint32_t> px(static_cast<size_t>(w) * h);
        readbackRuns = bench::TimeRuns(9, [&](int) {
          sc::SdlDrawContext::Replay(sdl, calls);
          SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
          SDL_SetRenderTarget(sdl, nullptr);
        });
        target->Release();
      }
    }

    // A screenshot of the decorating screen (a busy picture), written both ways.
    if (writeRuns.empty() && label == "Gameplay: decorating") {
      std::vector<sc::Color32> px;
      r.ReadPixels(nullptr, {0, 0, r.width(), r.height()}, px);
      writeRuns = bench::TimeRuns(shots, [&](int i) {
        sc::RenderModule::SaveScreenshot(shotDir + "/libpng_" + std::to_string(i) + ".png");
      });
      cairoRuns = bench::TimeRuns(shots, [&](int i) {
        std::vector<sc::Color32> again;
        r.ReadPixels(nullptr, {0, 0, r.width(), r.height()}, again);
        CairoWrite(shotDir + "/cairo_" + std::to_string(i) + ".png", r.width(), r.height(), again);
      });
    }

    if (frame % every != 0) continue;
    // The same frame again: by the engine and by SDL alone from the calls it made, in turns,
    // so a burst of load elsewhere on the machine falls on both alike.
    std::vector<sc::SdlCall> calls;
    sc::SdlDrawContext::RecordInto(&calls);
    redraw();
    sc::SdlDrawContext::RecordInto(nullptr);
    std::vector<double> engine, bare;
    for (int k = 0; k < repeats; ++k) {
      engine.push_back(bench::TimeRuns(1, [&](int) { redraw(); })[0]);
      bare.push_back(bench::TimeRuns(1, [&](int) { replay(calls); })[0]);
    }
    const double ms = bench::Stats::Of(engine).median;
    if (!samples.count(label)) order.push_back(label);
    // The first frame of each label, then each one clearly slower than any before it.
    if (explain && (!slowest.count(label) || ms > 1.2 * slowest[label])) Explain(sdl, label, calls);
    slowest[label] = std::max(slowest[label], ms);
    samples[label].push_back({ms, bench::Stats::Of(bare).median});
  }
  sc::Log::RemoveSink(sink);
  if (!done) std::fprintf(stderr, "bench_scenes: the autoplayed candy did not finish in %lld frames\n", maxFrames);

  const int w = r.width(), h = r.height();
  const std::string size = std::to_string(w) + "x" + std::to_string(h);
  // A phone's frame within a 60 Hz display's; a taller, wider screen's within 40 Hz.
  const std::string goal = static_cast<long long>(w) * h > 1080LL * 1920 ? "<= 25 ms" : "<= 16.7 ms";
  for (const std::string& label : order) {
    std::vector<double> e, b;
    for (const Sample& s : samples[label]) e.push_back(s.engine), b.push_back(s.replay);
    bench::Row("frame " + size + ": " + label + " (" + std::to_string(e.size()) + " frames)", bench::Stats::Of(e), "ms",
               "SDL alone replaying its calls", bench::Stats::Of(b), goal + ", <= 1.05x");
  }
  for (const auto& [scene, ms] : longest)
    bench::Row("longest frame (update + draw) after the first: " + scene, {ms, ms}, "ms", "the 100 ms budget",
               {100, 100}, "<= 1x");
  if (!captureRuns.empty()) {
    bench::Row("the capture: render + read back + apply", bench::Stats::Of(captureRuns), "ms",
               "SDL alone: the same calls + read-back", bench::Stats::Of(readbackRuns));
    bench::Row("  the update of the frame that captures", {captureFrame, captureFrame}, "ms",
               "SDL alone: the same calls + read-back", bench::Stats::Of(readbackRuns));
  }
  if (!writeRuns.empty())
    bench::Row("screenshot " + size + ": read back + libpng (level 1, Sub)", bench::Stats::Of(writeRuns), "ms",
               "the same with cairo (before)", bench::Stats::Of(cairoRuns), "<= 50 ms");
  std::error_code ec;
  std::filesystem::remove_all(shotDir, ec);
  return done ? 0 : 1;
}

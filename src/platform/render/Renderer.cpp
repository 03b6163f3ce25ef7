#include "platform/render/Renderer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/FrameSignature.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SdlDrawContext.h"

namespace sc {
namespace {
// One format for every GPU copy: every SDL renderer takes it, the software one natively.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_ScaleMode ScaleModeOf(FilterMode f) { return f == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear; }

constexpr int kUploadBandPixels = 64 * 1024;

// A clear black pixel takes the colour of its visible neighbours in the GPU copy, so that filtering
// at an edge blends towards the picture's colour rather than towards black.
uint32_t BleedInto(const std::vector<uint8_t>& d, int w, int h, int x, int y) {
  uint32_t r = 0, g = 0, b = 0, n = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
      const uint8_t* q = &d[(static_cast<size_t>(ny) * w + nx) * 4];
      if (q[3] == 0) continue;
      r += q[0], g += q[1], b += q[2], ++n;
    }
  if (n == 0) return 0;
  return ((r / n) << 16) | ((g / n) << 8) | (b / n);
}
#if defined(SDL_VIDEO_DRIVER_X11)
// A few calls of Xlib, which SDL has loaded already; declared here so that Xlib's macros stay
// out of this file.
struct XlibCalls {
  using Display = void;
  using XID = unsigned long;
  using ErrorHandler = int (*)(Display*, void*);
  Display* (*OpenDisplay)(const char*) = nullptr;
  int (*CloseDisplay)(Display*) = nullptr;
  XID (*InternAtom)(Display*, const char*, int) = nullptr;
  XID (*DefaultRootWindow)(Display*) = nullptr;
  int (*GetWindowProperty)(Display*, XID, XID, long, long, int, XID, XID*, int*, unsigned long*, unsigned long*,
                           unsigned char**) = nullptr;
  int (*Free)(void*) = nullptr;
  int (*Sync)(Display*, int) = nullptr;
  ErrorHandler (*SetErrorHandler)(ErrorHandler) = nullptr;

  bool Load(void* lib) {
    auto get = [lib](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(lib, name));
      return fn != nullptr;
    };
    return get(OpenDisplay, "XOpenDisplay") && get(CloseDisplay, "XCloseDisplay") && get(InternAtom, "XInternAtom") &&
           get(DefaultRootWindow, "XDefaultRootWindow") && get(GetWindowProperty, "XGetWindowProperty") &&
           get(Free, "XFree") && get(Sync, "XSync") && get(SetErrorHandler, "XSetErrorHandler");
  }

  /// The window named by `window`'s _NET_SUPPORTING_WM_CHECK, or 0.
  XID CheckWindowOf(Display* d, XID window, XID atom) const {
    constexpr XID kWindowType = 33;  // XA_WINDOW
    XID type = 0, found = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (GetWindowProperty(d, window, atom, 0, 1, 0, kWindowType, &type, &format, &count, &left, &data) == 0 && data &&
        type == kWindowType && format == 32 && count == 1)
      found = *reinterpret_cast<const unsigned long*>(data);
    if (data) Free(data);
    return found;
  }
};

int IgnoreXError(void*, void*) { return 0; }
#endif

// Whether the hint (a comma-separated list of driver names) names `driver`.
bool DriverNamed(const char* hintName, std::string_view driver) {
  const char* hint = SDL_GetHint(hintName);
  if (!hint) return false;
  std::string_view list = hint;
  while (!list.empty()) {
    const size_t comma = list.find(',');
    const std::string_view name = list.substr(0, comma);
    if (name.size() == driver.size() && SDL_strncasecmp(name.data(), driver.data(), name.size()) == 0) return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

// The CPU rasteriser behind an OpenGL renderer (llvmpipe, softpipe, SwiftShader), or empty for
// a GPU or a renderer that isn't OpenGL.
std::string SoftwareRasteriserOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).substr(0, 6) != "opengl")
    return {};
  using GetString = const unsigned char* (*)(unsigned int);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;  // the renderer's context is current
  if (!name) return {};
  std::string text = reinterpret_cast<const char*>(name), lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer"})
    if (lower.find(cpu) != std::string::npos) return text;
  return {};
}

// On Linux a GPU's driver opens a device node (Mesa's /dev/dri, NVIDIA's own /dev/nvidia*).
// Without one OpenGL can only be drawn by the CPU, and finding that out by making an OpenGL
// renderer would keep Mesa's llvmpipe loaded (some 67 MiB) after it is let go.
bool NoGpuDevice() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (std::string_view(driver) != "x11" && std::string_view(driver) != "wayland")) return false;
  if (const char* soft = SDL_getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && *soft != '0') return true;
  std::error_code ec;
  for (const char* node : {"/dev/dri", "/dev/nvidia0", "/dev/nvidiactl"})
    if (std::filesystem::exists(node, ec)) return false;
  return true;
#else
  return false;
#endif
}

bool IsStandInDriver(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// SDL_VIDEODRIVER (or its hint) may name several drivers, separated by commas.
bool DriverAskedFor(std::string_view driver) { return DriverNamed(SDL_HINT_VIDEODRIVER, driver); }

// A running window manager names a window of its own on the root window, and that window names
// itself back (a property left by a manager that has gone names a window that is gone too).
bool WindowManagerRuns() {
#if defined(SDL_VIDEO_DRIVER_X11)
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string_view(driver) != "x11") return true;
  void* lib = SDL_LoadObject("libX11.so.6");
  if (!lib) return true;  // can't tell: leave it to SDL
  XlibCalls x;
  bool runs = true;
  if (x.Load(lib)) {
    if (void* d = x.OpenDisplay(nullptr)) {
      const auto atom = x.InternAtom(d, "_NET_SUPPORTING_WM_CHECK", 0);
      const auto previous = x.SetErrorHandler(IgnoreXError);
      const auto child = x.CheckWindowOf(d, x.DefaultRootWindow(d), atom);
      runs = child != 0 && x.CheckWindowOf(d, child, atom) == child;
      x.Sync(d, 0);
      x.SetErrorHandler(previous);
      x.CloseDisplay(d);
    }
  }
  SDL_UnloadObject(lib);
  return runs;
#else
  return true;
#endif
}
}  // namespace

namespace {
// The runtime's renderer; textures that outlive the runtime (held past exit) see none.
struct RendererState {
  std::unique_ptr<Renderer> renderer;
  ~RendererState() { Drop(); }
  void Drop() {
    auto r = std::move(renderer);  // textures freed meanwhile see no renderer; SDL frees their copies
  }
};
}  // namespace

Renderer* Renderer::Current() {
  auto* s = Runtime::CurrentModule<RendererState>();
  return s ? s->renderer.get() : nullptr;
}

Renderer* Renderer::Create(const Options& options) {
  DestroyCurrent();
  std::unique_ptr<Renderer> r(new Renderer());
  if (!r->Init(options)) return nullptr;
  auto& s = Runtime::Get().Module<RendererState>();
  s.renderer = std::move(r);
  return s.renderer.get();
}

void Renderer::DestroyCurrent() {
  if (auto* s = Runtime::CurrentModule<RendererState>()) s->Drop();
}

Renderer::~Renderer() {
  if (renderer_) {
    // Unbound first: SDL destroying a bound target re-creates the window surface on the way out.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyRenderer(renderer_);  // takes every texture it made with it
  }
  if (surface_) SDL_FreeSurface(surface_);
  std::free(screenPixels_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

bool Renderer::Init(const Options& o) {
  width_ = std::max(1, o.width);
  height_ = std::max(1, o.height);
  generation_ = nextGeneration_++;
  headless_ = o.headless;
  if (!headless_ && (!OpenVideo() || !OpenWindow(o))) return false;
  if (!headless_) TryGpuRenderer(o.vsync);
  if (renderer_ ? !MakeGpuScreen() : !MakeSoftwareScreen()) return false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  BindTarget(nullptr);
  if (headless_) return true;  // nothing shows the screen before a frame is drawn on it
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  return true;
}

// The video subsystem on a display someone sees.
bool Renderer::OpenVideo() {
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(Log::Format("no display to open a window on (", SDL_GetError(), "); --headless runs without one"));
    return false;
  }
  // With no display SDL falls back to drivers that show nothing: a window nobody sees, a
  // game that never ends. Those only when asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && IsStandInDriver(driver) && !DriverAskedFor(driver)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Log::Error("no display to open a window on (SDL found none, only its " + std::string(driver) +
               " driver); --headless runs without one");
    return false;
  }
  return true;
}

// A window as tall as the display allows, in the game's shape.
bool Renderer::OpenWindow(const Options& o) {
  SDL_Rect usable{0, 0, width_, height_};
  SDL_GetDisplayUsableBounds(0, &usable);
  int wh = std::min(height_, static_cast<int>(usable.h * 0.9));
  int ww = static_cast<int>(static_cast<long long>(wh) * width_ / height_);
  if (ww > usable.w * 0.9) {
    ww = static_cast<int>(usable.w * 0.9);
    wh = static_cast<int>(static_cast<long long>(ww) * height_ / width_);
  }
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(ww, 64),
                             std::max(wh, 64), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Error(Log::Format("no window: ", SDL_GetError(), "; --headless runs without one"));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

// SDL's accelerated renderer, unless it is asked off, there is no GPU, or the GPU is the CPU.
void Renderer::TryGpuRenderer(bool vsync) {
  if (!DriverNamed(SDL_HINT_RENDER_DRIVER, "software") && !NoGpuDevice()) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) {
      Log::Warning(Log::Format("no GPU renderer (", SDL_GetError(), "); using the software renderer"));
    } else if (const std::string rasteriser = SoftwareRasteriserOf(renderer_); !rasteriser.empty()) {
      // OpenGL drawn by the CPU (Mesa's llvmpipe on a machine without a GPU driver) is a
      // software renderer that costs more: its compiler alone is some 56 MiB resident.
      Log::Info("renderer: OpenGL is drawn by " + rasteriser + ", no GPU; using the software renderer");
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
  }
  if (!renderer_ && NoGpuDevice()) Log::Info("renderer: no GPU device; using the software renderer");
}

// The screen as a render target of the GPU renderer, shown letterboxed in the window.
bool Renderer::MakeGpuScreen() {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  screen_ = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (!screen_) {
    Log::Error(Log::Format("no screen target (", width_, "x", height_, "): ", SDL_GetError()));
    return false;
  }
  SDL_SetTextureScaleMode(screen_, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(screen_, SDL_BLENDMODE_NONE);
  Log::Info(Log::Format("renderer: ", info.name, software_ ? " (software)" : "", ", screen ", width_, "x", height_));
  UpdateLetterbox();
  return true;
}

bool Renderer::MakeSoftwareScreen() {
  // The software renderer draws into the screen's own pixels, headless or not, so a window
  // draws exactly what the benchmarks and the screenshots measure; a window shows them with
  // one copy a frame into its framebuffer. SDL would put that framebuffer in an OpenGL
  // texture when it can, which on a machine with a GPU gains nothing (the frame is drawn
  // already) and without one loads Mesa's llvmpipe (173 MiB resident against 67 MiB): the
  // window's plain shared-memory framebuffer instead. A GPU renderer, found above, keeps
  // SDL's accelerated path and never comes here.
  if (!headless_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Memory the system hands over zeroed, touched first by the first frame's clear (which
  // overlaps the decoding of that frame's art): SDL's own surface clears all of it at once,
  // some 6 ms of the start for a 1080 × 1920 screen.
  screenBytes_ = static_cast<size_t>(width_) * height_ * 4;
  screenPixels_ = std::calloc(screenBytes_, 1);
  surface_ = screenPixels_ ? SDL_CreateRGBSurfaceWithFormatFrom(screenPixels_, width_, height_, 32, width_ * 4, kFormat)
                           : nullptr;
  if (!surface_) {
    Log::Error(Log::Format("no screen surface (", width_, "x", height_, "): ", SDL_GetError()));
    return false;
  }
  SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);  // copied onto the window as it is
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error(Log::Format("no software renderer: ", SDL_GetError()));
    return false;
  }
  software_ = true;
  if (headless_) {
    letterbox_ = Letterbox(width_, height_, width_, height_, width_, height_);
    outputW_ = width_, outputH_ = height_;
  } else {
    if (!SDL_GetWindowSurface(window_)) {
      Log::Error(Log::Format("no framebuffer for the window: ", SDL_GetError()));
      return false;
    }
    Log::Info(Log::Format("renderer: software, into the window's framebuffer, screen ", width_, "x", height_));
    UpdateLetterbox();
  }
  return true;
}

void Renderer::UpdateLetterbox() {
  if (!window_) return;
  int ow = width_, oh = height_, ww = width_, wh = height_;
  if (surface_) {
    // The software screen is shown in the window's framebuffer, made anew at each size.
    if (SDL_Surface* frame = SDL_GetWindowSurface(window_)) ow = frame->w, oh = frame->h;
    barsDrawn_ = false;
  } else {
    // With a target bound SDL reports the target's size, not the window's: the screen texture
    // is bound between frames, so ask with nothing bound.
    SDL_Texture* bound = SDL_GetRenderTarget(renderer_);
    if (bound) SDL_SetRenderTarget(renderer_, nullptr);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (bound) SDL_SetRenderTarget(renderer_, bound);
  }
  SDL_GetWindowSize(window_, &ww, &wh);
  outputW_ = ow, outputH_ = oh;
  letterbox_ = Letterbox(width_, height_, ow, oh, ww, wh);
  FrameSignature::Invalidate();  // the window's picture is shown anew
}

bool Renderer::ResizeScreen(int width, int height) {
  width = std::max(1, width), height = std::max(1, height);
  if (width == width_ && height == height_) return true;
  SDL_SetRenderTarget(renderer_, nullptr);
  if (!surface_) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
      Log::Error(Log::Format("no screen target (", width, "x", height, "): ", SDL_GetError()));
      BindTarget(nullptr);
      return false;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_DestroyTexture(screen_);
    screen_ = t;
    width_ = width, height_ = height;
    UpdateLetterbox();
  } else {
    // SDL's software renderer draws into the surface it was made on, and a new one would
    // take every texture with it: the surface is re-cut to the new size instead.
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    if (bytes > screenBytes_) {
      void* more = std::calloc(bytes, 1);
      if (!more) {
        Log::Error(Log::Format("no screen surface (", width, "x", height, ")"));
        return false;
      }
      std::free(screenPixels_);
      screenPixels_ = more;
      screenBytes_ = bytes;
    }
    surface_->pixels = screenPixels_;
    surface_->w = width;
    surface_->h = height;
    surface_->pitch = width * 4;
    SDL_SetClipRect(surface_, nullptr);
    width_ = width, height_ = height;
    SDL_RenderSetViewport(renderer_, nullptr);
    if (window_) {
      UpdateLetterbox();
    } else {
      letterbox_ = Letterbox(width_, height_, width_, height_, width_, height_);
      outputW_ = width_, outputH_ = height_;
    }
  }
  screenCurrent_ = false;
  BindTarget(nullptr);
  return true;
}

bool Renderer::HasWindowManager() const { return WindowManagerRuns(); }

void Renderer::ToggleFullscreen() {
  if (!window_) return;
  if (!fullscreen_) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    coverDisplay_ = !HasWindowManager();
    if (coverDisplay_) {
      // Nobody would act on a request for full screen: the window covers the display itself.
      SDL_Rect bounds{0, 0, windowed_.w, windowed_.h};
      SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds);
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
      SDL_RaiseWindow(window_);
    } else if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      Log::Warning(Log::Format("full screen: ", SDL_GetError()));
      return;
    }
    fullscreen_ = true;
  } else {
    if (coverDisplay_) SDL_SetWindowBordered(window_, SDL_TRUE);
    else if (SDL_SetWindowFullscreen(window_, 0) != 0) Log::Warning(Log::Format("leaving full screen: ", SDL_GetError()));
    // Not every system puts the window back as it was.
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    fullscreen_ = false;
  }
  UpdateLetterbox();
}

bool Renderer::BindTarget(RenderTexture* target) {
  SDL_Texture* t = nullptr;
  if (target) {
    t = TargetFor(*target);
    if (!t) return false;
  } else if (!headless_) {
    t = screen_;
  }
  if (SDL_SetRenderTarget(renderer_, t) != 0) {
    Log::Error(Log::Format("can't draw into ", target ? "a render texture" : "the screen", ": ", SDL_GetError()));
    return false;
  }
  return true;
}

void Renderer::ReleaseScratch() { std::vector<uint32_t>().swap(scratch_); }

void Renderer::ReleaseTexture(void* sdlTexture, uint64_t generation) {
  if (sdlTexture && generation == generation_ && renderer_) SDL_DestroyTexture(static_cast<SDL_Texture*>(sdlTexture));
}

SDL_Texture* Renderer::TextureFor(const Texture2D& tex) {
  Texture2D::GpuCopy& g = tex.gpu();
  if (g.texture && g.generation != generation_) g = {};  // made by a renderer that is gone
  const int w = tex.width(), h = tex.height();
  if (w <= 0 || h <= 0) return nullptr;
  std::vector<RectInt> blocks;
  if (!g.texture) {
    // Streaming on the software renderer, where locking one hands back its own pixels: a
    // faded copy is blended by hand from them (SdlDrawContext).
    auto* t = SDL_CreateTexture(renderer_, kFormat, software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                w, h);
    if (!t) {
      Log::Error(Log::Format("texture ", tex.name, " (", w, "x", h, ") can't be made: ", SDL_GetError()));
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, ScaleModeOf(tex.filterMode));
    g = {t, generation_, 0, tex.filterMode};
    blocks.push_back(tex.bounds());
  } else if (g.version != tex.version()) {
    if (!tex.ChangesSince(g.version, blocks)) blocks.assign(1, tex.bounds());
  }
  auto* t = static_cast<SDL_Texture*>(g.texture);
  if (g.filter != tex.filterMode) {
    SDL_SetTextureScaleMode(t, ScaleModeOf(tex.filterMode));
    g.filter = tex.filterMode;
  }
  g.version = tex.version();
  if (blocks.empty()) return t;  // up to date: art that let go of its pixels isn't decoded again
  // Opaque while every texel uploaded since the first, whole upload is.
  bool opaque = blocks.size() == 1 && blocks[0] == tex.bounds() ? true : g.opaque;
  const auto& data = tex.GetRawTextureData();
  const bool alpha8 = tex.format() == TextureFormat::Alpha8;
  const bool bleed = tex.filterMode == FilterMode::Bilinear;
  for (const RectInt& b0 : blocks) {
    const RectInt b = RectInt::Intersect(b0, tex.bounds());
    if (b.empty()) continue;
    // In bands of about 256 KiB: a buffer the size of a screen would be new memory to fault in
    // and clear for each large picture, where a small one stays in the cache.
    const int bandRows = std::clamp(kUploadBandPixels / b.width, 1, b.height);
    scratch_.resize(static_cast<size_t>(b.width) * bandRows);
    // SDL rows go top-down: the block's top row first.
    for (int top = 0; top < b.height; top += bandRows) {
      const int rows = std::min(bandRows, b.height - top);
      for (int r = 0; r < rows; ++r) {
        const int y = b.y + b.height - 1 - (top + r);
        uint32_t* out = &scratch_[static_cast<size_t>(r) * b.width];
        const size_t row = static_cast<size_t>(y) * w + b.x;
        if (alpha8) {
          for (int i = 0; i < b.width; ++i) out[i] = (static_cast<uint32_t>(data[row + i]) << 24) | 0x00FFFFFFu;
          continue;
        }
        // A plain loop the compiler vectorises; the few clear black pixels are mended after.
        const uint8_t* p = &data[row * 4];
        uint32_t clear = 0;
        for (int i = 0; i < b.width; ++i) {
          const uint8_t* q = p + static_cast<size_t>(i) * 4;
          out[i] = (static_cast<uint32_t>(q[3]) << 24) | (static_cast<uint32_t>(q[0]) << 16) |
                   (static_cast<uint32_t>(q[1]) << 8) | q[2];
          clear |= out[i] == 0;
        }
        if (bleed && clear)
          for (int i = 0; i < b.width; ++i)
            if (out[i] == 0) out[i] = BleedInto(data, w, h, b.x + i, y);
      }
      const auto band = scratch_.begin() + static_cast<std::ptrdiff_t>(rows) * b.width;
      if (opaque) opaque = std::all_of(scratch_.begin(), band, [](uint32_t p) { return p >= 0xFF000000u; });
      const SDL_Rect rect{b.x, h - (b.y + b.height) + top, b.width, rows};
      SDL_UpdateTexture(t, &rect, scratch_.data(), b.width * 4);
    }
  }
  g.opaque = opaque;
  return t;
}

SDL_Texture* Renderer::TargetFor(RenderTexture& target) {
  RenderTexture::GpuTarget& g = target.gpu();
  if (g.texture && g.generation != generation_) g = {};
  if (!g.texture) {
    auto* t = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, target.width(), target.height());
    if (!t) {
      Log::Error(Log::Format("render texture ", target.name, " (", target.width(), "x", target.height(),
                             ") can't be made: ", SDL_GetError()));
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, ScaleModeOf(target.filterMode));
    g = {t, generation_};
    // A new target starts clear, whatever the driver left in it.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, previous);
  }
  return static_cast<SDL_Texture*>(g.texture);
}

void Renderer::DrawCamera(Camera& camera, int targetW, int targetH, std::vector<const Texture2D*>* artFound) {
  // The camera's clear is the context's: it is left out under an opaque full-target picture.
  struct Item {
    Drawable* drawable;
    int order;
    float z;
    uint64_t seq;
  };
  std::vector<Item> items;
  items.reserve(Drawable::World().size());
  for (const Drawable::WorldEntry& e : Drawable::World()) {
    const Component* owner = e.owner;
    if (!owner->isActiveAndEnabled() || !camera.Sees(owner->gameObject().layer())) continue;
    items.push_back({e.drawable, e.drawable->sortingOrder(), owner->transform().position().z, e.order});
  }
  // Lower order first; at the same order the farther one (greater z) is drawn first.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.seq < b.seq;
  });
  SdlDrawContext ctx(*this, camera, targetW, targetH, artFound);
  for (const Item& it : items) it.drawable->Draw(ctx);
  ctx.Flush();
  std::vector<RenderLayer*> layers = RenderLayer::All();
  std::stable_sort(layers.begin(), layers.end(),
                   [](const RenderLayer* a, const RenderLayer* b) { return a->renderOrder() < b->renderOrder(); });
  for (RenderLayer* layer : layers) {
    // A layer may go away while another draws (it shouldn't, but never touch a freed one).
    const auto& now = RenderLayer::All();
    if (std::find(now.begin(), now.end(), layer) == now.end()) continue;
    layer->RenderWith(camera, ctx);
  }
}

void Renderer::RenderCamera(Camera& camera) {
  if (drawing_) {
    Log::Error("Camera::Render inside a frame being drawn; ignored");
    return;
  }
  drawing_ = true;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  RenderTexture* target = camera.targetTexture.get();
  if (BindTarget(target)) DrawCamera(camera, target ? target->width() : width_, target ? target->height() : height_);
  SDL_RenderFlush(renderer_);
  SDL_SetRenderTarget(renderer_, previous);
  drawing_ = false;
}

std::vector<const Texture2D*> Renderer::FindArtAhead() {
  std::vector<const Texture2D*> art;
  for (Camera* cam : Camera::allCameras()) {
    if (!cam->isActiveAndEnabled()) continue;
    const RenderTexture* target = cam->targetTexture.get();
    DrawCamera(*cam, target ? target->width() : width_, target ? target->height() : height_, &art);
  }
  return art;
}

void Renderer::UploadAsDecoded(std::vector<const Texture2D*> art) {
  // Each picture is uploaded as soon as it is in; with none in, the smallest is waited for (or
  // decoded here, when no thread has started it), so the largest keeps a thread to itself.
  std::stable_sort(art.begin(), art.end(), [](const Texture2D* a, const Texture2D* b) {
    return static_cast<long long>(a->width()) * a->height() < static_cast<long long>(b->width()) * b->height();
  });
  while (!art.empty()) {
    auto next = std::find_if(art.begin(), art.end(), [](const Texture2D* t) { return t->pixelsReady(); });
    if (next == art.end()) next = art.begin();
    TextureFor(**next);
    art.erase(next);
  }
}

void Renderer::RenderFrame() {
  if (drawing_) return;
  drawing_ = true;
  // A frame that defers art hands it to the threads as it meets it anyway.
  std::vector<const Texture2D*> ahead;
  if (std::exchange(decodeArtAhead_, false) && !Texture2D::DrawingDeferred()) ahead = FindArtAhead();
  // Start from black, so a camera that doesn't clear shows the same headless as in a window.
  BindTarget(nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // After the clear, which the threads' decoding overlaps (a first frame's screen is new memory).
  UploadAsDecoded(std::move(ahead));
  for (Camera* cam : Camera::allCameras()) {
    if (!cam->isActiveAndEnabled()) continue;
    RenderTexture* target = cam->targetTexture.get();
    if (!BindTarget(target)) continue;
    DrawCamera(*cam, target ? target->width() : width_, target ? target->height() : height_);
  }
  BindTarget(nullptr);
  SDL_RenderFlush(renderer_);  // headless nothing presents; the picture must be finished now
  screenCurrent_ = true;
  ++framesDrawn_;
  Texture2D::FrameDrawn();
  drawing_ = false;
  if (!headless_) PresentScreen();
}

void Renderer::PresentScreen() {
  if (surface_) {
    PresentSurface();
    return;
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const auto& b = letterbox_.box();
  const SDL_Rect dst{b.x, b.y, b.width, b.height};
  SDL_RenderCopy(renderer_, screen_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  SDL_SetRenderTarget(renderer_, screen_);
}

void Renderer::PresentSurface() {
  SDL_Surface* frame = SDL_GetWindowSurface(window_);
  if (!frame) return;
  if (frame->w != outputW_ || frame->h != outputH_) UpdateLetterbox();  // a size change not yet told
  if (!barsDrawn_) {
    SDL_FillRect(frame, nullptr, SDL_MapRGB(frame->format, 0, 0, 0));
    barsDrawn_ = true;
  }
  const auto& b = letterbox_.box();
  SDL_Rect dst{b.x, b.y, b.width, b.height};
  const Uint32 f = frame->format->format;
  if (b.width == width_ && b.height == height_) {
    SDL_BlitSurface(surface_, nullptr, frame, &dst);
  } else if ((f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888) && !SDL_MUSTLOCK(frame)) {
    // Filtered as a GPU shows the screen. The framebuffer's bytes are laid out as the screen's
    // (its alpha byte unused), which SDL's linear stretch needs.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(frame->pixels, frame->w, frame->h, 32, frame->pitch, kFormat);
    if (view) {
      SDL_SoftStretchLinear(surface_, nullptr, view, &dst);
      SDL_FreeSurface(view);
    }
  } else {
    SDL_BlitScaled(surface_, nullptr, frame, &dst);
  }
  SDL_UpdateWindowSurface(window_);
}

void Renderer::OnRenderStage() {
  // A window leaves a frame that would look like the one it shows undrawn and unshown.
  if (!headless_) {
    // A framebuffer made anew at another size holds nothing yet, whether or not its event came.
    if (surface_)
      if (SDL_Surface* frame = SDL_GetWindowSurface(window_); frame && (frame->w != outputW_ || frame->h != outputH_))
        UpdateLetterbox();
    const auto& b = letterbox_.box();
    if (FrameSignature::Unchanged(b.x * 65536 + b.width, b.y * 65536 + b.height)) return;
  }
  if (!headless_ || alwaysDraw_) RenderFrame();
}

void Renderer::EnsureScreenFrame() {
  // In a window the screen always holds the last frame shown.
  if (headless_ && !screenCurrent_) RenderFrame();
}

bool Renderer::ReadPixels(RenderTexture* source, RectInt block, std::vector<Color32>& out) {
  out.clear();
  const int tw = source ? source->width() : width_, th = source ? source->height() : height_;
  if (block.empty() || RectInt::Intersect(block, {0, 0, tw, th}) != block) {
    Log::Error(Log::Format("ReadPixels: block (", block.x, ", ", block.y, ") ", block.width, "x", block.height,
                           " is not inside the ", source ? "render texture" : "screen", " (", tw, "x", th, ")"));
    return false;
  }
  if (!source) EnsureScreenFrame();
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (!BindTarget(source)) return false;
  scratch_.resize(static_cast<size_t>(block.width) * block.height);
  const SDL_Rect rect{block.x, th - (block.y + block.height), block.width, block.height};
  const int rc = SDL_RenderReadPixels(renderer_, &rect, kFormat, scratch_.data(), block.width * 4);
  SDL_SetRenderTarget(renderer_, previous);
  if (rc != 0) {
    Log::Error(Log::Format("ReadPixels: ", SDL_GetError()));
    return false;
  }
  out.resize(scratch_.size());
  for (int j = 0; j < block.height; ++j) {
    const uint32_t* row = &scratch_[static_cast<size_t>(block.height - 1 - j) * block.width];
    Color32* dst = &out[static_cast<size_t>(j) * block.width];
    for (int i = 0; i < block.width; ++i) {
      const uint32_t p = row[i];
      dst[i] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                static_cast<uint8_t>(p >> 24)};
    }
  }
  return true;
}

}  // namespace sc

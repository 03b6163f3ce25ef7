#pragma once
// SDL2's renderer: a window's GPU renderer or, without a GPU and headless, SDL's software
// renderer on a surface of the screen's size.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Texture2D.h"

namespace sc {

class Camera;
class RenderTexture;

/// Draws the cameras. In a window each frame is drawn into a screen-sized target (a GPU texture,
/// or the software renderer's own pixels as headless) and shown letterboxed; headless, only the frames something looks at are drawn (a screenshot, a
/// capture with Camera::Render, a read-back of the screen), with the same result.
class Renderer {
 public:
  struct Options {
    bool headless = true;
    int width = 1080, height = 1920;  // the game's screen, pixels
    bool vsync = true;
    std::string title = "Sugarcloud";
  };

  /// Makes the renderer (replacing one made before); null with a logged reason on failure.
  static Renderer* Create(const Options& options);
  static Renderer* Current();
  static void DestroyCurrent();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  bool headless() const { return headless_; }
  bool software() const { return software_; }
  SDL_Renderer* sdl() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  /// The software renderer with the screen bound (headless or in a window): the screen's own
  /// pixels, for what is cheaper drawn by hand than by SDL (flush SDL's queued calls first).
  /// Null otherwise.
  SDL_Surface* BoundScreenSurface() const { return surface_ && !SDL_GetRenderTarget(renderer_) ? surface_ : nullptr; }
  /// The window's drawable pixels (the screen's size headless).
  int outputWidth() const { return outputW_; }
  int outputHeight() const { return outputH_; }
  /// Identifies this renderer in the GPU copies of textures.
  uint64_t generation() const { return generation_; }

  /// The Render stage: in a window, draws and shows the frame; headless, draws only when
  /// asked to (screenshots, SetAlwaysDraw).
  void OnRenderStage();
  /// Every enabled camera by depth into its target, then (in a window) shows the screen.
  void RenderFrame();
  /// One camera into its target now.
  void RenderCamera(Camera& camera);
  /// Headless: draws this frame if it hasn't been, so the screen holds what a window shows.
  void EnsureScreenFrame();
  /// A new frame began: the screen no longer shows it (the Input stage calls this).
  void BeginFrame() { screenCurrent_ = false; }
  /// Headless runs draw every frame (benchmarks, --fps).
  void SetAlwaysDraw(bool on) { alwaysDraw_ = on; }
  bool alwaysDraw() const { return alwaysDraw_; }
  /// Whether every frame is drawn (a window, or SetAlwaysDraw), as opposed to only those
  /// something looks at.
  bool drawsEveryFrame() const { return !headless_ || alwaysDraw_; }
  /// Frames drawn so far (screen frames, not single cameras).
  long long framesDrawn() const { return framesDrawn_; }
  /// The next frame drawn whole (not deferring art) first finds the file art it shows and
  /// has it all decoded side by side on the background threads. A new scene asks for it.
  void DecodeArtAhead() { decodeArtAhead_ = true; }

  /// Copies `block` (pixels from the lower-left corner) of `source` (null: the screen)
  /// into `out`, rows bottom-up. False, logged, when the block is outside or reading fails.
  bool ReadPixels(RenderTexture* source, RectInt block, std::vector<Color32>& out);

  /// The GPU copy of a texture, made or updated on demand.
  SDL_Texture* TextureFor(const Texture2D& texture);
  /// The render target of a render texture, made on demand.
  SDL_Texture* TargetFor(RenderTexture& target);
  /// Lets go of the buffer kept for uploads and read-backs (a scene's worth can be a screen).
  void ReleaseScratch();
  /// Frees a GPU copy made by this renderer (textures call it when they die).
  void ReleaseTexture(void* sdlTexture, uint64_t generation);

  /// The window: letterbox mapping, full screen, size changes.
  const Letterbox& letterbox() const { return letterbox_; }
  void UpdateLetterbox();
  /// A new size for the game's screen (a turned window): a new screen target in a window, the
  /// same surface cut to the new size headless. Textures are kept. False, logged, on failure.
  bool ResizeScreen(int width, int height);
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  /// Whether something acts on a request for full screen (on X11, a window manager).
  bool HasWindowManager() const;

 private:
  Renderer() = default;
  bool Init(const Options& options);
  // Init's steps: a window's display and window, the GPU renderer when there is a real GPU,
  // then the screen for whichever renderer it is.
  bool OpenVideo();
  bool OpenWindow(const Options& options);
  void TryGpuRenderer(bool vsync);
  bool MakeGpuScreen();
  bool MakeSoftwareScreen();
  bool BindTarget(RenderTexture* target);
  void DrawCamera(Camera& camera, int targetW, int targetH, std::vector<const Texture2D*>* artFound = nullptr);
  /// The file art the next frame draws, handed to the decoding threads.
  std::vector<const Texture2D*> FindArtAhead();
  void UploadAsDecoded(std::vector<const Texture2D*> art);
  void PresentScreen();
  /// The software screen copied into the window's framebuffer, letterboxed.
  void PresentSurface();

  // Numbers every renderer of the process, so a texture never frees into a later one.
  static inline uint64_t nextGeneration_ = 1;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the software renderer's screen, headless or in a window
  void* screenPixels_ = nullptr;    // its pixels
  size_t screenBytes_ = 0;          // room in them
  SDL_Texture* screen_ = nullptr;   // the GPU renderer's screen target
  int outputW_ = 0, outputH_ = 0;
  bool barsDrawn_ = false;
  bool headless_ = true;
  bool software_ = true;
  bool fullscreen_ = false;
  bool coverDisplay_ = false;      // full screen made by hand: borderless, at the display's bounds
  SDL_Rect windowed_{0, 0, 0, 0};  // where the window was before full screen
  bool alwaysDraw_ = false;
  int width_ = 0, height_ = 0;
  uint64_t generation_ = 0;
  long long framesDrawn_ = 0;
  bool screenCurrent_ = false;  // the screen holds a picture of this frame
  bool drawing_ = false;
  bool decodeArtAhead_ = false;
  Letterbox letterbox_;
  std::vector<uint32_t> scratch_;
};

}  // namespace sc

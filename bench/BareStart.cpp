// The reference for the game's start and memory: a bare SDL2 program that opens the same
// headless screen (SDL's software renderer on a 1080 × 1920 surface) and draws one frame, then
// prints the moment the way the game's SUGARCLOUD_FIRST_FRAME_EXIT does.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
  const int w = argc > 2 ? std::atoi(argv[1]) : 1080, h = argc > 2 ? std::atoi(argv[2]) : 1920;
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = screen ? SDL_CreateSoftwareRenderer(screen) : nullptr;
  if (!r) return 1;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, 250, 240, 230, 255);
  SDL_RenderClear(r);
  const SDL_Rect panel{w / 8, h / 4, w * 3 / 4, h / 2};
  SDL_SetRenderDrawColor(r, 240, 120, 180, 200);
  SDL_RenderFillRect(r, &panel);
  SDL_RenderFlush(r);
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::printf("first frame bare %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  std::fflush(stdout);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(screen);
  SDL_Quit();
  return 0;
}

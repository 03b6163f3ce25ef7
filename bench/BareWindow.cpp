// The reference for the game's idle in a window: a bare SDL2 program that opens a window of
// the game's shape with SDL's default renderer and clears and presents it every frame, as
// simply as a loop can, for the given seconds (default 40); "novsync" after them asks for no
// wait on the display.
#include <SDL.h>

#include <cstdlib>

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 40;
  const bool vsync = !(argc > 2 && SDL_strcmp(argv[2], "novsync") == 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 518, 921, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0)) : nullptr;
  if (!r) return 1;
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
  for (bool run = true; run && SDL_GetTicks64() < end;) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) run = false;
    SDL_SetRenderDrawColor(r, 250, 240, 230, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

/* The yardstick for the game's idle cost: a bare SDL window of the game's size at scale 2,
 * on the same plain framebuffer surface, woken every TICK_MS milliseconds (the title's 30 by
 * default) to fill and present one 64 x 64 region, and nothing else.
 * Usage: bare_window [TICK_MS] */
#include <SDL.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  const Uint32 tick = argc > 1 ? (Uint32)atoi(argv[1]) : 30;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare window", 0, 0, 962, 770, 0);
  if (!window) return 1;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_FillRect(surface, NULL, 0);
  SDL_UpdateWindowSurface(window);
  Uint64 due = SDL_GetTicks64() + tick;
  Uint8 shade = 0;
  for (;;) {
    const Uint64 now = SDL_GetTicks64();
    if (now >= due) {
      due += tick;
      if (due <= now) due = now + tick;
      SDL_Rect region = {449, 353, 64, 64};
      SDL_FillRect(surface, &region, SDL_MapRGB(surface->format, shade, shade, 255));
      shade = (Uint8)(shade + 16);
      SDL_UpdateWindowSurfaceRects(window, &region, 1);
      continue;
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, (int)(due - now)) && e.type == SDL_QUIT) break;
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

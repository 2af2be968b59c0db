// The game's entry: the SDL backend and its event loop around the core's handlers.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/sdl/sdl_platform.h"
#include "shell/core.h"
#include "state/keys.h"

namespace {

void HandleEvent(gd::Game& game, gd::SdlPlatform& platform, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: gd::CloseWindow(game); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        gd::Repaint(game);
        platform.ShowAll(game.Pict);
      } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        gd::CloseWindow(game);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int16_t key = gd::VirtualKeyOf(e.key.keysym.sym);
      if (key == 0) break;
      const int16_t shift = (SDL_GetModState() & KMOD_SHIFT) ? gd::kShiftBit : 0;
      if (e.type == SDL_KEYDOWN)
        gd::PictKeyDown(game, key, shift);
      else
        gd::PictKeyUp(game, key, shift);
      break;
    }
    default: break;
  }
}

// One thread: wait for the next event or the next due timer, and run one handler at a time.
void RunEventLoop(gd::Game& game, gd::SdlPlatform& platform) {
  while (!platform.CloseRequested()) {
    platform.PumpMusic();
    gd::TimerId which = gd::TimerId::Timer1;
    const int wait = platform.NextTimerWait(which);
    if (wait == 0) {
      platform.TimerFired(which);
      if (which == gd::TimerId::Timer1)
        gd::Timer1Tick(game);
      else
        gd::Timer2Tick(game);
      continue;
    }
    SDL_Event e;
    if (wait < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, wait))
      HandleEvent(game, platform, e);
  }
}

}  // namespace

int main(int, char**) {
  gd::SdlPlatform platform;
  if (!platform.Ready()) {
    std::fprintf(stderr, "glimmerdeep: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  gd::Game game(platform);
  if (!gd::StartUp(game)) return 1;
  RunEventLoop(game, platform);
  gd::ShutDown(game);
  return 0;
}

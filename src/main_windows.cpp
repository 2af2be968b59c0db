// The game's entry on Windows: the Win32 backend and its event loop around the core's handlers.
#include "platform/win32/win32_platform.h"
#include "shell/core.h"

namespace {

void HandleEvent(gd::Game& game, gd::Win32Platform& platform, const gd::WindowEvent& e) {
  switch (e.kind) {
    case gd::WindowEvent::Kind::Close: gd::CloseWindow(game); break;
    case gd::WindowEvent::Kind::Exposed:
      gd::Repaint(game);
      platform.ShowAll(game.Pict);
      break;
    case gd::WindowEvent::Kind::KeyDown: gd::PictKeyDown(game, e.key, e.shift); break;
    case gd::WindowEvent::Kind::KeyUp: gd::PictKeyUp(game, e.key, e.shift); break;
  }
}

// One thread: wait for the next message or the next due timer, and run one handler at a time.
void RunEventLoop(gd::Game& game, gd::Win32Platform& platform) {
  while (!platform.CloseRequested()) {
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
    if (auto e = platform.WaitEvent(wait)) HandleEvent(game, platform, *e);
  }
}

}  // namespace

int main() {
  gd::Win32Platform platform;
  if (!platform.Ready()) {
    MessageBoxW(nullptr, L"The game's window could not be opened.", L"Glimmerdeep",
                MB_OK | MB_ICONERROR);
    return 1;
  }
  gd::Game game(platform);
  if (!gd::StartUp(game)) return 1;
  RunEventLoop(game, platform);
  gd::ShutDown(game);
  return 0;
}

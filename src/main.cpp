// The game's entry: the SDL backend and its event loop around the core's handlers.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/places.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/command_line.h"
#include "shell/core.h"
#include "shell/event_loop.h"
#include "shell/keyboard.h"

namespace {

void HandleEvent(gd::Game& game, gd::SdlPlatform& platform, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: gd::CloseWindow(game); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        gd::Repaint(game);
        platform.ShowAll(game.Pict);
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        platform.ShowAll(game.Pict);  // into or out of fullscreen: a new window surface
      } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        gd::CloseWindow(game);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keymod mods = SDL_GetModState();
      gd::KeyboardEvent(game, gd::KeyboardKeyOf(e.key), e.type == SDL_KEYDOWN,
                        (mods & KMOD_SHIFT) != 0, (mods & KMOD_CTRL) != 0);
      break;
    }
    default: break;
  }
}

// The folders of this run: data found from the program's own location (or GLIMMERDEEP_DATA),
// writing beside it only in a build folder. SDL reports the program's folder without SDL_Init.
gd::GameFolders ChooseGameFolders() {
  char* base = SDL_GetBasePath();
  const std::string programFolder = base ? base : "./";
  SDL_free(base);
  return gd::ChooseFolders(gd::ProbeFolderFacts(programFolder, GD_DATA_FROM_PROGRAM));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const gd::CommandLine line = gd::ParseCommandLine(args);
  switch (line.action) {
    case gd::CommandLine::Action::Fail:
      std::fprintf(stderr, "glimmerdeep: %s\nTry 'glimmerdeep --help' for the options.\n",
                   line.error.c_str());
      return 1;
    case gd::CommandLine::Action::Version: std::printf("glimmerdeep %s\n", GD_VERSION); return 0;
    case gd::CommandLine::Action::Help:
    case gd::CommandLine::Action::Play: break;
  }
  const gd::GameFolders folders = ChooseGameFolders();
  if (line.action == gd::CommandLine::Action::Help) {
    std::fputs(gd::HelpText(folders.data, folders.write).c_str(), stdout);
    return 0;
  }
  if (!gd::CreateFolders(folders.write))
    std::fprintf(stderr, "glimmerdeep: cannot create %s; progress will not be kept\n",
                 folders.write.c_str());
  // Desktops on Wayland match the window to its desktop entry by this name.
  SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", GD_APP_ID);
  gd::SdlPlatform platform;
  if (platform.NoDisplay()) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "glimmerdeep: no display found (%s%s); the game needs a desktop\n",
                 display ? "cannot open DISPLAY=" : "DISPLAY is not set", display ? display : "");
    return 1;
  }
  if (!platform.Ready()) {
    std::fprintf(stderr, "glimmerdeep: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  platform.SetFolders(folders);
  gd::Game game(platform);
  if (!gd::StartUp(game, line.start)) return 1;
  gd::RunEventLoop(game, platform, [&](int wait) {
    SDL_Event e;
    if (wait < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, wait))
      HandleEvent(game, platform, e);
  });
  gd::ShutDown(game);
  return 0;
}

// The game's entry on Windows: the Win32 backend and its event loop around the core's handlers.
#include <string>
#include <vector>

#include "platform/win32/wide.h"
#include "platform/win32/win32_platform.h"
#include "shell/command_line.h"
#include "shell/core.h"
#include "shell/event_loop.h"
#include "shell/keyboard.h"

namespace {

// Takes the arguments from the process's wide command line, since main here has no parameters, and
// turns each into UTF-8. Index 0 is the program's own name and is skipped. When the split fails
// the result is empty, the same as for a start without arguments.
std::vector<std::string> Arguments() {
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!argv) return args;
  for (int i = 1; i < count; ++i) args.push_back(gd::Utf8(argv[i]));
  // The pointers and their strings are one block, so a single LocalFree releases them, and only
  // after the loop has converted every argument.
  LocalFree(argv);
  return args;
}

// An answer to the command line: to the console or file the program was started from, or, when
// there is none (started from Explorer), in a message box.
void Tell(const std::string& text, bool problem) {
  HANDLE out = GetStdHandle(problem ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  bool attached = false;
  // A standard handle that already exists, such as a redirection to a file, wins. The parent's
  // console is attached only without one, and when that fails too, out stays unusable and the
  // message box below takes the text.
  if ((!out || out == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    out = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                      nullptr);
    attached = true;
  }
  if (out && out != INVALID_HANDLE_VALUE) {
    DWORD mode = 0, written = 0;
    // GetConsoleMode succeeds only on a console, which tells it from a file or pipe: a console
    // gets UTF-16, the others get the UTF-8 bytes unchanged.
    if (GetConsoleMode(out, &mode)) {
      const std::wstring wide = gd::Wide(text);
      WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
      WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
    // Only a handle opened here is closed; a standard handle belongs to the process.
    if (attached) CloseHandle(out);
    return;
  }
  MessageBoxW(nullptr, gd::Wide(text).c_str(), L"Glimmerdeep",
              MB_OK | (problem ? MB_ICONWARNING : 0u));
}

void HandleEvent(gd::Game& game, gd::Win32Platform& platform, const gd::WindowEvent& e) {
  switch (e.kind) {
    case gd::WindowEvent::Kind::Close: gd::CloseWindow(game); break;
    case gd::WindowEvent::Kind::Exposed:
      // Repaint comes first, so that ShowAll is given Pict as Repaint leaves it.
      gd::Repaint(game);
      platform.ShowAll(game.Pict);
      break;
    case gd::WindowEvent::Kind::KeyDown:
    case gd::WindowEvent::Kind::KeyUp:
      gd::KeyboardEvent(game, e.key, e.kind == gd::WindowEvent::Kind::KeyDown, e.shift, e.ctrl);
      break;
  }
}

}  // namespace

int main() {
  const std::vector<std::string> args = Arguments();
  const gd::CommandLine line = gd::ParseCommandLine(args);
  // Every action except Play returns from inside the switch, before a platform or game exists, so
  // these answers never open the game's window.
  switch (line.action) {
    case gd::CommandLine::Action::Fail:
      Tell("glimmerdeep: " + line.error + "\nTry 'glimmerdeep --help' for the options.\n", true);
      return 1;
    case gd::CommandLine::Action::Version: Tell("glimmerdeep " GD_VERSION "\n", false); return 0;
    case gd::CommandLine::Action::Help: {
      // Beside the program, always: the Linux build's folder variables do not apply here.
      const std::string dat = gd::ModuleFolder() + "Dat\\";
      std::string help = gd::HelpText(dat, dat);
      // Everything from the first mention of the variable to the end of the help is cut, so text
      // added after that note is dropped here as well.
      if (const size_t note = help.find("GLIMMERDEEP_DATA"); note != std::string::npos)
        help.erase(note);
      Tell(help, false);
      return 0;
    }
    case gd::CommandLine::Action::Play: break;
  }
  // Declared before game, which is built on it, and therefore destroyed after it.
  gd::Win32Platform platform;
  if (!platform.Ready()) {
    MessageBoxW(nullptr, L"The game's window could not be opened.", L"Glimmerdeep",
                MB_OK | MB_ICONERROR);
    return 1;
  }
  gd::Game game(platform);
  if (!gd::StartUp(game, line.start)) return 1;
  // Each call handles at most one event; when WaitEvent returns none, control simply goes back to
  // the loop.
  gd::RunEventLoop(game, platform, [&](int wait) {
    if (auto e = platform.WaitEvent(wait)) HandleEvent(game, platform, *e);
  });
  gd::ShutDown(game);
  return 0;
}

// glimmerdeep-shot: the game on the headless backend, driven by ticks and key presses given in
// order, writes its screen as PNG and lists the rectangles where text was drawn on it, one
// "x y w h" a line, and in the hall the walker's, whose blink runs on the clock. A backend's
// window is compared with this picture outside those rectangles, where the fonts of two systems
// and the moment of the picture may differ.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>

#include "hall/walker.h"
#include "platform/headless/headless_platform.h"
#include "platform/media/media.h"
#include "shell/core.h"
#include "sim/driver.h"

namespace {

constexpr const char* kUsage =
    "usage: glimmerdeep-shot --folder DIR [--ticks N | --press KEY]... PICTURE.png TEXT.txt\n"
    "  DIR holds the Dat/ folder; KEY is a virtual-key number (90 is Z, 113 is F2).\n"
    "  TEXT.txt lists where text was drawn since the start or the last --press,\n"
    "  and in the hall where the walker stands.\n";

bool Number(const char* text, int& value) {
  const std::string s = text;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size() && value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  gd::HeadlessPlatform platform;
  gd::Game game(platform);
  std::string folder, picture, text;
  struct Step {
    bool press;
    int value;
  };
  std::vector<Step> steps;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    int value = 0;
    if ((arg == "--ticks" || arg == "--press") && i + 1 < argc && Number(argv[i + 1], value)) {
      steps.push_back({arg == "--press", value});
      ++i;
    } else if (arg == "--folder" && i + 1 < argc) {
      folder = argv[++i];
    } else if (picture.empty() && arg.rfind("--", 0) != 0) {
      picture = arg;
    } else if (text.empty() && arg.rfind("--", 0) != 0) {
      text = arg;
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (folder.empty() || picture.empty() || text.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (folder.back() != '/') folder += '/';
  platform.programFolder = folder;
  if (!gd::StartUp(game)) {
    std::fprintf(stderr, "glimmerdeep-shot: the game did not start from %s\n", folder.c_str());
    return 1;
  }
  for (const Step& step : steps) {
    if (step.press) {
      platform.textRects.clear();
      gd::PressKey(game, platform, static_cast<int16_t>(step.value));
      gd::ReleaseKey(game, platform, static_cast<int16_t>(step.value));
    } else {
      gd::RunTicks(game, platform, step.value);
    }
  }
  if (game.state.GameMode == gd::ModeHall) {
    const gd::WalkerPicture walker = gd::WalkerPlacement(game.state);
    const double scale = game.state.ScreenScale;
    const int x = static_cast<int>(walker.X * scale), y = static_cast<int>(walker.Y * scale);
    const int size = static_cast<int>(32 * scale) + 1;
    platform.textRects.push_back({x, y, size, size});
  }
  std::ofstream rects(text);
  for (const gd::Rect& r : platform.textRects)
    rects << r.x << ' ' << r.y << ' ' << r.w << ' ' << r.h << '\n';
  if (!gd::WritePng(game.Pict, picture) || !rects.flush()) {
    std::fprintf(stderr, "glimmerdeep-shot: cannot write %s or %s\n", picture.c_str(),
                 text.c_str());
    return 1;
  }
  return 0;
}

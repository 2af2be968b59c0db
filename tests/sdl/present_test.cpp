#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/raster.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/core.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

// The real backend's window with the game started in it, in a folder of its own.
class SdlPresent : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform.Ready()) << SDL_GetError();
    platform.SetProgramFolder(folder.Path());
    started = StartUp(game);
    ASSERT_TRUE(started);
  }
  void TearDown() override {
    if (started) ShutDown(game);
  }

  SdlPlatform platform;
  test::TempProgramFolder folder;
  Game game{platform};
  bool started = false;
};

// What a handler drew may reach past the window (a scene's text at y 999); the X server
// refuses such a rectangle and the game died of it. Only what lies inside is handed on.
TEST_F(SdlPresent, RectanglesAreCutToTheWindowBeforeTheyAreShown) {
  const Rect drawn[] = {{10, 10, 20, 20},   {470, 370, 100, 100}, {0, 999, 480, 60},
                        {-50, -50, 60, 60}, {-5, 100, 2000, 10},  {480, 0, 10, 10}};
  ClearSurface(game.Pict, 0x123456);  // all of it changed since the title was shown
  platform.ShowPict(game.Pict, drawn);
  // Pict sits one pixel in from the window's edge, inside its border.
  const std::vector<Rect> shown = {
      {11, 11, 20, 20}, {471, 371, 10, 14}, {1, 1, 10, 10}, {1, 101, 480, 10}};
  EXPECT_EQ(platform.LastShown(), shown);
  EXPECT_EQ(ClipRects(drawn, 480, 384).size(), 4u);
}

// Only what changed goes to the window: the same picture again sends nothing, and a change
// goes as the box of its changed pixels.
TEST_F(SdlPresent, OnlyWhatChangedIsShown) {
  const Rect whole{0, 0, game.Pict.w, game.Pict.h};
  platform.ShowPict(game.Pict, {&whole, 1});
  EXPECT_TRUE(platform.LastShown().empty());  // the title as it was shown at start-up
  game.Pict.Set(100, 50, 0xFF00FF);
  game.Pict.Set(140, 51, 0x00FF00);  // the next row: one box for both
  game.Pict.Set(20, 300, 0xFFFFFF);
  const Rect around{0, 40, 480, 300};
  platform.ShowPict(game.Pict, {&around, 1});
  const std::vector<Rect> shown = {{101, 51, 41, 2}, {21, 301, 1, 1}};
  EXPECT_EQ(platform.LastShown(), shown);
  // What went is what is shown: the window's pixels now hold the change.
  SDL_Surface* s = SDL_GetWindowSurface(platform.Window());
  ASSERT_NE(s, nullptr);
  const auto* px = static_cast<const uint8_t*>(s->pixels);
  EXPECT_EQ(*reinterpret_cast<const uint32_t*>(px + 51 * s->pitch + 101 * 4) & 0xFFFFFF, 0xFF00FFu);
}

// The title's prompt is drawn over itself every tick from its kept frames, and changes its box
// only where it inks: the present looks at those columns only, and at what else was drawn in
// the box in that rectangle of its own.
TEST_F(SdlPresent, ATextDrawnFromItsFramesIsShownWhereItInked) {
  SDL_Surface* s = SDL_GetWindowSurface(platform.Window());
  ASSERT_NE(s, nullptr);
  // Pict sits one pixel in from the window's edge.
  auto shownAt = [&](int x, int y) {
    return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                              (y + 1) * s->pitch + (x + 1) * 4) &
           0xFFFFFF;
  };
  const std::string text = "- Push Zkey or Xkey -";
  const TextSize size = platform.MeasureText(game.pictFont, 18, text);
  const int x = 60, y = 200;
  const Rect box{x - 1, y - 1, size.w + 2, size.h + 2};
  auto showText = [&](int v, std::vector<Rect> also) {
    platform.DrawOutlinedText(game.Pict, game.pictFont, 18, Rgb(v, v, 255), Rgb(255 - v, 0, 255), x,
                              y, text);
    also.insert(also.begin(), box);
    platform.ShowPict(game.Pict, also);
  };
  auto shownAsDrawn = [&] {
    for (int j = box.y; j < box.y + box.h; ++j)
      for (int i = box.x; i < box.x + box.w; ++i)
        if (shownAt(i, j) != game.Pict.Get(i, j)) return false;
    return true;
  };
  // Drawn layer by layer, then from its frames, in colours that change each time.
  for (int v = 15; v < 255; v += 16) {
    showText(v, {});
    ASSERT_TRUE(shownAsDrawn()) << v;
  }
  // A corner of the box the text never inks, changed and drawn as a rectangle of its own.
  ASSERT_EQ(game.Pict.Get(box.x, box.y), shownAt(box.x, box.y));
  game.Pict.Set(box.x, box.y, 0xFF00FF);
  showText(31, {{box.x, box.y, 1, 1}});
  EXPECT_TRUE(shownAsDrawn());
  // Changed without a rectangle of its own, the corner is not looked at.
  game.Pict.Set(box.x, box.y, 0x00FF00);
  showText(47, {});
  EXPECT_EQ(shownAt(box.x, box.y), 0xFF00FFu);
}

// A sound effect that is no regular file (a link to /dev/zero, a FIFO) is refused at once; it
// used to hang the game while it ate memory. Played in a child, so a hang cannot hold the test.
TEST(SdlSound, ASoundThatIsNoFileIsRefusedAtOnce) {
  test::TempProgramFolder folder;
  const std::string zero = folder.Dat("W01.wav"), fifo = folder.Dat("W02.wav");
  std::filesystem::remove(zero);
  std::filesystem::remove(fifo);
  std::filesystem::create_symlink("/dev/zero", zero);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SdlPlatform platform;
    platform.PlaySound(zero);
    platform.PlaySound(fifo);
    _exit(0);
  }
  int status = -1;
  for (int waited = 0; waited < 100 && waitpid(child, &status, WNOHANG) == 0; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (status == -1) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "playing the sounds did not return within 10 s";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace gd

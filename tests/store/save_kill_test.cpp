#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "store/save.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

// A child saves two different progress states in turn, as fast as it can; the parent kills it
// at many moments. Whenever it dies, the save file is one of the two states, whole.
TEST(SaveFileKill, SurvivesAKillAtAnyMomentOfSaving) {
  test::TempProgramFolder folder;
  HeadlessPlatform platform;
  Game game(platform);
  game.state.DataPath = folder.Path() + "Dat/";
  GameState a, b;
  a.ClearState[1] = 1;
  a.Floor = 2;
  for (size_t stage = 1; stage <= 110; ++stage) b.ClearState[stage] = 2;
  b.HallRow = 1;
  const auto bytesA = ProgressBytes(a), bytesB = ProgressBytes(b);
  const std::string path = folder.Dat(kSaveFileName);
  game.state.ClearState = a.ClearState;
  game.state.Floor = a.Floor;
  ASSERT_TRUE(SaveProgress(game));

  std::mt19937 random(12345);
  int kills = 0;
  for (int trial = 0; trial < 150; ++trial) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) {
        const GameState& next = i % 2 ? a : b;
        game.state.ClearState = next.ClearState;
        game.state.Floor = next.Floor;
        game.state.HallRow = next.HallRow;
        SaveProgress(game);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 3000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    kills += WIFSIGNALED(status);
    const auto bytes = ReadFileBytes(path, 64);
    ASSERT_TRUE(bytes.has_value()) << "trial " << trial;
    const std::vector<uint8_t> viewA(bytesA.begin(), bytesA.end()),
        viewB(bytesB.begin(), bytesB.end());
    ASSERT_TRUE(*bytes == viewA || *bytes == viewB) << "trial " << trial << ": a damaged file";
  }
  EXPECT_EQ(kills, 150);
}

}  // namespace
}  // namespace gd

/*
 * Starts and shuts down the game on a HeadlessPlatform over real temporary folders, and judges it
 * by the messages shown, the state in memory and the files left on disk. Saves and data files have
 * to be in place before StartUp runs, since that is where they are read. InstalledGame covers the
 * case of separate program and write folders, and can start twice over the same folders to show
 * what survives a ShutDown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "shell/core.h"
#include "state/scale.h"
#include "store/save.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

// data1.dat missing, cut short, or of the right length.
TEST(StartUp, RefusesAnUnusableData1WithAMessage) {
  // 1466 and 1467 lines pin the limit: one line short is refused. Zero lines is a file that exists
  // but is empty, apart from -1.
  struct Case {
    int lines;  // -1: no file at all
    bool starts;
  } cases[] = {{-1, false}, {0, false}, {1466, false}, {1467, true}};
  for (const Case& c : cases) {
    test::TempProgramFolder folder;
    const std::string path = folder.Dat("data1.dat");
    std::remove(path.c_str());
    if (c.lines >= 0) {
      std::ofstream out(path, std::ios::binary);
      // The stream is binary so that \r\n reaches the disk as written; text mode on Windows would
      // add a second \r.
      for (int i = 0; i < c.lines; ++i) out << "B             B\r\n";
    }
    HeadlessPlatform platform;
    platform.realText = false;
    platform.programFolder = folder.Path();
    Game game(platform);
    EXPECT_EQ(StartUp(game), c.starts) << c.lines;
    if (!c.starts) {
      ASSERT_EQ(platform.messages.size(), 1u);
      EXPECT_NE(platform.messages[0].find("data1.dat"), std::string::npos) << platform.messages[0];
    } else {
      EXPECT_TRUE(platform.messages.empty());
    }
  }
}

// A result still waiting in StageResult is moved to ClearState under StageNo, then zeroed.
TEST(ShutDown, SavesOnceAndStopsEverything) {
  test::StartedGame g;
  g.s().StageNo = 7;
  g.s().StageResult = 1;  // a clear the hall did not get to enter
  ShutDown(g.game);
  EXPECT_EQ(g.s().ClearState[7], 1);
  EXPECT_EQ(g.s().StageResult, 0);
  EXPECT_TRUE(FileExists(g.folder.Dat("Glimdeep.dat")));
  EXPECT_FALSE(g.platform.timers[0].enabled);
  EXPECT_EQ(g.platform.midiLog.back(), "close");
}

// The installed game: data read from one folder, the save and the recording in another.
struct InstalledGame {
  test::TempProgramFolder program, player;  // player.Path() stands for the player's folder
  // Built from player, so it must stay declared after it.
  std::string writeFolder = player.Path() + "glimmerdeep/";
  HeadlessPlatform platform;
  // Empty until Start. Each Start builds a new Game, so whatever a second run knows came from
  // disk. Standing after platform, it is destroyed before it.
  std::optional<Game> game;

  InstalledGame() {
    std::filesystem::remove_all(player.Path() + "Dat");
    std::filesystem::create_directories(writeFolder);
    platform.realText = false;
    platform.programFolder = program.Path();
    platform.writeFolder = writeFolder;
  }
  bool Start(const StartOptions& options = {}) {
    game.emplace(platform);
    return StartUp(*game, options);
  }
  // Builds the save through ProgressBytes, so these tests follow the save's layout without
  // spelling it out.
  static std::vector<uint8_t> SaveWith(int16_t clearedStage, int16_t scaleIndex) {
    GameState s;
    s.ClearState[static_cast<size_t>(clearedStage)] = 2;
    s.HallRow = 4;
    SetScreenScale(s, scaleIndex);
    const auto bytes = ProgressBytes(s);
    return {bytes.begin(), bytes.end()};
  }
};

TEST(StartUp, AnInstalledGameWritesOnlyInThePlayersFolder) {
  InstalledGame g;
  ASSERT_TRUE(g.Start());
  EXPECT_EQ(g.game->state.DataPath, g.program.Path() + "Dat/");
  g.game->state.ClearState[3] = 1;
  ShutDown(*g.game);
  EXPECT_TRUE(FileExists(g.writeFolder + "Glimdeep.dat"));
  EXPECT_FALSE(FileExists(g.program.Dat("Glimdeep.dat")));

  // The program folder holds no save, so the 1 can only come from the write folder.
  ASSERT_TRUE(g.Start());
  EXPECT_EQ(g.game->state.ClearState[3], 1);
}

// A player who ran a copy from its own folder finds the progress again in an installed game;
// the old files stay, and a save already in the player's folder is never replaced.
TEST(StartUp, TakesOverASaveAndARecordingLeftBesideTheProgramOnce) {
  InstalledGame g;
  const std::vector<uint8_t> demo = {240, 2, 80, 241};
  ASSERT_TRUE(WriteFileBytes(g.program.Dat("Glimdeep.dat"), InstalledGame::SaveWith(12, 0)));
  ASSERT_TRUE(WriteFileBytes(g.program.Dat("DemoData.dat"), demo));
  ASSERT_TRUE(g.Start());
  EXPECT_EQ(g.game->state.ClearState[12], 2);
  EXPECT_EQ(ReadFileBytes(g.writeFolder + "DemoData.dat", 100), demo);
  EXPECT_TRUE(FileExists(g.program.Dat("Glimdeep.dat")));
  EXPECT_TRUE(g.platform.messages.empty());
  ShutDown(*g.game);

  // A second, different save beside the program. Were it taken over again, stage 12 would lose its
  // 2 and stage 40 would gain one.
  ASSERT_TRUE(WriteFileBytes(g.program.Dat("Glimdeep.dat"), InstalledGame::SaveWith(40, 0)));
  ASSERT_TRUE(g.Start());
  EXPECT_EQ(g.game->state.ClearState[12], 2);
  EXPECT_EQ(g.game->state.ClearState[40], 0);
}

TEST(StartUp, ATakeOverThatCannotWriteSaysSoAndLeavesTheOldSave) {
  InstalledGame g;
  std::filesystem::remove_all(g.writeFolder);
  // A plain file now has the folder's name, so nothing can be created beneath it. The start must
  // still succeed, with one message naming the old save.
  std::ofstream(g.player.Path() + "glimmerdeep") << "a file where the folder should be\n";
  g.platform.writeFolder = g.player.Path() + "glimmerdeep/";
  const auto save = InstalledGame::SaveWith(12, 0);
  ASSERT_TRUE(WriteFileBytes(g.program.Dat("Glimdeep.dat"), save));
  ASSERT_TRUE(g.Start());
  ASSERT_EQ(g.platform.messages.size(), 1u);
  EXPECT_NE(g.platform.messages[0].find(g.program.Dat("Glimdeep.dat")), std::string::npos);
  EXPECT_EQ(ReadFileBytes(g.program.Dat("Glimdeep.dat"), 100), save);
}

TEST(StartUp, TheCommandLineScaleReplacesTheSavedOneAndIsKept) {
  InstalledGame g;
  ASSERT_TRUE(WriteFileBytes(g.writeFolder + "Glimdeep.dat", InstalledGame::SaveWith(1, 0)));
  ASSERT_TRUE(g.Start({.scaleIndex = 4}));
  EXPECT_FLOAT_EQ(g.game->state.ScreenScale, 2.0f);
  EXPECT_EQ(g.platform.layout.pict.w, 960);
  ShutDown(*g.game);
  // Byte 26 of the save holds the scale index: 0 when planted, 4 after the run. Index 4 is scale
  // 2.0, hence the 960 pixel picture, twice 480.
  EXPECT_EQ((*ReadFileBytes(g.writeFolder + "Glimdeep.dat", 100))[26], 4);
}

}  // namespace
}  // namespace gd

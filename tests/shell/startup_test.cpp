#include <gtest/gtest.h>

#include <fstream>

#include "shell/core.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

// data1.dat missing, cut short, or of the right length.
TEST(StartUp, RefusesAnUnusableData1WithAMessage) {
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

}  // namespace
}  // namespace gd

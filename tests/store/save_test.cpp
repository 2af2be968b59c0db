#include "store/save.h"

#include <gtest/gtest.h>

#include <fstream>

#include "shell/layout.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

class SaveFile : public ::testing::Test {
 protected:
  SaveFile() {
    platform.programFolder = folder.Path();
    game.state.DataPath = folder.Path() + "Dat/";
  }
  std::string Path() const { return folder.Dat("Glimdeep.dat"); }
  void Write(const std::vector<uint8_t>& bytes) {
    std::ofstream out(Path(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<uint8_t> Read() {
    return ReadFileBytes(Path(), 4096).value_or(std::vector<uint8_t>{});
  }
  std::vector<uint8_t> Legacy(uint8_t value, bool checked, uint8_t options) {
    const auto check = LegacyCheckBytes(value);
    return {value, checked ? check[0] : static_cast<uint8_t>(check[0] + 1), check[1], options};
  }

  test::TempProgramFolder folder;
  HeadlessPlatform platform;
  Game game{platform};
};

TEST_F(SaveFile, WithoutAFileTheDefaultsStay) {
  game.state.HallRow = 0;
  LoadProgress(game);
  const GameState& s = game.state;
  EXPECT_EQ(s.HallRow, 4);
  EXPECT_EQ(s.Floor, 0);
  EXPECT_EQ(s.DoorCol, 0);
  EXPECT_TRUE(s.OptJoystick && s.OptMusic && s.OptSound);
  EXPECT_FLOAT_EQ(s.ScreenScale, 1.0f);
  EXPECT_EQ(s.ClearedCount, 0);
}

TEST_F(SaveFile, PacksFiveStagesToAByteInBaseThree) {
  GameState s;
  s.ClearState[1] = 1;
  s.ClearState[3] = 2;
  EXPECT_EQ(ProgressBytes(s)[0], 19);
  for (int stage = 1; stage <= 5; ++stage) s.ClearState[static_cast<size_t>(stage)] = 2;
  EXPECT_EQ(ProgressBytes(s)[0], 242);
}

TEST_F(SaveFile, RoundTripsEveryField) {
  GameState& s = game.state;
  for (int stage = 1; stage <= 110; ++stage)
    s.ClearState[static_cast<size_t>(stage)] = static_cast<int16_t>((stage * 7) % 3);
  s.Floor = 11;
  s.DoorCol = 5;
  s.HallRow = 2;
  s.OptJoystick = false;
  s.OptMusic = true;
  s.OptSound = false;
  SetScreenScale(s, 3);
  const auto saved = s.ClearState;
  ASSERT_TRUE(SaveProgress(game));
  game.state = GameState{};
  game.state.DataPath = folder.Path() + "Dat/";
  LoadProgress(game);
  EXPECT_EQ(s.ClearState, saved);
  EXPECT_EQ(s.ClearState[0], 0);
  EXPECT_EQ(s.Floor, 11);
  EXPECT_EQ(s.DoorCol, 5);
  EXPECT_EQ(s.HallRow, 2);
  EXPECT_FALSE(s.OptJoystick);
  EXPECT_TRUE(s.OptMusic);
  EXPECT_FALSE(s.OptSound);
  EXPECT_FLOAT_EQ(s.ScreenScale, 1.75f);
  int cleared = 0, quota = 0, lessons = 0;
  for (int stage = 1; stage <= 110; ++stage) {
    cleared += saved[static_cast<size_t>(stage)] != 0;
    quota += saved[static_cast<size_t>(stage)] == 2;
    lessons += stage <= 10 && saved[static_cast<size_t>(stage)] != 0;
  }
  EXPECT_EQ(s.ClearedCount, cleared);
  EXPECT_EQ(s.QuotaCount, quota);
  EXPECT_EQ(s.LessonCount, lessons);
}

TEST_F(SaveFile, ACorruptedFileIsIgnoredAsAWhole) {
  game.state.Floor = 3;
  game.state.OptMusic = false;
  ASSERT_TRUE(SaveProgress(game));
  auto bytes = Read();
  bytes[5] ^= 1;
  Write(bytes);
  LoadProgress(game);
  EXPECT_EQ(game.state.Floor, 0);
  EXPECT_TRUE(game.state.OptMusic);
}

TEST_F(SaveFile, PositionsOutOfRangeKeepTheirDefaultsButTheProgressLoads) {
  GameState s;
  s.ClearState[12] = 2;
  auto bytes = ProgressBytes(s);
  bytes[22] = 12;
  bytes[23] = 6;
  bytes[24] = 200;
  bytes[26] = 5;
  int sum = 0;
  for (int i = 0; i < 30; ++i) sum += bytes[static_cast<size_t>(i)];
  const auto check = CheckBytes(sum);
  bytes[30] = check[0];
  bytes[31] = check[1];
  Write({bytes.begin(), bytes.end()});
  LoadProgress(game);
  EXPECT_EQ(game.state.ClearState[12], 2);
  EXPECT_EQ(game.state.QuotaCount, 1);
  EXPECT_EQ(game.state.Floor, 0);
  EXPECT_EQ(game.state.DoorCol, 0);
  EXPECT_EQ(game.state.HallRow, 4);
  EXPECT_FLOAT_EQ(game.state.ScreenScale, 1.0f);
}

TEST_F(SaveFile, ReadsTheOlderFourByteForm) {
  struct Case {
    uint8_t value;
    bool checked;
    int cleared;
  } cases[] = {{0, true, 10}, {1, true, 10}, {50, true, 59}, {200, true, 110}, {50, false, 10}};
  for (const Case& c : cases) {
    Write(Legacy(c.value, c.checked, 2));  // music only
    LoadProgress(game);
    const GameState& s = game.state;
    EXPECT_EQ(s.ClearedCount, c.cleared) << int(c.value);
    EXPECT_EQ(s.LessonCount, 10);
    EXPECT_EQ(s.QuotaCount, 0);
    EXPECT_EQ(s.ClearState[static_cast<size_t>(c.cleared)], 1);
    if (c.cleared < 110) {
      EXPECT_EQ(s.ClearState[static_cast<size_t>(c.cleared + 1)], 0);
    }
    EXPECT_FALSE(s.OptJoystick);
    EXPECT_TRUE(s.OptMusic);
  }
}

TEST_F(SaveFile, AFileTooShortForEitherFormIsIgnored) {
  Write({1, 2, 3});
  LoadProgress(game);
  EXPECT_EQ(game.state.ClearedCount, 0);
  EXPECT_TRUE(game.state.OptSound);
}

TEST_F(SaveFile, SavingKeepsBytesAfterTheThirtySecondAndGrowsAnOldFile) {
  Write(Legacy(50, true, 7));
  LoadProgress(game);
  ASSERT_TRUE(SaveProgress(game));
  EXPECT_EQ(Read().size(), 32u);
  auto longer = Read();
  longer.insert(longer.end(), {9, 8, 7});
  Write(longer);
  ASSERT_TRUE(SaveProgress(game));
  const auto after = Read();
  ASSERT_EQ(after.size(), 35u);
  EXPECT_EQ(after[34], 7);
}

TEST_F(SaveFile, AnUnwritableFolderIsReportedAndLosesNothing) {
  game.state.DataPath = folder.Path() + "missing/";
  EXPECT_FALSE(SaveProgress(game));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].find("Glimdeep.dat"), std::string::npos);
}

}  // namespace
}  // namespace gd

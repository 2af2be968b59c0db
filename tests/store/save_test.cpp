#include "store/save.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/files.h"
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

// Known answers: two save files made by hand from the format (tests/store/known_*.dat), so
// that the packing and the check bytes are pinned to the bytes and not only to each other.
std::vector<uint8_t> KnownFile(const std::string& name) {
  return ReadFileBytes(std::string(GD_SOURCE_DIR) + "/tests/store/" + name, 64)
      .value_or(std::vector<uint8_t>{});
}

// Lessons 1-10 and stages 12 and 57 cleared; 11, 15 and 110 within quota; floor 10, door 3,
// row 4; music and sound on, the joystick off; scale 1.75. Bytes 30 and 31 are 38 4E.
TEST_F(SaveFile, TheKnown32ByteSaveLoadsAndIsWrittenBackByteForByte) {
  const std::vector<uint8_t> known = KnownFile("known_save.dat");
  ASSERT_EQ(known.size(), 32u);
  Write(known);
  LoadProgress(game);
  const GameState& s = game.state;
  std::array<int16_t, kStageCount> expected{};
  for (int stage = 1; stage <= 10; ++stage) expected[static_cast<size_t>(stage)] = 1;
  expected[11] = 2;
  expected[12] = 1;
  expected[15] = 2;
  expected[57] = 1;
  expected[110] = 2;
  EXPECT_EQ(s.ClearState, expected);
  EXPECT_EQ(s.ClearedCount, 15);
  EXPECT_EQ(s.QuotaCount, 3);
  EXPECT_EQ(s.LessonCount, 10);
  EXPECT_EQ(s.Floor, 10);
  EXPECT_EQ(s.DoorCol, 3);
  EXPECT_EQ(s.HallRow, 4);
  EXPECT_FALSE(s.OptJoystick);
  EXPECT_TRUE(s.OptMusic);
  EXPECT_TRUE(s.OptSound);
  EXPECT_FLOAT_EQ(s.ScreenScale, 1.75f);
  std::remove(Path().c_str());
  ASSERT_TRUE(SaveProgress(game));
  EXPECT_EQ(Read(), known);
}

// Progress byte 38 (checked by 83 E5): lessons and 37 main stages cleared; the joystick and
// sound on, music off. Saved again, it becomes the 32-byte form.
TEST_F(SaveFile, TheKnownFourByteSaveLoads) {
  const std::vector<uint8_t> known = KnownFile("known_legacy_save.dat");
  ASSERT_EQ(known.size(), 4u);
  Write(known);
  LoadProgress(game);
  const GameState& s = game.state;
  for (int stage = 1; stage < kStageCount; ++stage)
    EXPECT_EQ(s.ClearState[static_cast<size_t>(stage)], stage <= 47 ? 1 : 0) << "stage " << stage;
  EXPECT_EQ(s.ClearedCount, 47);
  EXPECT_EQ(s.LessonCount, 10);
  EXPECT_EQ(s.QuotaCount, 0);
  EXPECT_TRUE(s.OptJoystick);
  EXPECT_FALSE(s.OptMusic);
  EXPECT_TRUE(s.OptSound);
  EXPECT_EQ(s.HallRow, 4);
  ASSERT_TRUE(SaveProgress(game));
  const auto progress = ProgressBytes(s);
  EXPECT_EQ(Read(), std::vector<uint8_t>(progress.begin(), progress.end()));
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

// A position in the middle of a move is kept as the place where the move ends, both when it is
// written and when an older file holds one: at the bottom exit (HallRow 5) no key moved her.
TEST_F(SaveFile, AWalkerInTheMiddleOfAMoveIsKeptWhereTheMoveEnds) {
  struct Case {
    HallPlace held, kept;
  } cases[] = {
      {{3, 0, 5}, {2, 0, 2}},    // stepping down through the bottom exit: the floor below
      {{3, 0, 0}, {4, 0, 4}},    // climbing through the upper gate: the floor above
      {{11, 2, 0}, {11, 0, 4}},  // through a top-floor door: the landing
      {{0, 0, 5}, {0, 0, 4}},    // no floor below the first: her start
      {{3, 0, 3}, {3, 0, 3}},    // places she stands on stay
      {{5, 4, 2}, {5, 4, 2}},
  };
  for (const Case& c : cases) {
    GameState s;
    s.Floor = c.held.Floor;
    s.DoorCol = c.held.DoorCol;
    s.HallRow = c.held.HallRow;
    const auto bytes = ProgressBytes(s);
    EXPECT_EQ((HallPlace{bytes[22], bytes[23], bytes[24]}), c.kept) << c.held.HallRow;
    // A file an older build wrote with the raw position.
    std::vector<uint8_t> raw(bytes.begin(), bytes.end());
    raw[22] = static_cast<uint8_t>(c.held.Floor);
    raw[23] = static_cast<uint8_t>(c.held.DoorCol);
    raw[24] = static_cast<uint8_t>(c.held.HallRow);
    int sum = 0;
    for (int i = 0; i < 30; ++i) sum += raw[static_cast<size_t>(i)];
    raw[30] = CheckBytes(sum)[0];
    raw[31] = CheckBytes(sum)[1];
    Write(raw);
    LoadProgress(game);
    EXPECT_EQ((HallPlace{game.state.Floor, game.state.DoorCol, game.state.HallRow}), c.kept)
        << c.held.HallRow;
  }
}

// One damaged byte: the defaults are used, the damaged file is kept aside (never over an older
// one) and the player told once; the next start finds no damaged file and says nothing.
TEST_F(SaveFile, ADamagedFileIsKeptAsideAndThePlayerToldOnce) {
  GameState s;
  for (size_t stage = 1; stage <= 40; ++stage) s.ClearState[stage] = 1;
  const auto good = ProgressBytes(s);
  std::vector<uint8_t> damaged(good.begin(), good.end());
  damaged[7] ^= 0x10;
  std::ofstream(Path() + ".bad") << "an older damaged file";
  Write(damaged);
  const auto notice = LoadProgress(game);
  EXPECT_EQ(game.state.ClearedCount, 0);
  ASSERT_TRUE(notice.has_value());
  EXPECT_NE(notice->find(Path() + ".bad2"), std::string::npos) << *notice;
  EXPECT_EQ(ReadFileBytes(Path() + ".bad2", 64), damaged);
  EXPECT_EQ(ReadFileBytes(Path() + ".bad", 64)->size(), 21u);
  EXPECT_FALSE(FileExists(Path()));
  EXPECT_FALSE(LoadProgress(game).has_value());
  // A 4-byte file whose check bytes fail is kept aside too; its options still apply.
  Write(Legacy(50, false, 2));
  EXPECT_TRUE(LoadProgress(game).has_value());
  EXPECT_EQ(game.state.ClearedCount, 10);
  EXPECT_TRUE(game.state.OptMusic);
  EXPECT_TRUE(FileExists(Path() + ".bad3"));
}

// Killed while saving, the game left temporaries beside the save; the next start removes
// those of that exact form and nothing else.
TEST_F(SaveFile, StartUpRemovesStaleTemporariesOfTheSave) {
  for (const char* name : {"Glimdeep.dat.Ab3xYz", "Glimdeep.dat.000000", "Glimdeep.dat.bad",
                           "Glimdeep.dat.Ab3xYz7", "Glimdeep.dat.Ab-xYz", "data1.dat.Ab3xYz"})
    std::ofstream(folder.Dat(name)) << "x";
  LoadProgress(game);
  EXPECT_FALSE(FileExists(folder.Dat("Glimdeep.dat.Ab3xYz")));
  EXPECT_FALSE(FileExists(folder.Dat("Glimdeep.dat.000000")));
  for (const char* kept :
       {"Glimdeep.dat.bad", "Glimdeep.dat.Ab3xYz7", "Glimdeep.dat.Ab-xYz", "data1.dat.Ab3xYz"})
    EXPECT_TRUE(FileExists(folder.Dat(kept))) << kept;
}

}  // namespace
}  // namespace gd

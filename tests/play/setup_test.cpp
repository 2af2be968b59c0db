/*
 * Builds small stages from rows of text, runs SetupStage on them and checks its answer and the
 * state it leaves. The parameterised cases fix which refusal message wins when a stage breaks
 * several rules. The later tests insist on acceptance first, because they then read the board,
 * actors, jewel count and stone ring from the same game state. Bordered adds a wall column on each
 * side but no row above, so the first interior character lands in row 0, column 1.
 */
#include <gtest/gtest.h>

#include "play/setup.h"
#include "support/stage_fixture.h"

namespace gd {
namespace {

using test::Bordered;
using test::StageGame;

struct RefusalCase {
  const char* name;
  std::vector<std::string> interior;
  const char* message;  // nullptr: accepted
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// Cases that break several rules pin the order of the checks: heroine count, then jewels, then
// monsters, then stones. "P EEEEEE" has no jewel and six monsters, yet the jewel message is the
// one expected.
TEST_P(Refusal, FirstFailingCheckIsTheOnlyMessage) {
  const RefusalCase& c = GetParam();
  StageGame g(Bordered(c.interior));
  const bool ok = SetupStage(g.game, 0);
  if (c.message == nullptr) {
    EXPECT_TRUE(ok);
    EXPECT_TRUE(g.platform.messages.empty());
  } else {
    EXPECT_FALSE(ok);
    EXPECT_EQ(g.platform.messages, std::vector<std::string>{c.message});
  }
  // SetupStage with 0 leaves the mode at ModeEdit even when it accepts the stage.
  EXPECT_EQ(g.S().GameMode, ModeEdit);
}

const std::string kHundredStones(100, 'M');

// Puts count stones below the first row in rows of 13, the width inside the side walls. 101 stones
// give seven full rows and one of 10; 100 end with one of 9.
std::vector<std::string> StoneRows(size_t count, const std::string& first) {
  std::vector<std::string> rows{first};
  // The step subtracts no more than is left, because an unsigned 9 minus 13 would wrap to a huge
  // value and the loop would go on.
  for (size_t left = count; left > 0; left -= std::min<size_t>(left, 13))
    rows.push_back(std::string(std::min<size_t>(left, 13), 'M'));
  return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    ::testing::Values(RefusalCase{"NoHeroine", {"+"}, kNoHeroMessage},
                      RefusalCase{"NoHeroineAndSixMonsters", {"EEEEEE"}, kNoHeroMessage},
                      RefusalCase{"TwoHeroines", {"PQ"}, kTwoHeroesMessage},
                      RefusalCase{"TwoHeroinesNoJewel", {"PS", "EEEEEE"}, kTwoHeroesMessage},
                      RefusalCase{"NoJewel", {"P"}, kNoJewelMessage},
                      RefusalCase{"NoJewelSixMonsters", {"P EEEEEE"}, kNoJewelMessage},
                      RefusalCase{"SixMonsters", {"P+EEEEEE"}, kTooManyMonstersMessage},
                      RefusalCase{"FiveMonsters", {"P+EEEEE"}, nullptr},
                      RefusalCase{"SixMonstersAnd101Stones", StoneRows(101, "P+EEEEEE"),
                                  kTooManyMonstersMessage},
                      RefusalCase{"Stones101", StoneRows(101, "P+"), kTooManyStonesMessage},
                      RefusalCase{"Stones100", StoneRows(100, "P+"), nullptr},
                      RefusalCase{"OnlyJewelUnderMonster", {"P G"}, nullptr},
                      RefusalCase{"OnlyJewelInsideRock", {"P K"}, nullptr},
                      RefusalCase{"JewelKinds", {"R/*^"}, nullptr}),
    test::CaseName());

TEST(Setup, BuildsBoardActorsAndJewels) {
  StageGame g(Bordered({"Q G+/", "   F  N O  S"}));
  // The S in the second row falls in column 12 and is a second heroine, which SetupStage would
  // refuse.
  g.S().StageDef.Set(1, 12, Blank);  // one heroine only
  ASSERT_TRUE(SetupStage(g.game, 0));
  const GameState& s = g.S();
  EXPECT_EQ(s.Hero.X, 32);
  EXPECT_EQ(s.Hero.Y, 0);
  EXPECT_EQ(g.Cell(0, 1), Ladder);  // the heroine started on a ladder
  EXPECT_EQ(s.JewelsLeft, 3);       // G, + and /
  // The index of the last monster, not the count: G, F, N and O make four, numbered 0 to 3.
  EXPECT_EQ(s.MonsterLast, 3);
  EXPECT_EQ(g.Cell(0, 3), Jewel);
  EXPECT_EQ(g.Cell(1, 4), Ladder);
  EXPECT_EQ(g.Cell(1, 7), CircleS);
  EXPECT_EQ(g.Cell(1, 9), CircleL);
  EXPECT_EQ(s.Monsters[1].X, 128);
  EXPECT_EQ(s.Monsters[1].Y, 32);
  EXPECT_EQ(g.Cell(-1, 5), Wall);
}

TEST(Setup, FacingDependsOnTheStartColumn) {
  // Heroine in column 7 (x 224) faces right; monsters in columns 7 and 8.
  StageGame g(Bordered({"      PE", "+     E"}));
  ASSERT_TRUE(SetupStage(g.game, 0));
  EXPECT_EQ(g.S().Hero.X, 224);
  EXPECT_EQ(g.S().Hero.Facing, 1);
  EXPECT_EQ(g.S().Monsters[0].Dir, -1);  // column 8
  EXPECT_EQ(g.S().Monsters[0].Face, -1);
  EXPECT_EQ(g.S().Monsters[1].Dir, 1);  // column 7
  StageGame h(Bordered({"       P+"}));
  ASSERT_TRUE(SetupStage(h.game, 0));
  EXPECT_EQ(h.S().Hero.X, 256);
  EXPECT_EQ(h.S().Hero.Facing, -1);
}

TEST(Setup, SeedsTheRingInScanOrder) {
  StageGame none(Bordered({"P+"}));
  ASSERT_TRUE(SetupStage(none.game, 0));
  EXPECT_EQ(none.S().RingPos, 0);
  for (int slot = 0; slot <= 100; ++slot) EXPECT_EQ(none.S().RingX[static_cast<size_t>(slot)], -1);

  StageGame some(Bordered({"P+ M", "M   M"}));
  ASSERT_TRUE(SetupStage(some.game, 0));
  const GameState& s = some.S();
  // RingPos is the last filled slot, 2 for three stones. With no stone it is 0, so an empty ring
  // shows by the -1 in RingX[0].
  EXPECT_EQ(s.RingPos, 2);
  EXPECT_EQ(s.RingX[0], 4);
  EXPECT_EQ(s.RingY[0], 0);
  EXPECT_EQ(s.RingX[1], 1);
  EXPECT_EQ(s.RingY[1], 1);
  EXPECT_EQ(s.RingX[2], 5);
  EXPECT_EQ(s.RingSlot.At(1, 5), 2);
  EXPECT_EQ(s.RingSlot.At(0, 1), -1);
  EXPECT_EQ(s.RingX[3], -1);

  StageGame full(Bordered(StoneRows(100, "P+")));
  ASSERT_TRUE(SetupStage(full.game, 0));
  EXPECT_EQ(full.S().RingPos, 99);
  EXPECT_EQ(full.S().RingX[99], 9);
}

TEST(Setup, StartsPlayOnlyWithAModeAndResetsPlayState) {
  StageGame g(Bordered({"P+"}));
  g.S().Paused = true;
  g.S().LastStoneX = 4;
  ASSERT_TRUE(SetupStage(g.game, 0));
  EXPECT_EQ(g.S().GameMode, ModeEdit);
  EXPECT_FALSE(g.S().Paused);
  EXPECT_EQ(g.S().LastStoneX, 0);
  ASSERT_TRUE(g.Start());
  EXPECT_EQ(g.S().GameMode, ModePlay);
}

TEST(Setup, StageWithoutBorderIsSafe) {
  // No wall anywhere: reads beyond the grid are Wall, so nobody leaves it.
  std::vector<std::string> rows(12, "               ");
  rows[0] = "P+E           E";
  rows[11] = "E             E";
  StageGame g(rows);
  ASSERT_TRUE(g.Start());
  g.Down(37);
  g.Play(200);
  const GameState& s = g.S();
  EXPECT_GE(s.Hero.X, 0);
  // 448 is 14 x 32, the left edge of the last column, and the 352 below is 11 x 32, the top of the
  // last row.
  EXPECT_LE(s.Hero.X, 448);
  for (int i = 0; i <= s.MonsterLast; ++i) {
    EXPECT_GE(s.Monsters[static_cast<size_t>(i)].X, 0);
    EXPECT_LE(s.Monsters[static_cast<size_t>(i)].X, 448);
    EXPECT_LE(s.Monsters[static_cast<size_t>(i)].Y, 352);
  }
}

}  // namespace
}  // namespace gd

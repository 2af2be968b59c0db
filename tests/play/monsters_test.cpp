/*
 * Puts monsters on small hand-drawn stages and checks how they catch, turn, break stones, climb
 * and fall. Each test starts a stage, often overwrites a position, direction or cell in the live
 * state, and then ticks, so the monster's next decision is made from that arrangement. A monster
 * decides when it stands exactly on a cell, which is why the tick counts follow from its speed: 4
 * pixels a tick by default, or eight ticks a cell. The heroine acts before the monsters within a
 * tick.
 */
#include <gtest/gtest.h>

#include "play/monsters.h"
#include "state/keys.h"
#include "support/stage_fixture.h"

namespace gd {
namespace {

using test::OnFloor;
using test::StageGame;
using Sounds = std::vector<int>;

// The monster's offset from the heroine in pixels, and whether that is close enough to catch her.
struct CatchCase {
  int dx, dy;
  bool caught;
};

class MonsterCatch : public ::testing::TestWithParam<CatchCase> {};

// Both are 32 pixels wide, so an offset of 30 overlaps by two and catches, while 31 overlaps by
// one and does not. Both axes must reach two pixels: (30, 30) catches, (-30, 31) does not.
TEST_P(MonsterCatch, OverlapOfTwoPixelsCatches) {
  const CatchCase& c = GetParam();
  StageGame g(OnFloor("     P     EK"));
  ASSERT_TRUE(g.Start());
  MonsterRec& m = g.S().Monsters[0];
  m.X = static_cast<int16_t>(g.S().Hero.X + c.dx);  // off the cell grid: it keeps still
  m.Y = static_cast<int16_t>(g.S().Hero.Y + c.dy);
  const MonsterRec before = m;
  g.Tick();
  EXPECT_EQ(g.S().GameMode, c.caught ? ModeMiss : ModePlay);
  if (c.caught) {
    EXPECT_EQ(g.S().Monsters[0], before);  // nothing moved or animated
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MonsterCatch,
                         ::testing::Values(CatchCase{30, 0, true}, CatchCase{31, 0, false},
                                           CatchCase{-30, 0, true}, CatchCase{-31, 0, false},
                                           CatchCase{2, -30, true}, CatchCase{2, -31, false},
                                           CatchCase{30, 30, true}, CatchCase{-30, 31, false}));

// MoveMonsters is called directly, and true means that nobody was caught and play goes on.
TEST(Monsters, NoneMeansNoCatch) {
  StageGame g(OnFloor(" P         K"));
  ASSERT_TRUE(g.Start());
  EXPECT_TRUE(MoveMonsters(g.game));
}

TEST(Monsters, TurnAtAWallStandsOneTickAndAnimates) {
  StageGame g(OnFloor("E          PK"));
  ASSERT_TRUE(g.Start());
  MonsterRec& m = g.S().Monsters[0];
  // Pointed at the border wall beside it, so the very first tick has to turn it.
  m.Dir = -1;
  g.Tick();
  EXPECT_EQ(m.X, 32);
  EXPECT_EQ(m.Dir, 1);
  EXPECT_EQ(m.Face, 1);
  EXPECT_EQ(m.DX, 0);
  EXPECT_EQ(m.Frame, 1);
  g.Tick();
  EXPECT_EQ(m.X, 36);
  EXPECT_EQ(m.Frame, 0);
  // One step of 4 pixels is done, and seven more complete the cell from 32 to 64.
  g.Tick(7);
  EXPECT_EQ(m.X, 64);
}

// A jewel locked in rock is counted from the start, so freeing it leaves the count at 2.
TEST(Monsters, BreakingARockJewelLeavesAJewelAndTurns) {
  StageGame g(OnFloor("EK         P+"));
  ASSERT_TRUE(g.Start());
  ASSERT_EQ(g.S().JewelsLeft, 2);
  g.TakeSounds();
  g.Tick();
  const MonsterRec& m = g.S().Monsters[0];
  EXPECT_EQ(g.Cell(10, 2), Jewel);
  EXPECT_EQ(g.S().JewelsLeft, 2);
  EXPECT_EQ(g.TakeSounds(), Sounds{3});
  EXPECT_EQ(m.Dir, -1);
  EXPECT_EQ(m.X, 32);
  g.Tick();  // the wall behind turns it again
  EXPECT_EQ(m.Dir, 1);
  EXPECT_EQ(m.X, 32);
  g.Tick();
  EXPECT_EQ(m.X, 36);  // walks over the jewel, which it does not take
  EXPECT_EQ(g.Cell(10, 2), Jewel);
}

TEST(Monsters, BreakingACrumblingStoneFreesItsSlot) {
  StageGame g(OnFloor("EM   B     PK"));
  ASSERT_TRUE(g.Start());
  // Only the look of the cell is changed and the ring still holds the stone, so breaking it has to
  // recognise a crumbling code and release slot 0.
  g.S().Board.Set(10, 2, Crumble3);
  g.Tick();
  EXPECT_EQ(g.Cell(10, 2), CircleS);
  EXPECT_EQ(g.S().RingX[0], -1);
  EXPECT_EQ(g.S().RingSlot.At(10, 2), -1);
  g.TakeSounds();
  g.Tick(8);  // the monster is off the circle again
  // This runs past tick 100, when the seeded stone would have crumbled by itself. Other sounds may
  // occur meanwhile, so only sound 5 is ruled out.
  g.Tick(120);
  EXPECT_EQ(g.Cell(10, 2), CircleS);
  for (int n : g.TakeSounds()) EXPECT_NE(n, 5);
}

// The heroine stands in row 4, well above the monster in row 10, so it takes the ladder. DY is
// only a direction here: 16 ticks of 4 pixels carry it 64 pixels up, from 320 to 256.
TEST(Monsters, ClimbsTowardAHigherHeroine) {
  std::vector<std::string> above(10);
  above[4] = "         P";
  above[5] = "         B";
  above[8] = "  H";
  above[9] = "  H";
  StageGame g(OnFloor("  F        K", above));
  ASSERT_TRUE(g.Start());
  g.Tick();
  const MonsterRec& m = g.S().Monsters[0];
  EXPECT_EQ(m.DY, -1);
  EXPECT_EQ(m.Face, 0);
  EXPECT_EQ(m.Y, 316);
  g.Tick(15);
  EXPECT_EQ(m.Y, 256);
}

// The stone lands in row 8 straight above the monster in row 9, before the monster moves in that
// tick. It blocks the climb and is sealed at once, so Backspace finds nothing to take back.
TEST(Monsters, StoneAboveHoldsBackAClimberAndCannotBeTakenBack) {
  std::vector<std::string> above(10);
  above[8] = " P";
  above[9] = " BFB";
  StageGame g(OnFloor("           K", above));
  ASSERT_TRUE(g.Start());
  g.Down(VkX);
  g.Tick();
  g.Up(VkX);
  const MonsterRec& m = g.S().Monsters[0];
  EXPECT_EQ(g.Cell(8, 3), Rock);
  EXPECT_EQ(m.DY, 0);
  EXPECT_EQ(g.S().LastStoneX, 0);
  g.Down(VkBack);
  EXPECT_EQ(g.Cell(8, 3), Rock);
}

TEST(Monsters, StandingOnTheLastStoneSealsIt) {
  std::vector<std::string> above(10);
  above[9] = "PE";  // the monster falls onto the stone made below it
  StageGame g(OnFloor("           K", above));
  ASSERT_TRUE(g.Start());
  g.S().Hero.Y = 320;  // on the floor beside the column of the monster
  g.S().Monsters[0].Y = 256;
  g.S().Monsters[0].X = 64;
  g.S().LastStoneX = 2;
  g.S().LastStoneY = 10;
  g.S().Board.Set(10, 2, Rock);
  g.Tick();
  EXPECT_EQ(g.S().LastStoneX, 2);  // still falling at row 8
  // Falling goes at 8 pixels a tick, so four ticks take it from 256 to 288, right on top of the
  // stone. The seal comes one tick later, when it starts from that boundary and finds itself
  // supported.
  g.Tick(3);
  EXPECT_EQ(g.S().Monsters[0].Y, 288);
  EXPECT_EQ(g.S().LastStoneX, 2);
  g.Tick();
  EXPECT_EQ(g.S().LastStoneX, 0);
}

// Leaving the ladder is a walk of 4 pixels a tick, with DY 1 and eight ticks to y 192. With
// nothing below there it falls, with DY 2 and 8 pixels a tick, and its frame stands still.
TEST(Monsters, StepsDownOffALadderThenFallsWithoutAnimating) {
  std::vector<std::string> above(10);
  above[5] = "  F";
  StageGame g(OnFloor("P          K", above));
  ASSERT_TRUE(g.Start());
  g.Tick();
  const MonsterRec& m = g.S().Monsters[0];
  EXPECT_EQ(m.DY, 1);
  EXPECT_EQ(m.Face, 0);
  g.Tick(7);
  EXPECT_EQ(m.Y, 192);
  const int16_t frame = m.Frame;
  g.Tick();
  EXPECT_EQ(m.DY, 2);
  EXPECT_EQ(m.Y, 200);
  EXPECT_EQ(m.Frame, frame);
}

// The speed has to divide 32, or the monster would step over the boundaries where it decides. At 2
// pixels a tick it lands exactly on x 64 after 16 ticks.
TEST(Monsters, SlowMonstersStillMeetEveryBoundary) {
  StageGame g(OnFloor("E          PK"), 2);
  ASSERT_TRUE(g.Start());
  for (int t = 0; t < 16; ++t) {
    g.Tick();
    EXPECT_EQ(g.S().Monsters[0].X % 2, 0);
  }
  EXPECT_EQ(g.S().Monsters[0].X, 64);
  g.Tick();
  EXPECT_EQ(g.S().Monsters[0].X, 66);
}

}  // namespace
}  // namespace gd

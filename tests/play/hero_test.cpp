/*
 * Plays small hand-drawn stages through StageGame and checks the heroine's stones, moves and keys
 * tick by tick. A test draws the board as text, starts the stage, presses keys with Down and Up,
 * advances with Tick or Play, then reads the cells, the live state from S() and the sounds.
 * Backspace and F3 act as soon as they are pressed, while arrows, Z, X and Enter take effect in a
 * later tick. TakeSounds hands over the sounds gathered so far and empties the list, so calling it
 * beforehand narrows a check to what follows.
 */
#include <gtest/gtest.h>

#include "play/hero.h"
#include "state/keys.h"
#include "support/stage_fixture.h"

namespace gd {
namespace {

using test::Bordered;
using test::OnFloor;
using test::StageGame;
using Sounds = std::vector<int>;

// Heroine in column 3 of the bottom row; a jewel locked in rock keeps the stage going.
const std::string kRoom = "  P        K";

TEST(HeroRing, SeededStoneCrumblesAtTicks60To100) {
  // The border takes column 0, so the first character stands in column 1 and the M in column 4 of
  // row 10.
  StageGame g(OnFloor("P  M   K"));
  ASSERT_TRUE(g.Start());
  const std::pair<int, int16_t> schedule[] = {{59, RockCircleS}, {60, Crumble1}, {69, Crumble1},
                                              {70, Crumble2},    {80, Crumble3}, {90, Crumble4},
                                              {99, Crumble4},    {100, CircleS}};
  // The schedule gives ticks since the start, but Tick takes a number to advance by. This holds
  // the total already run, so the steps are 59, 1, 9, 1, 10, 10, 9 and 1.
  int ticks = 0;
  for (const auto& [tick, code] : schedule) {
    // Dropping the sounds before each step leaves only those of the last one, from tick 99 to 100,
    // so sound 5 is tied to the very tick in which the stone goes.
    g.TakeSounds();
    g.Tick(tick - ticks);
    ticks = tick;
    EXPECT_EQ(g.Cell(10, 4), code) << "tick " << tick;
  }
  EXPECT_EQ(g.TakeSounds(), Sounds{5});
  // The ring and the per-cell slot map point at each other, so both must read -1 once the stone is
  // gone.
  EXPECT_EQ(g.S().RingX[0], -1);
  EXPECT_EQ(g.S().RingSlot.At(10, 4), -1);
}

// Seeded stones take slots row by row, 13 to a row, and one slot falls due each tick. Slot 40 is
// row 3, column 2 (3 * 13 + 1) and is due in tick 41, so after one tick it has 40 left and shows
// Crumble1, just as the single stone does at tick 60 of 100.
TEST(HeroRing, HundredSeededStonesLoseSlotZeroInTheFirstTick) {
  // 100 stones: rows 0..6 full (91), then 9 in row 7.
  std::vector<std::string> interior(7, std::string(13, 'M'));
  interior.push_back(std::string(9, 'M'));
  interior.resize(10);
  interior.push_back("P     K");
  StageGame g(Bordered(interior));
  ASSERT_TRUE(g.Start());
  g.Tick();
  EXPECT_EQ(g.Cell(0, 1), CircleS);      // slot 0
  EXPECT_EQ(g.Cell(0, 2), RockCircleS);  // slot 1 goes in the next tick
  EXPECT_EQ(g.Cell(3, 2), Crumble1);     // slot 40
  EXPECT_EQ(g.TakeSounds(), Sounds{5});
  g.Tick();
  EXPECT_EQ(g.Cell(0, 2), CircleS);
}

// The parameter is the life of a made stone in ticks, handed to the stage.
class MadeStoneSchedule : public ::testing::TestWithParam<int16_t> {};

// The tick that makes the stone counts as the first of its life, so everything comes one tick
// sooner after making: with a life of 100, Crumble1 shows at 59 and the circle is bare at 99.
TEST_P(MadeStoneSchedule, ChangesAtLifeMinus41To1TicksAfterMaking) {
  const int life = GetParam();
  StageGame g(OnFloor(" =P        K"), 4, GetParam());
  ASSERT_TRUE(g.Start());
  g.Down(VkZ);
  g.Tick();
  g.Up(VkZ);
  ASSERT_EQ(g.Cell(10, 2), RockCircleS);
  EXPECT_EQ(g.S().RingSlot.At(10, 2), 0);
  const std::pair<int, int16_t> schedule[] = {
      {life - 42, RockCircleS}, {life - 41, Crumble1}, {life - 31, Crumble2}, {life - 21, Crumble3},
      {life - 11, Crumble4},    {life - 2, Crumble4},  {life - 1, CircleS}};
  // Ticks run since the stone was made, not since the stage began.
  int after = 0;
  g.TakeSounds();
  for (const auto& [ticks, code] : schedule) {
    g.Tick(ticks - after);
    after = ticks;
    EXPECT_EQ(g.Cell(10, 2), code) << ticks << " ticks after making";
  }
  EXPECT_EQ(g.TakeSounds(), Sounds{5});
  EXPECT_EQ(g.S().RingX[0], -1);
}

INSTANTIATE_TEST_SUITE_P(Lives, MadeStoneSchedule, ::testing::Values(int16_t{100}, int16_t{200}));

// One floor, the keys held together for a single tick, and what that tick must leave behind. A
// heroDX of 8 or -8 is a step right or left, and facing is 1 for right and -1 for left.
struct StoneCase {
  const char* name;
  std::string floor;
  std::vector<int16_t> keys;
  int16_t heroDX, facing;
  int stoneCol;  // -1: no stone
  Sounds sounds;
};

class StoneMaking : public ::testing::TestWithParam<StoneCase> {};

TEST_P(StoneMaking, MakesOrRefuses) {
  const StoneCase& c = GetParam();
  StageGame g(OnFloor(c.floor));
  ASSERT_TRUE(g.Start());
  for (int16_t key : c.keys) g.Down(key);
  g.Tick();
  EXPECT_EQ(g.S().HeroDX, c.heroDX);
  EXPECT_EQ(g.S().Hero.Facing, c.facing);
  EXPECT_EQ(g.TakeSounds(), c.sounds);
  EXPECT_EQ(g.S().StoneCount, c.stoneCol >= 0 ? 1 : 0);
  if (c.stoneCol >= 0) {
    // A stone on bare floor becomes Rock and one on a small circle RockCircleS, so either code is
    // accepted.
    EXPECT_TRUE(g.Cell(10, c.stoneCol) == Rock || g.Cell(10, c.stoneCol) == RockCircleS);
    EXPECT_EQ(g.S().LastStoneX, c.stoneCol);
    EXPECT_EQ(g.S().LastStoneY, 10);
  }
}

// In kRoom Z aims at column 2 and X at column 4. The action key decides the facing even when the
// arrow points the other way, and Left with Z stays put because the new stone fills the cell she
// would enter. A large circle refuses with sound 4, whereas a ladder, a jewel or a wall gives no
// sound at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoneMaking,
    ::testing::Values(StoneCase{"LeftAndZStays", kRoom, {VkLeft, VkZ}, 0, -1, 2, {1}},
                      StoneCase{"RightAndZWalksFacingLeft", kRoom, {VkRight, VkZ}, 8, -1, 2, {1}},
                      StoneCase{"LeftAndXWalksFacingRight", kRoom, {VkLeft, VkX}, -8, 1, 4, {1}},
                      StoneCase{"XOnSmallCircle", "  P=       K", {VkX}, 0, 1, 4, {1}},
                      StoneCase{"LargeCircleRefused", " -P        K", {VkZ}, 0, -1, -1, {4}},
                      StoneCase{"LadderIgnored", " HP        K", {VkZ}, 0, -1, -1, {}},
                      StoneCase{"JewelIgnored", " +P        K", {VkZ}, 0, -1, -1, {}},
                      StoneCase{"WallIgnored", "P          K", {VkZ}, 0, -1, -1, {}}),
    test::CaseName());

struct TouchCase {
  int dx, dy;  // monster position relative to the target cell's top-left
  bool refused;
};

class StoneNearMonster : public ::testing::TestWithParam<TouchCase> {};

// Cells and monsters are both 32 pixels square, so an offset of 31 overlaps the target by one
// pixel and refuses the stone, while 32 only lies against its edge. Both axes must overlap: (-31,
// 31) shares a corner pixel and refuses, (-32, 31) shares none and allows.
TEST_P(StoneNearMonster, RefusedWhenTouchingByOnePixel) {
  const TouchCase& c = GetParam();
  StageGame g(OnFloor("      P    EK"));
  ASSERT_TRUE(g.Start());
  MonsterRec& m = g.S().Monsters[0];
  m.X = static_cast<int16_t>(32 * 6 + c.dx);  // target is column 6, left of the heroine
  m.Y = static_cast<int16_t>(320 + c.dy);
  g.Down(VkZ);
  g.Tick();
  EXPECT_EQ(g.TakeSounds(), c.refused ? Sounds{4} : Sounds{1});
  EXPECT_EQ(g.Cell(10, 6), c.refused ? Blank : Rock);
  EXPECT_EQ(g.S().StoneCount, c.refused ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoneNearMonster,
                         ::testing::Values(TouchCase{0, -31, true}, TouchCase{0, -32, false},
                                           TouchCase{-31, 0, true}, TouchCase{-32, 0, false},
                                           TouchCase{-31, -31, true}, TouchCase{-31, 31, true},
                                           TouchCase{-32, 31, false}));

// In the second and third ticks the target already holds Rock, and that neither sounds a refusal
// nor counts again.
TEST(HeroStones, HeldZTriesAtEveryBoundaryThenIsSilent) {
  StageGame g(OnFloor(kRoom));
  ASSERT_TRUE(g.Start());
  g.Down(VkZ);
  g.Tick(3);
  EXPECT_EQ(g.TakeSounds(), Sounds{1});
  EXPECT_EQ(g.S().StoneCount, 1);
}

// At the limit the stone is still made and only the count stands still. Taking it back subtracts
// from the capped number, hence 998.
TEST(HeroStones, CountStopsAt999AndBackspaceTakesOneOff) {
  StageGame g(OnFloor(kRoom));
  ASSERT_TRUE(g.Start());
  g.S().StoneCount = 999;
  g.Down(VkZ);
  g.Tick();
  EXPECT_EQ(g.Cell(10, 2), Rock);
  EXPECT_EQ(g.S().StoneCount, 999);
  g.Down(VkBack);
  EXPECT_EQ(g.S().StoneCount, 998);
}

// Only the newest stone is remembered, and a LastStoneX of 0 means there is none to take back. The
// second Backspace therefore leaves the stone in column 2 alone and adds no second sound 4.
TEST(HeroStones, BackspaceTakesBackOnlyTheLastStoneOnce) {
  StageGame g(OnFloor("  P        K"));
  ASSERT_TRUE(g.Start());
  g.Down(VkZ);
  g.Tick();
  g.Up(VkZ);
  g.Down(VkX);
  g.Tick();
  g.Up(VkX);
  EXPECT_EQ(g.S().StoneCount, 2);
  EXPECT_EQ(g.S().LastStoneX, 4);
  g.TakeSounds();
  g.Down(VkBack);
  EXPECT_EQ(g.Cell(10, 4), Blank);
  EXPECT_EQ(g.Cell(10, 2), Rock);
  EXPECT_EQ(g.S().StoneCount, 1);
  EXPECT_EQ(g.S().LastStoneX, 0);
  g.Down(VkBack);
  EXPECT_EQ(g.Cell(10, 2), Rock);
  EXPECT_EQ(g.S().StoneCount, 1);
  EXPECT_EQ(g.TakeSounds(), Sounds{4});
}

// Taking the stone back must free its ring slot as well as the cell. The 250 ticks outlast the
// stone's life, so a slot still in use would give itself away with sound 5.
TEST(HeroStones, BackspaceOnSmallCircleFreesTheSlotForGood) {
  StageGame g(OnFloor(" =P        K"));
  ASSERT_TRUE(g.Start());
  g.Down(VkZ);
  g.Tick(5);
  g.Up(VkZ);
  EXPECT_EQ(g.Cell(10, 2), RockCircleS);
  g.Down(VkBack);
  EXPECT_EQ(g.Cell(10, 2), CircleS);
  EXPECT_EQ(g.S().RingX[0], -1);
  EXPECT_EQ(g.S().RingSlot.At(10, 2), -1);
  g.TakeSounds();
  g.Tick(250);
  EXPECT_EQ(g.Cell(10, 2), CircleS);
  EXPECT_EQ(g.TakeSounds(), Sounds{});
}

TEST(HeroStones, BackspaceOfABrokenOrCrumbledStoneDoesNothing) {
  StageGame g(OnFloor(" =P        K"));
  ASSERT_TRUE(g.Start());
  g.Down(VkZ);
  g.Tick();
  g.Up(VkZ);
  g.Tick(99);  // crumbled away
  ASSERT_EQ(g.Cell(10, 2), CircleS);
  g.TakeSounds();
  g.Down(VkBack);
  EXPECT_EQ(g.S().StoneCount, 1);
  EXPECT_EQ(g.TakeSounds(), Sounds{});
  EXPECT_EQ(g.S().LastStoneX, 0);
}

TEST(HeroStones, StandingOnTheLastStoneSealsIt) {
  // On a ladder: stone to the right, climb, walk over it.
  std::vector<std::string> above(10);
  above[9] = " H";
  StageGame g(OnFloor(" Q         K", above));
  ASSERT_TRUE(g.Start());
  g.Down(VkX);
  g.Tick();
  g.Up(VkX);
  ASSERT_EQ(g.S().LastStoneX, 3);
  // She climbs 8 pixels a tick, so four ticks lift her one cell, from 320 to 288.
  g.Down(VkUp);
  g.Tick(4);
  g.Up(VkUp);
  EXPECT_EQ(g.S().Hero.Y, 288);
  EXPECT_EQ(g.S().LastStoneX, 3);
  g.Down(VkRight);
  // Four ticks bring her from x 64 to 96, and the fifth starts on that boundary with the stone
  // under her, which is when it is sealed.
  g.Tick(5);  // the boundary above the stone
  EXPECT_EQ(g.S().LastStoneX, 0);
  g.Up(VkRight);
  g.Down(VkBack);
  EXPECT_EQ(g.Cell(10, 3), Rock);
}

TEST(HeroMoves, LadderHoldsAndWalkingOffFalls) {
  std::vector<std::string> above(10);
  above[5] = " Q";
  StageGame g(OnFloor("           K", above));
  ASSERT_TRUE(g.Start());
  g.Tick();
  EXPECT_EQ(g.S().Hero.Y, 160);  // stands on the ladder over nothing
  g.Down(VkRight);
  // After four ticks she is exactly over the empty column but has not begun to fall. The fifth
  // tick starts the fall at 16 pixels and drops the sideways step, though Right is still held.
  g.Tick(4);
  EXPECT_EQ(g.S().HeroDY, 0);
  g.Tick();
  EXPECT_EQ(g.S().HeroDY, 16);
  EXPECT_EQ(g.S().HeroDX, 0);
  EXPECT_EQ(g.S().Hero.Y, 176);
}

// With something solid in row 8 she may climb only to row 9, which is y 288. In the second stage
// she is already in row 0, and the row above it lies outside the board.
TEST(HeroMoves, UpIsRefusedUnderStonesWallsAndRowMinusOne) {
  for (const char* overhead : {"I", "B", "M"}) {
    std::vector<std::string> above(10);
    above[8] = std::string(" ") + overhead;
    above[9] = " H";
    StageGame g(OnFloor(" Q         K", above));
    ASSERT_TRUE(g.Start());
    g.Down(VkUp);
    g.Play(10);
    EXPECT_EQ(g.S().Hero.Y, 288) << overhead;
  }
  StageGame g(
      Bordered({" Q", " H", " H", " H", " H", " H", " H", " H", " H", " H", " H         K"}));
  ASSERT_TRUE(g.Start());
  g.Down(VkUp);
  g.Tick();
  EXPECT_EQ(g.S().Hero.Y, 0);
  EXPECT_EQ(g.S().HeroDY, 0);
}

// Taking the jewel turns the cell into a plain Ladder before the Up key is looked at, so the climb
// starts in the same tick. The jewel locked in the K still counts, which leaves 1.
TEST(HeroMoves, JewelLadderFromTheSideClimbsAtTheSameBoundary) {
  StageGame g(OnFloor(" P^        K"));
  ASSERT_TRUE(g.Start());
  g.Down(VkRight);
  g.Tick(4);
  g.Up(VkRight);
  g.Down(VkUp);
  g.TakeSounds();
  g.Tick();
  EXPECT_EQ(g.TakeSounds(), Sounds{2});
  EXPECT_EQ(g.Cell(10, 3), Ladder);
  EXPECT_EQ(g.S().HeroDY, -8);
  EXPECT_EQ(g.S().Hero.Facing, 0);
  EXPECT_EQ(g.S().JewelsLeft, 1);
}

// Taking the last jewel does not clear the stage while she falls. She is at y 208 after the ninth
// tick, needs seven more of 16 pixels to reach 320, and the next one finds her standing there:
// eight in all.
TEST(HeroMoves, LastJewelTakenInMidFallClearsOnLanding) {
  std::vector<std::string> above(10);
  above[2] = "P";
  above[6] = "+";
  StageGame g(OnFloor("", above));
  ASSERT_TRUE(g.Start());
  g.Tick(8);  // two ticks a cell: at row 6 after 8 ticks
  EXPECT_EQ(g.S().Hero.Y, 192);
  g.Tick();
  EXPECT_EQ(g.S().JewelsLeft, 0);
  EXPECT_EQ(g.S().GameMode, ModePlay);
  const int ticks = g.Play(20);
  EXPECT_EQ(g.S().GameMode, ModeClear);
  EXPECT_EQ(g.S().Hero.Y, 320);
  EXPECT_EQ(ticks, 8);
}

TEST(HeroMoves, ClearEndsTheTickAtOnce) {
  StageGame g(OnFloor(" P+    M  E"));
  ASSERT_TRUE(g.Start());
  g.Down(VkRight);
  g.Tick(4);
  // S() gives the live state, so both values are copied before the tick that must leave them
  // alone.
  const int16_t ringPos = g.S().RingPos;
  const MonsterRec monster = g.S().Monsters[0];
  g.Tick();
  EXPECT_EQ(g.S().GameMode, ModeClear);
  EXPECT_EQ(g.S().RingPos, ringPos);
  EXPECT_EQ(g.S().Monsters[0], monster);
}

// The second tick starts at y 80, between cells, and ignores Enter. The third starts at y 96, a
// multiple of 32, and gives up.
TEST(HeroGiveUp, EnterHeldGivesUpAtTheNextBoundaryEvenInMidFall) {
  std::vector<std::string> above(10);
  above[2] = "P";
  StageGame g(OnFloor("           K", above));
  ASSERT_TRUE(g.Start());
  g.Tick();
  g.Down(VkEnter);
  g.Tick();  // between boundaries: nothing
  EXPECT_EQ(g.S().GameMode, ModePlay);
  g.Tick();
  EXPECT_EQ(g.S().GameMode, ModeMiss);
  EXPECT_EQ(g.S().Hero.Y, 64 + 32 + 16);  // the tick still moved her
}

// Enter is looked at as a held key when she reaches a boundary, so a press that is over by x 128
// leaves no trace.
TEST(HeroGiveUp, EnterPressedAndReleasedBetweenBoundariesDoesNothing) {
  StageGame g(OnFloor(kRoom));
  ASSERT_TRUE(g.Start());
  g.Down(VkRight);
  g.Tick();
  g.Down(VkEnter);
  g.Tick();
  g.Up(VkEnter);
  g.Tick(3);
  EXPECT_EQ(g.S().GameMode, ModePlay);
  EXPECT_EQ(g.S().Hero.X, 136);  // walked on at the boundary of x 128
}

// The direction and the action key are latched apart, and a release counts only if it names the
// key latched there.
TEST(HeroKeys, ReleaseClearsOnlyTheMatchingLatch) {
  StageGame g(OnFloor(kRoom));
  ASSERT_TRUE(g.Start());
  g.Down(VkRight);
  g.Up(VkLeft);
  EXPECT_EQ(g.S().KeyDir, VkRight);
  g.Down(VkZ);
  g.Up(VkZ);
  EXPECT_EQ(g.S().KeyAct, 0);
  EXPECT_EQ(g.S().KeyDir, VkRight);
}

TEST(HeroKeys, PauseStopsEverythingAndShiftsTheClock) {
  StageGame g(OnFloor(" =P        K"));
  ASSERT_TRUE(g.Start());
  g.Down(VkZ);
  g.Tick();
  g.Up(VkZ);
  // A deadline is set by hand so that its shift can be checked along with the start time.
  g.S().Deadline = g.S().StartTime + 90;
  const GameState before = g.S();
  g.Down(VkF3);
  EXPECT_TRUE(g.S().Paused);
  g.Down(VkRight);  // latched while paused
  g.Tick(50);
  EXPECT_EQ(g.S().Hero, before.Hero);
  EXPECT_EQ(g.S().RingPos, before.RingPos);
  // The platform clock runs in milliseconds and the stage times in seconds, so 10,000 here moves
  // both by 10 on resuming.
  g.platform.nowMs += 10'000;
  g.Down(VkF3);
  EXPECT_FALSE(g.S().Paused);
  EXPECT_EQ(g.S().StartTime, before.StartTime + 10);
  EXPECT_EQ(g.S().Deadline, before.Deadline + 10);
  g.Tick();
  EXPECT_EQ(g.S().HeroDX, 8);
}

}  // namespace
}  // namespace gd

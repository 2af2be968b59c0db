/*
 * Checks which tiles EnterFloor puts into HallMap for the corridor floors and the top floor, which
 * action and step count it starts, and what HallStatusLine reports. Each layout test sets the
 * floor, the counts and the stage states before it calls EnterFloor, because the tiles are worked
 * out from that state. Expected builds a grid from a text picture and a table of named cells, and
 * Show turns both grids into text for the comparison. Many cases sit at, or one short of, a count
 * at which something opens.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "hall/floor.h"
#include "hall_fixture.h"

namespace gd {
namespace {

using test::HallGame;

// The two floor pictures, cell by cell, rows 6..11. Letters stand for cells that depend on
// the progress: U upper gate, L lower gate, u1..u5 and l1..l5 the circles of the upper and
// lower corridor, x the exit down, E the ending door, d1..d5 the scene and final doors.
const std::vector<std::string> kCorridorPicture = {
    "0 0 8 0 0 0 0 0 0 0 0 0 0 0 0",      "0 0 U 0 0 0 0 0 0 0 0 0 0 0 0",
    "0 0 6 2 u1 2 u2 2 u3 2 u4 2 u5 0 0", "0 0 L 0 0 0 0 0 0 0 0 0 0 0 0",
    "0 0 6 2 l1 2 l2 2 l3 2 l4 2 l5 0 0", "0 0 x 0 0 0 0 0 0 0 0 0 0 0 0",
};
// Doors d1 to d5 stand in columns 4, 6, 8, 10 and 12, where a corridor floor has its circles, and
// E stands in column 2 with the gates.
const std::vector<std::string> kTopFloorPicture = {
    "0 0 10 0 10 0 10 0 10 0 10 0 10 0 0", "0 0 E 0 d1 0 d2 0 d3 0 d4 0 d5 0 0",
    "0 0 6 2 9 2 9 2 9 2 9 2 9 0 0",       "0 0 L 0 0 0 0 0 0 0 0 0 0 0 0",
    "0 0 6 0 0 0 0 0 0 0 0 0 0 0 0",       "0 0 1 0 0 0 0 0 0 0 0 0 0 0 0",
};

// The picture with its letters given values.
HallGrid Expected(const std::vector<std::string>& picture,
                  const std::map<std::string, int16_t>& v) {
  HallGrid grid;
  // Only the rows that Show prints are filled; the rest of the grid is not compared.
  for (int row = 6; row <= 11; ++row) {
    std::istringstream cells(picture[static_cast<size_t>(row - 6)]);
    std::string cell;
    for (int col = 0; cells >> cell; ++col) {
      const auto named = v.find(cell);
      // A cell missing from the table must be a number: for a forgotten letter std::stoi throws,
      // which fails the test instead of skipping the cell.
      grid.Set(row, col, named != v.end() ? named->second : static_cast<int16_t>(std::stoi(cell)));
    }
  }
  return grid;
}

// Comparing text rather than grids makes a failure print both pictures row by row, so a wrong cell
// is found by its position.
std::string Show(const HallGrid& g) {
  std::string text;
  for (int row = 6; row <= 11; ++row) {
    for (int col = 0; col < 15; ++col) text += std::to_string(g.At(row, col)) + " ";
    text += "\n";
  }
  return text;
}

// The cleared count drives the gates and the states drive the circles, so the two need not agree
// within a case. Mind the order: the upper gate comes before the lower, but the lower states come
// before the upper.
struct CorridorCase {
  const char* name;
  int16_t floor, cleared;
  int16_t upper, lower, exit;
  std::array<int16_t, 5> lowerStates, upperStates;  // ClearState of the floor's stages
};

constexpr int16_t D = HallDoor, O = HallOpen, N = HallEmpty;

class CorridorLayout : public ::testing::TestWithParam<CorridorCase> {};

TEST_P(CorridorLayout, MatchesTheFloorPicture) {
  const CorridorCase& c = GetParam();
  HallGame g;
  g.s().ClearedCount = c.cleared;
  std::map<std::string, int16_t> v{{"U", c.upper}, {"L", c.lower}, {"x", c.exit}};
  for (size_t i = 0; i < 5; ++i) {
    // On floor 5 the lower circles are stages 51 to 55 and the upper ones 56 to 60. A state of 0,
    // 1 or 2 is added to HallCircle to give the tile.
    g.s().ClearState[static_cast<size_t>(10 * c.floor + 1) + i] = c.lowerStates[i];
    g.s().ClearState[static_cast<size_t>(10 * c.floor + 6) + i] = c.upperStates[i];
    v["l" + std::to_string(i + 1)] = static_cast<int16_t>(HallCircle + c.lowerStates[i]);
    v["u" + std::to_string(i + 1)] = static_cast<int16_t>(HallCircle + c.upperStates[i]);
  }
  g.s().Floor = c.floor;
  EnterFloor(g.game, WalkHop);
  EXPECT_EQ(Show(g.s().HallMap), Show(Expected(kCorridorPicture, v)));
}

// The lower gate opens at 8 * floor + 4 cleared stages and the upper at 8 * floor + 8: on floor 5,
// 43 leaves both shut, 44 opens the lower and 48 the upper as well. Floor 0 has no way down, so
// its exit stays empty.
INSTANTIATE_TEST_SUITE_P(
    Floors, CorridorLayout,
    ::testing::Values(
        CorridorCase{"Floor0Fresh", 0, 0, D, D, N, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        CorridorCase{"Floor0OneShort", 0, 3, D, D, N, {1, 2, 1, 0, 0}, {0, 0, 0, 0, 0}},
        CorridorCase{"Floor0LowerOpen", 0, 4, D, O, N, {1, 1, 1, 2, 0}, {0, 0, 0, 0, 0}},
        CorridorCase{"Floor0BothOpen", 0, 8, O, O, N, {1, 1, 1, 1, 1}, {2, 0, 1, 0, 1}},
        CorridorCase{"Floor5Closed", 5, 43, D, D, O, {2, 2, 2, 2, 2}, {0, 0, 0, 0, 0}},
        CorridorCase{"Floor5LowerOpen", 5, 44, D, O, O, {1, 0, 1, 0, 1}, {0, 1, 0, 1, 0}},
        CorridorCase{"Floor5UpperAt48", 5, 48, O, O, O, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 2}},
        CorridorCase{"Floor10At84", 10, 84, D, O, O, {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}},
        CorridorCase{"Floor10At88", 10, 88, O, O, O, {2, 1, 2, 1, 2}, {1, 1, 1, 1, 1}},
        CorridorCase{"Floor10All", 10, 110, O, O, O, {2, 2, 2, 2, 2}, {2, 2, 2, 2, 2}}),
    test::CaseName());

// The cleared count decides the ending door and the corridor gate, the quota count the five doors.
// The row and action say how the walker arrives, which can change the ending door.
struct TopCase {
  const char* name;
  int16_t cleared, quota, hallRow, action;
  int16_t ending, corridor;
  std::array<int16_t, 5> doors;
};

class TopFloorLayout : public ::testing::TestWithParam<TopCase> {};

// Laid out after floor 10, so nothing of a corridor floor may show through.
TEST_P(TopFloorLayout, MatchesTheFloorPicture) {
  const TopCase& c = GetParam();
  HallGame g;
  g.Cleared(c.cleared, c.quota);
  g.s().Floor = 10;
  EnterFloor(g.game, WalkHop);
  g.s().Floor = kTopFloor;
  g.s().HallRow = c.hallRow;
  EnterFloor(g.game, c.action);
  std::map<std::string, int16_t> v{{"E", c.ending}, {"L", c.corridor}};
  for (size_t i = 0; i < 5; ++i) v["d" + std::to_string(i + 1)] = c.doors[i];
  EXPECT_EQ(Show(g.s().HallMap), Show(Expected(kTopFloorPicture, v)));
}

// With 109 cleared the gate and the ending door stay shut, however many stages are in quota. Of
// the five doors, 29 in quota opens none, 30 the first, 90 the first four and 110 all.
INSTANTIATE_TEST_SUITE_P(
    Counts, TopFloorLayout,
    ::testing::Values(
        TopCase{"OneStageShort", 109, 90, 4, WalkHop, D, D, {O, O, O, O, D}},
        TopCase{"AllClearedThirtyInQuota", 110, 30, 4, WalkHop, O, O, {O, D, D, D, D}},
        TopCase{"QuotaOneShortOfEachDoor", 110, 29, 2, WalkIdle, O, O, {D, D, D, D, D}},
        TopCase{"NinetyInQuota", 110, 90, 2, WalkIdle, O, O, {O, O, O, O, D}},
        TopCase{"Everything", 110, 110, 2, WalkIdle, O, O, {O, O, O, O, O}},
        // Arriving from below, the ending door is shown shut so that it can open in view.
        TopCase{"ArrivingWithAllCleared", 110, 110, 4, WalkUp, D, O, {O, O, O, O, O}},
        TopCase{"ClimbingElsewhereKeepsItOpen", 110, 0, 2, WalkUp, O, O, {D, D, D, D, D}}),
    test::CaseName());

// Going down from the top floor lays out floor 10 as its own picture.
TEST(FloorLayout, TheTopFloorLeavesNothingBehindOnFloor10) {
  HallGame g;
  g.Cleared(110, 110);
  g.s().Floor = kTopFloor;
  EnterFloor(g.game, WalkHop);
  g.s().Floor = 10;
  EnterFloor(g.game, WalkDown);
  std::map<std::string, int16_t> v{{"U", O}, {"L", O}, {"x", O}};
  for (int i = 1; i <= 5; ++i) {
    v["l" + std::to_string(i)] = HallCircleQuota;
    v["u" + std::to_string(i)] = HallCircleQuota;
  }
  EXPECT_EQ(Show(g.s().HallMap), Show(Expected(kCorridorPicture, v)));
}

TEST(FloorLayout, EnterFloorStartsItsActionWithItsSteps) {
  // Indexed by action number, so renumbering the actions means reordering this table.
  const int16_t steps[10] = {0, 0, 0, 5, 7, 12, 12, 0, 32, 32};
  for (int16_t action = 0; action <= 9; ++action) {
    // A new game for each action, so that steps left by the one before cannot satisfy the check.
    HallGame g;
    EnterFloor(g.game, action);
    EXPECT_EQ(g.s().SubState, action);
    EXPECT_EQ(g.s().AnimStep, steps[action]) << "action " << action;
  }
}

struct StatusCase {
  const char* name;
  int16_t floor, cleared, lessons, lives;
  const char* text;
  int16_t x, y;
};

class StatusLine : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusLine, NamesTheFloorAndCountsMainStagesOnly) {
  const StatusCase& c = GetParam();
  GameState s;
  s.Floor = c.floor;
  s.ClearedCount = c.cleared;
  s.LessonCount = c.lessons;
  s.Lives = c.lives;
  const HallStatus line = HallStatusLine(s);
  EXPECT_EQ(line.text, c.text);
  EXPECT_EQ(line.x, c.x);
  EXPECT_EQ(line.y, c.y);
}

// The count shown is cleared less lessons: 15 - 10 reads 005 and 110 - 10 reads 100, while three
// lessons alone read 000. The top floor's line stands lower, at y 368 instead of 208.
INSTANTIATE_TEST_SUITE_P(
    Floors, StatusLine,
    ::testing::Values(
        StatusCase{"Practice", 0, 3, 3, 10, "練習用ステージ / クリア 000/100 / 残り 10人", 336,
                   208},
        StatusCase{"LessonsAndFiveMain", 1, 15, 10, 10, "1階 / クリア 005/100 / 残り 10人", 368,
                   208},
        StatusCase{"Third", 3, 37, 10, 8, "3階 / クリア 027/100 / 残り 8人", 368, 208},
        StatusCase{"Top", 11, 110, 10, 0, "最上階 / クリア 100/100 / 残り 0人", 360, 368}),
    test::CaseName());

}  // namespace
}  // namespace gd

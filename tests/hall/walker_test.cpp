/*
 * Drives the hall's walker with key presses and ticks, and checks where she ends up, which sounds
 * play and how the map and the clear counts change. Two tables test functions of a bare GameState:
 * which key a place accepts, and which position and pose a state gives. The other tests run a
 * HallGame: Enter puts her at a floor, column and row, Press starts an action whose target is
 * stored at once, and Ticks counts AnimStep down until the action ends or another follows it.
 * TakeSounds hands over what has played since its last call, so the order of these calls matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "gfx/scene_file.h"
#include "gfx/sprites.h"
#include "hall/walker.h"
#include "hall_fixture.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "state/keys.h"

namespace gd {
namespace {

using test::HallGame;
using Sounds = std::vector<int>;

struct KeyCase {
  const char* name;
  // Columns run from 0, the gate column, to 5, the last circle. On an ordinary floor row 4 is the
  // lower corridor, 3 the place before its gate, 2 the upper corridor and 1 the place before the
  // upper gate; on floor 11 row 4 is the landing.
  int16_t floor, doorCol, hallRow, key;
  bool accepted;
};

class KeyAcceptance : public ::testing::TestWithParam<KeyCase> {};

// Only the place is set and the other fields keep their defaults, so each row tests place and key
// without a running hall.
TEST_P(KeyAcceptance, FollowsThePlace) {
  const KeyCase& c = GetParam();
  GameState s;
  s.Floor = c.floor;
  s.DoorCol = c.doorCol;
  s.HallRow = c.hallRow;
  EXPECT_EQ(HallKeyAccepted(s, c.key), c.accepted);
}

// Down at row 4 is refused on floor 0, which has no floor below, yet accepted on floor 3; at row 3
// it leads back to the corridor even on floor 0. Floor 11 has doors where other floors have
// circles, so Z is refused there and Up works away from column 0 too.
INSTANTIATE_TEST_SUITE_P(
    Places, KeyAcceptance,
    ::testing::Values(
        KeyCase{"LeftAtGateColumn", 3, 0, 4, VkLeft, false},
        KeyCase{"LeftOnCircle", 3, 1, 2, VkLeft, true},
        KeyCase{"RightAtGateColumn", 3, 0, 4, VkRight, true},
        KeyCase{"RightAtLastCircle", 3, 5, 4, VkRight, false},
        KeyCase{"RightBeforeGate", 3, 0, 3, VkRight, false},
        KeyCase{"UpAtLowerSign", 3, 0, 4, VkUp, true}, KeyCase{"UpOnCircle", 3, 2, 4, VkUp, false},
        KeyCase{"UpBeforeGate", 3, 0, 1, VkUp, false},
        KeyCase{"DownAtLowerSign", 3, 0, 4, VkDown, true},
        KeyCase{"DownAtLowerSignFloor0", 0, 0, 4, VkDown, false},
        KeyCase{"DownBeforeGateFloor0", 0, 0, 3, VkDown, true},
        KeyCase{"DownOnCircle", 3, 2, 4, VkDown, false}, KeyCase{"ZOnCircle", 3, 2, 4, VkZ, true},
        KeyCase{"XOnCircle", 0, 5, 2, VkX, true}, KeyCase{"ZAtSign", 3, 0, 2, VkZ, false},
        KeyCase{"OtherKey", 3, 2, 4, VkSpace, false},
        KeyCase{"TopLeftInCorridor", 11, 3, 2, VkLeft, true},
        KeyCase{"TopLeftBeforeDoor", 11, 3, 1, VkLeft, false},
        KeyCase{"TopRightOnLanding", 11, 0, 4, VkRight, false},
        KeyCase{"TopRightInCorridor", 11, 4, 2, VkRight, true},
        KeyCase{"TopUpAnyDoor", 11, 4, 2, VkUp, true},
        KeyCase{"TopUpLanding", 11, 0, 4, VkUp, true},
        KeyCase{"TopDownInCorridorAway", 11, 4, 2, VkDown, false},
        KeyCase{"TopDownInCorridorGate", 11, 0, 2, VkDown, true},
        KeyCase{"TopDownBeforeDoor", 11, 4, 1, VkDown, true},
        KeyCase{"TopDownLanding", 11, 0, 4, VkDown, true}, KeyCase{"TopZ", 11, 2, 2, VkZ, false}),
    test::CaseName());

struct PlacementCase {
  const char* name;
  // doorCol and hallRow are already the target of a move, and animStep is what is left of it.
  int16_t subState, animStep, doorCol, hallRow;
  int16_t x, y, pose;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, OffsetsTheWalkerByTheStepsToGo) {
  const PlacementCase& c = GetParam();
  GameState s;
  s.SubState = c.subState;
  s.AnimStep = c.animStep;
  s.DoorCol = c.doorCol;
  s.HallRow = c.hallRow;
  const WalkerPicture w = WalkerPlacement(s);
  EXPECT_EQ(w.X, c.x);
  EXPECT_EQ(w.Y, c.y);
  EXPECT_EQ(w.pose, c.pose);
}

// At rest x is 64 * (doorCol + 1), and y is 232, 248, 296 or 312 for rows 1 to 4. A walk or climb
// shifts this by 8 px for each step left, towards the side she comes from: WalkingLeft to column 1
// with 3 steps left stands at 128 + 24 = 152, ClimbingDown to row 2 with 6 left at 248 - 48 = 200.
// A hop leaves x alone and lifts her, by 10 px at step 11 and 16 px at step 8.
INSTANTIATE_TEST_SUITE_P(
    States, Placement,
    ::testing::Values(PlacementCase{"IdleOnCorridor", -1, 0, 3, 4, 256, 312, 2},
                      PlacementCase{"IdleBeforeGate", -1, 0, 0, 3, 64, 296, 0},
                      PlacementCase{"IdleBeforeTopDoor", 0, 0, 5, 1, 384, 232, 0},
                      PlacementCase{"WalkingLeft", 1, 3, 1, 2, 152, 248, -1},
                      PlacementCase{"WalkingRight", 2, 7, 1, 4, 72, 312, 1},
                      PlacementCase{"ClimbingUp", 3, 4, 0, 2, 64, 280, 0},
                      PlacementCase{"ClimbingDown", 4, 6, 0, 2, 64, 200, 2},
                      PlacementCase{"HopFirstTick", 5, 11, 2, 4, 192, 302, 3},
                      PlacementCase{"HopTop", 6, 8, 2, 4, 192, 296, 3},
                      PlacementCase{"HopLanded", 5, 0, 2, 4, 192, 312, 3},
                      PlacementCase{"SpinStartsLeft", 7, 53, 1, 4, 128, 312, -1},
                      PlacementCase{"SpinThenAway", 7, 49, 1, 4, 128, 312, 0},
                      PlacementCase{"SpinEndsFront", 7, 0, 1, 4, 128, 312, 2},
                      PlacementCase{"SpinNearEndRight", 7, 1, 1, 4, 128, 312, 1},
                      PlacementCase{"GateFront", 10, 20, 4, 4, 320, 312, 2}),
    test::CaseName());

// The press stores the target column at once and the picture catches up, so DoorCol is 1 through
// all eight ticks and a second press must not move it on to 2. The arrival sound waits for the
// last tick.
TEST(Walker, WalksOneDoorInEightTicksAndIgnoresKeysMeanwhile) {
  HallGame g;
  g.Enter(0, 0, 4);
  // The first idle tick moves the state on to WalkIdleDrawn, where keys are still accepted, as the
  // next press shows.
  g.Ticks(1);
  EXPECT_EQ(g.s().SubState, WalkIdleDrawn);
  g.Press(VkRight);
  EXPECT_EQ(g.s().SubState, WalkRight);
  EXPECT_EQ(g.s().DoorCol, 1);
  EXPECT_EQ(g.s().AnimStep, 8);
  g.Ticks(7);
  g.Press(VkRight);
  g.Press(VkZ);
  EXPECT_EQ(g.s().DoorCol, 1);
  EXPECT_EQ(g.s().SubState, WalkRight);
  EXPECT_EQ(g.s().WalkerCellX, 3);  // x 120 on the seventh tick
  EXPECT_EQ(g.TakeSounds(), Sounds{});
  g.Ticks(1);
  EXPECT_EQ(g.s().SubState, WalkIdle);
  EXPECT_EQ(g.s().StageNo, 1);  // the panel of the circle she arrived on
  EXPECT_EQ(g.TakeSounds(), Sounds{10});
  EXPECT_EQ(g.s().WalkerCellX, 4);
}

// Nine ticks leave the frame alone; the tenth swaps 0 and 1 and puts ModeTick back to 0, which
// starts the next ten.
TEST(Walker, TheFrameFlipsEveryTenthTickEvenWhenIdle) {
  HallGame g;
  g.Enter(0, 0, 4);
  const int16_t frame = g.s().Hero.Frame;
  g.Ticks(9);
  EXPECT_EQ(g.s().Hero.Frame, frame);
  g.Ticks(1);
  EXPECT_EQ(g.s().Hero.Frame, 1 - frame);
  EXPECT_EQ(g.s().ModeTick, 0);
}

// Up on floor 0 with the lower gate open: through the gate to the upper corridor.
TEST(Walker, ClimbsOnThroughAnOpenGate) {
  // Four clears are what floor 0's lower gate needs, so one press gives two climbs: 2 ticks from
  // row 4 to 3, then 5 from row 3 to 2, with no idle state and no sound between them.
  HallGame g;
  g.Cleared(4);
  g.Enter(0, 0, 4);
  g.Press(VkUp);
  EXPECT_EQ(g.s().HallRow, 3);
  g.Ticks(2);
  EXPECT_EQ(g.s().SubState, WalkUp);
  EXPECT_EQ(g.s().HallRow, 2);
  // Rows 3 and 2 lie 296 - 248 = 48 px apart, six steps of 8; the count starts at 5 because the
  // first tick covers two of them.
  EXPECT_EQ(g.s().AnimStep, 5);
  EXPECT_EQ(g.TakeSounds(), Sounds{});
  g.Ticks(1);
  EXPECT_EQ(g.s().WalkerCellY, 280 / 32);  // the first step of the second climb is 16 px
  g.Ticks(4);
  EXPECT_EQ(g.s().SubState, WalkIdle);
  EXPECT_EQ(g.TakeSounds(), Sounds{10});
  EXPECT_EQ(g.PanelTexts(), (std::vector<std::string>{"sign 1"}));
}

// Three clears are one short of the gate's four, and the panel gives that difference. She stays on
// row 3 until Down takes her back to row 4.
TEST(Walker, StopsAtAClosedGateWithTheWayClosedSound) {
  HallGame g;
  g.Cleared(3);
  g.Enter(0, 0, 4);
  g.Press(VkUp);
  EXPECT_EQ(g.TicksUntilIdle(), 2);
  EXPECT_EQ(g.s().HallRow, 3);
  EXPECT_EQ(g.TakeSounds(), Sounds{14});
  EXPECT_EQ(g.PanelTexts()[0], "あと1ステージ");
  g.Ticks(1);
  EXPECT_EQ(WalkerPlacement(g.s()).pose, kPoseClimb);  // facing the gate
  g.Press(VkDown);
  EXPECT_EQ(g.TicksUntilIdle(), 2);
  EXPECT_EQ(g.s().HallRow, 4);
  EXPECT_EQ(g.TakeSounds(), Sounds{10});
}

// Eight clears open both gates of floor 0. Going up takes 2 ticks to row 1, 5 through the gate and
// 5 on the next floor; going down takes 5 and then 7, so each way is 12 ticks. The floor changes
// in mid-walk, and the arrival sound plays once, at the end.
TEST(Walker, ChangesFloorsThroughTheGateColumn) {
  HallGame g;
  g.Cleared(8);
  g.Enter(0, 0, 2);
  g.Press(VkUp);
  g.Ticks(2);  // to the upper gate, which is open
  EXPECT_EQ(g.s().HallRow, 0);
  g.Ticks(5);
  EXPECT_EQ(g.s().Floor, 1);
  EXPECT_EQ(g.s().HallRow, 4);
  EXPECT_EQ(g.s().SubState, WalkUp);
  // This cell tells the floors apart: it is open on floor 1 and empty on floor 0, so it shows that
  // the map follows each change of floor.
  EXPECT_EQ(g.s().HallMap.At(11, 2), HallOpen);
  EXPECT_EQ(g.TicksUntilIdle(), 5);  // up from the bottom of the new floor
  EXPECT_EQ(g.TakeSounds(), Sounds{10});

  g.Press(VkDown);
  EXPECT_EQ(g.s().HallRow, 5);
  g.Ticks(5);
  EXPECT_EQ(g.s().Floor, 0);
  EXPECT_EQ(g.s().HallRow, 2);
  EXPECT_EQ(g.s().SubState, WalkDown);
  EXPECT_EQ(g.TicksUntilIdle(), 7);  // down from the top of the floor below
  EXPECT_EQ(g.TakeSounds(), Sounds{10});
  EXPECT_EQ(g.s().HallMap.At(11, 2), HallEmpty);
}

// The first clear that brings floor 0 to four cleared stages.
TEST(Walker, ASealBlinksThenTheHopOpensTheGateInView) {
  HallGame g;
  g.Cleared(3);
  g.Attempted(4, 1);
  g.Enter(0, 4, 4, WalkSealClear);
  EXPECT_EQ(g.s().SubState, WalkSealClear);
  EXPECT_EQ(g.s().HallMap.At(10, 10), HallCircle);
  // The argument limits the wait, so a result of 31 means she is still busy, one tick before the
  // seal ends.
  EXPECT_EQ(g.TicksUntilIdle(31), 31);
  EXPECT_EQ(g.s().SubState, WalkSealClear);
  g.Ticks(1);
  EXPECT_EQ(g.s().SubState, WalkHopClear);
  EXPECT_EQ(g.s().ClearState[4], 1);
  EXPECT_EQ(g.s().ClearedCount, 4);
  EXPECT_EQ(g.s().LessonCount, 4);
  EXPECT_EQ(g.s().StageResult, 0);
  EXPECT_EQ(g.s().HallMap.At(10, 10), HallCircleCleared);
  EXPECT_EQ(g.s().HallMap.At(9, 2), HallDoor);  // laid out before the count rose
  const std::vector<std::string> panel = g.PanelTexts();
  EXPECT_NE(std::find(panel.begin(), panel.end(), "クリア済み"), panel.end());
  EXPECT_EQ(g.TakeSounds(), Sounds{12});
  g.Ticks(12);
  EXPECT_EQ(g.s().SubState, WalkGateLower);
  EXPECT_EQ(g.s().AnimStep, 32);
  EXPECT_EQ(g.TakeSounds(), Sounds{13});
  g.Ticks(31);
  EXPECT_EQ(g.s().HallMap.At(9, 2), HallDoor);
  g.Ticks(1);
  EXPECT_EQ(g.s().SubState, WalkIdle);
  EXPECT_EQ(g.s().HallMap.At(9, 2), HallOpen);
  EXPECT_EQ(g.TakeSounds(), Sounds{});
  EXPECT_EQ(g.platform.messages, std::vector<std::string>{});
}

// Eight clears open the upper gate the same way; one more clear opens nothing in view.
TEST(Walker, OnlyTheClearThatReachesAThresholdOpensAGateInView) {
  // The new count has to land on 8F + 4 for the lower gate or 8F + 8 for the upper one: on floor
  // 1, 11 + 1 = 12 = 8 + 4, and on floor 10, 87 + 1 = 88 = 80 + 8. Stages are numbered 10 * floor
  // + column, plus 5 on row 2, so floor 10, column 5, row 2 is stage 110.
  struct Case {
    int16_t floor, clearedBefore, stage, doorCol, hallRow, gateState;
  } cases[] = {
      {0, 7, 8, 3, 2, WalkGateUpper},  // 8 = 8F + 8
      {0, 8, 9, 4, 2, WalkIdle},       // past it
      {1, 3, 11, 1, 4, WalkIdle},      // 4 is floor 0's threshold, not floor 1's
      {1, 11, 12, 2, 4, WalkGateLower}, {10, 87, 110, 5, 2, WalkGateUpper},
  };
  for (const Case& c : cases) {
    HallGame g;
    g.Cleared(c.clearedBefore);
    g.Attempted(c.stage, 1);
    g.Enter(c.floor, c.doorCol, c.hallRow, WalkSealClear);
    g.Ticks(32 + 12);
    EXPECT_EQ(g.s().SubState, c.gateState) << "stage " << c.stage;
    EXPECT_EQ(g.s().ClearedCount, c.clearedBefore + 1);
  }
}

// The count already stands at 4, the lower gate's threshold, so a gate check after this hop would
// show. The hop has to end in WalkIdle, with QuotaCount raised, ClearedCount unchanged and no gate
// sound 13.
TEST(Walker, AFirstQuotaTurnsTheCircleGoldAndChecksNoGate) {
  HallGame g;
  g.Cleared(4);
  g.Attempted(4, 2);
  g.Enter(0, 4, 4, WalkSealQuota);
  g.Ticks(32);
  EXPECT_EQ(g.s().SubState, WalkHop);
  EXPECT_EQ(g.s().ClearState[4], 2);
  EXPECT_EQ(g.s().QuotaCount, 1);
  EXPECT_EQ(g.s().ClearedCount, 4);
  EXPECT_EQ(g.s().HallMap.At(10, 10), HallCircleQuota);
  EXPECT_EQ(g.TicksUntilIdle(), 12);
  EXPECT_EQ(g.s().SubState, WalkIdle);
  EXPECT_EQ(g.TakeSounds(), Sounds{12});
}

// The key sets AnimStep to 1 instead of ending the action itself, so the next tick goes through
// the normal end of the action. A walk ignores the key and keeps its 8 steps.
TEST(Walker, ZOrXCutsAnAnimationShortButNotAWalk) {
  for (const int16_t action : {WalkHop, WalkSealClear, WalkEnter}) {
    HallGame g;
    g.s().StageResult = 1;
    g.Enter(0, 1, 4, action);
    // Sets by hand the 54 ticks that a press of Z on a circle gives the spin.
    if (action == WalkEnter) g.s().AnimStep = 54;
    g.Ticks(2);
    g.Press(VkX);
    EXPECT_EQ(g.s().AnimStep, 1);
    g.Ticks(1);
    EXPECT_NE(g.s().SubState, action) << "action " << action;
  }
  HallGame g;
  g.Enter(0, 0, 4);
  g.Press(VkRight);
  g.Press(VkZ);
  EXPECT_EQ(g.s().AnimStep, 8);
}

// The mode is still the hall after 53 ticks, and the 54th hands over to the intro. Column 2 on row
// 4 of floor 0 is stage 2.
TEST(Walker, ZOnACircleSpinsThenStartsTheStage) {
  HallGame g;
  g.Enter(0, 2, 4);
  g.Press(VkZ);
  EXPECT_EQ(g.s().SubState, WalkEnter);
  EXPECT_EQ(g.TakeSounds(), Sounds{11});
  g.Ticks(53);
  EXPECT_EQ(g.s().GameMode, ModeHall);
  g.Ticks(1);
  EXPECT_EQ(g.s().GameMode, ModeIntro);
  EXPECT_EQ(g.s().StageNo, 2);
}

// Esc comes 5 ticks into the seal's 32, before the tick that records the result, so the clear has
// to be counted on the way out.
TEST(Walker, EscDuringTheSealStillCountsTheClear) {
  HallGame g;
  g.Attempted(6, 1);
  g.Enter(0, 1, 2, WalkSealClear);
  g.Ticks(5);
  g.Press(VkEsc);
  EXPECT_EQ(g.s().GameMode, ModeTitle);
  EXPECT_EQ(g.s().ClearState[6], 1);
  EXPECT_EQ(g.s().ClearedCount, 1);
}

// Up from the corridor through the door of column d, all stages cleared and in quota.
TEST(TopFloor, EachOpenDoorLeadsToItsPictureOrScene) {
  // The expected script and hero position are read from the same scene file that the game is
  // given.
  const std::string data2 = std::string(GD_SOURCE_DIR) + "/Dat/data2.dat";
  for (int16_t door = 0; door <= 5; ++door) {
    HallGame g;
    // copy_file reports an error when the target already exists, unless it is told to overwrite.
    std::filesystem::copy_file(data2, g.folder.Dat("data2.dat"),
                               std::filesystem::copy_options::overwrite_existing);
    g.Cleared(110, 110);
    g.Enter(kTopFloor, door, 2);
    g.Press(VkUp);
    // Two ticks to row 1 and four of the five through the door: the mode must not change before
    // the fifth.
    g.Ticks(2 + 4);
    EXPECT_EQ(g.s().GameMode, ModeHall) << "door " << door;
    g.Ticks(1);
    const int16_t expected = door == 0 ? ModeEnding : (door == 5 ? ModeFinal : ModeScene);
    EXPECT_EQ(g.s().GameMode, expected) << "door " << door;
    // The hall position is already back on the landing, at column 0, when the picture or scene
    // starts.
    EXPECT_EQ(g.s().HallRow, 4);
    EXPECT_EQ(g.s().DoorCol, 0);
    if (expected != ModeScene) continue;
    std::vector<std::string> lines = *ReadTextLines(data2);
    // The lines are CP932 and are decoded before parsing, so that the script can equal the game's
    // UTF-8 text.
    for (auto& line : lines) line = Cp932ToUtf8(line);
    // Doors 1 to 4 lead to scenes 0 to 3.
    const auto scene = ReadSceneData(lines, static_cast<int16_t>(door - 1));
    ASSERT_TRUE(scene);
    EXPECT_EQ(g.s().SceneScript, scene->script) << "door " << door;
    EXPECT_EQ(g.s().Hero.X, scene->heroX) << "door " << door;
  }
}

// With 29 stages in quota door 1 is one short of 30 and stays shut, though all 110 are cleared.
TEST(TopFloor, AClosedDoorTurnsTheWalkerBack) {
  HallGame g;
  g.Cleared(110, 29);
  g.Enter(kTopFloor, 1, 2);
  g.Press(VkUp);
  EXPECT_EQ(g.TicksUntilIdle(), 2);
  EXPECT_EQ(g.s().GameMode, ModeHall);
  EXPECT_EQ(g.s().HallRow, 1);
  EXPECT_EQ(g.TakeSounds(), Sounds{14});
  EXPECT_EQ(g.PanelTexts()[0], "あと1ステージ");
  g.Press(VkDown);
  EXPECT_EQ(g.TicksUntilIdle(), 2);
  EXPECT_EQ(g.s().HallRow, 2);
}

// With every stage cleared, arriving from floor 10 opens the ending door in view.
TEST(TopFloor, ArrivingWithAllStagesClearedOpensTheEndingDoor) {
  // Floor 11 is reached after 2 + 5 ticks with the door still shut, and 5 more end the climb. The
  // cell then turns open as the 32 ticks of WalkGateUpper begin, unlike a floor's lower gate,
  // whose cell changes when they end. Sound 13 takes the place of the arrival sound 10.
  HallGame g;
  g.Cleared(110);
  g.Enter(10, 0, 2);
  g.Press(VkUp);
  g.Ticks(2 + 5);
  ASSERT_EQ(g.s().Floor, kTopFloor);
  EXPECT_EQ(g.s().HallMap.At(7, 2), HallDoor);
  g.Ticks(5);
  EXPECT_EQ(g.s().SubState, WalkGateUpper);
  EXPECT_EQ(g.s().HallMap.At(7, 2), HallOpen);
  EXPECT_EQ(g.TakeSounds(), Sounds{13});
  EXPECT_EQ(g.TicksUntilIdle(), 32);
  EXPECT_EQ(g.s().HallMap.At(7, 2), HallOpen);
  EXPECT_EQ(g.TakeSounds(), Sounds{});
}

// One stage short of 110, the same climb ends in idle with the arrival sound and no gate action.
TEST(TopFloor, ArrivingWithStagesLeftIsAPlainArrival) {
  HallGame g;
  g.Cleared(109);
  g.Enter(10, 0, 2);
  g.Press(VkUp);
  g.Ticks(2 + 5);
  ASSERT_EQ(g.s().Floor, kTopFloor);
  EXPECT_EQ(g.TicksUntilIdle(), 5);
  EXPECT_EQ(g.TakeSounds(), Sounds{10});
  EXPECT_EQ(g.s().HallMap.At(9, 2), HallDoor);
  EXPECT_EQ(g.PanelTexts()[0], "sign 22");
}

}  // namespace
}  // namespace gd

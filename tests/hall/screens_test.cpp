#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "hall/walker.h"
#include "hall_fixture.h"
#include "platform/media/media.h"
#include "state/keys.h"

namespace gd {
namespace {

using test::HallGame;

// The hall screens as a player sees them, written for a look into the folder GD_SHOTS names.
void Keep(const HallGame& g, const std::string& name) {
  const char* shots = std::getenv("GD_SHOTS");
  if (shots == nullptr) return;
  const std::filesystem::path dir = std::filesystem::path(shots) / "hall";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(WritePng(g.game.Pict, (dir / (name + ".png")).string()));
}

// Whether the 32 x 32 cell at (x, y) of the screen shows sheet cell (sx, sy) of ImgChr.
bool ShowsSheetCell(const HallGame& g, int x, int y, int sx, int sy, int w = 32) {
  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < w; ++i)
      if (g.game.Pict.Get(x + i, y + j) != g.game.pictures.ImgChr.Get(sx + i, sy + j)) return false;
  return true;
}

bool ShowsHallTile(const HallGame& g, int col, int row, int tile) {
  return ShowsSheetCell(g, 32 * col, 32 * row, 32 * tile, 96);
}

// Pixels of the upper half that are not the castle picture at twice its size.
int PixelsOverTheBand(const HallGame& g) {
  const Surface& castle = g.game.pictures.ImgCastle;
  const int top = 264 - 24 * g.game.state.Floor;
  int covered = 0;
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 480; ++x)
      if (g.game.Pict.Get(x, y) != castle.Get(x / 2, top + y / 2)) ++covered;
  return covered;
}

TEST(HallScreen, Floor0ShowsTheBandTheTilesAndTheSign) {
  HallGame g(true);
  g.Cleared(1);
  g.Enter(0, 0, 4);
  g.Ticks(1);
  Keep(g, "floor0-sign");
  EXPECT_TRUE(ShowsHallTile(g, 4, 10, HallCircleCleared));  // stage 1
  EXPECT_TRUE(ShowsHallTile(g, 6, 10, HallCircle));
  EXPECT_TRUE(ShowsHallTile(g, 2, 7, HallDoor));
  EXPECT_TRUE(ShowsHallTile(g, 2, 6, HallStairs));
  EXPECT_TRUE(ShowsHallTile(g, 2, 11, HallEmpty));
  const int covered = PixelsOverTheBand(g);
  EXPECT_GT(covered, 100);    // the sign's text
  EXPECT_LT(covered, 20000);  // and nothing else
}

TEST(HallScreen, TheBandHasNoPanelWhileTheWalkerClimbs) {
  HallGame g(true);
  g.Cleared(8);
  g.Enter(0, 0, 2);
  g.Press(VkUp);
  g.Ticks(7);
  ASSERT_EQ(g.s().Floor, 1);
  ASSERT_EQ(g.s().SubState, WalkUp);
  Keep(g, "floor1-arriving");
  EXPECT_EQ(PixelsOverTheBand(g), 0);
  g.TicksUntilIdle();
  EXPECT_GT(PixelsOverTheBand(g), 100);
}

// A middle floor on a circle: the panel in the left half, the stage at half size in the right.
TEST(HallScreen, AStageCircleShowsItsPreview) {
  HallGame g(true);
  g.Cleared(57);
  g.s().ClearState[57] = 2;
  g.Enter(5, 2, 2);
  g.Ticks(1);
  ASSERT_EQ(g.s().StageNo, 57);
  Keep(g, "floor5-stage-panel");
  const GameState& s = g.s();
  // Every cell from the tile strip of PicC, halved, but where an actor stands.
  auto actorAt = [&s](int r, int c) {
    if (s.Hero.X == 32 * c && s.Hero.Y == 32 * r) return true;
    for (int i = 0; i <= s.MonsterLast && i < kMaxMonsters; ++i) {
      const MonsterRec& m = s.Monsters[static_cast<size_t>(i)];
      if (m.X == 32 * c && m.Y == 32 * r) return true;
    }
    return false;
  };
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 15; ++c)
      for (int j = 0; j < 16 && !actorAt(r, c); ++j)
        for (int i = 0; i < 16; ++i)
          ASSERT_EQ(g.game.Pict.Get(240 + 16 * c + i, 16 * r + j),
                    g.game.PicC.Get(32 * s.Board.At(r, c) + 2 * i, 2 * j))
              << "row " << r << " column " << c;
  // The heroine is drawn over her cell at half size.
  const int hx = 240 + s.Hero.X / 2, hy = s.Hero.Y / 2;
  const int under = 32 * s.Board.At(s.Hero.Y / 32, s.Hero.X / 32);
  bool heroDrawn = false;
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i)
      heroDrawn |= g.game.Pict.Get(hx + i, hy + j) != g.game.PicC.Get(under + 2 * i, 2 * j);
  EXPECT_TRUE(heroDrawn);
  EXPECT_TRUE(ShowsHallTile(g, 4, 8, HallCircleCleared));  // stage 56; she stands on 57
}

// As she walks, every cell of her rows that she no longer covers shows its hall tile again:
// the cells under her last picture are mended before the next is drawn.
TEST(HallScreen, TheWalkersTrailIsMendedAsSheWalks) {
  HallGame g;
  g.Enter(0, 0, 4);
  g.Ticks(1);
  for (const int16_t key : {VkRight, VkRight, VkLeft}) {
    g.Press(key);
    for (int tick = 0; tick < 8; ++tick) {
      g.Ticks(1);
      const WalkerPicture w = WalkerPlacement(g.s());
      for (int row = 9; row <= 11; ++row) {
        for (int col = 0; col < kStageCols; ++col) {
          const bool covered = 32 * col < w.X + 32 && w.X < 32 * col + 32 && 32 * row < w.Y + 32 &&
                               w.Y < 32 * row + 32;
          if (covered) continue;
          EXPECT_TRUE(ShowsHallTile(g, col, row, g.s().HallMap.At(row, col)))
              << "column " << col << " row " << row << ", the walker at x " << w.X;
        }
      }
    }
    ASSERT_EQ(g.s().SubState, WalkIdle);
  }
}

TEST(HallScreen, TheTopFloorShowsItsDoors) {
  HallGame g(true);
  g.Cleared(110, 50);
  g.Enter(kTopFloor, 5, 2);
  g.Ticks(1);
  Keep(g, "top-floor");
  EXPECT_TRUE(ShowsHallTile(g, 4, 7, HallOpen));
  EXPECT_TRUE(ShowsHallTile(g, 6, 7, HallOpen));
  EXPECT_TRUE(ShowsHallTile(g, 8, 7, HallDoor));
  EXPECT_TRUE(ShowsHallTile(g, 10, 8, HallWall));
  EXPECT_TRUE(ShowsHallTile(g, 12, 6, HallLight));
  EXPECT_TRUE(ShowsHallTile(g, 2, 7, HallOpen));  // the ending door
}

// The circle under the walker flips between its old and new picture, the new one ever
// more often: every fifth tick at first.
TEST(HallScreen, TheSealBlinksBetweenTheOldAndNewCircle) {
  HallGame g;
  g.Attempted(3, 1);
  g.Enter(0, 3, 4, WalkSealClear);
  const bool expectNew[] = {false, true, false, false, false, false, true};  // a = 31..25
  for (const bool isNew : expectNew) {
    g.Ticks(1);
    EXPECT_TRUE(ShowsHallTile(g, 8, 10, isNew ? HallCircleCleared : HallCircle))
        << "AnimStep " << g.s().AnimStep;
  }
}

// Half way through, each leaf is 8 px wide and the doorway between them 16 px.
TEST(HallScreen, TheGateLeavesSqueezeAsItOpens) {
  HallGame g(true);
  g.Cleared(3);
  g.Attempted(4, 1);
  g.Enter(0, 4, 4, WalkSealClear);
  g.Ticks(32 + 12);
  ASSERT_EQ(g.s().SubState, WalkGateLower);
  g.Ticks(15);
  ASSERT_EQ(g.s().AnimStep, 17);
  // On odd steps only the doorway grows; the leaves stay as squeezed on the step before, 9 px.
  const Surface& chr = g.game.pictures.ImgChr;
  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < 8; ++i)
      ASSERT_EQ(g.game.Pict.Get(64 + i, 288 + j), chr.Get(224 + i * 16 / 9, 96 + j));
  g.Ticks(1);
  ASSERT_EQ(g.s().AnimStep, 16);
  Keep(g, "gate-opening");
  for (int j = 0; j < 32; ++j) {
    for (int i = 0; i < 8; ++i) {
      ASSERT_EQ(g.game.Pict.Get(64 + i, 288 + j), chr.Get(224 + 2 * i, 96 + j));
      ASSERT_EQ(g.game.Pict.Get(88 + i, 288 + j), chr.Get(240 + 2 * i, 96 + j));
    }
  }
  EXPECT_TRUE(ShowsSheetCell(g, 72, 288, 40, 96, 16));
  g.TicksUntilIdle();
  EXPECT_TRUE(ShowsHallTile(g, 2, 9, HallOpen));
}

}  // namespace
}  // namespace gd

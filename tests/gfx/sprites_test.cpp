/*
 * Checks drawing by reading pixels back from the game's picture and by looking at the rectangles
 * the drawing calls leave in its drawn list. Expected pixels come from the loaded sprite sheet,
 * the background picture or the tile strip PicC, so the tests compare drawing with its source and
 * need no stored images. Tests that read PicC call SetBackdrop first, because that builds the
 * strip. Tests at another scale set it and then lay out the window before drawing.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "gfx/sprites.h"
#include "platform/raster.h"
#include "shell/layout.h"
#include "shell/modes.h"
#include "state/seam.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

using test::StartedGame;

Colour SheetPixel(const Game& g, int x, int y) { return g.pictures.ImgChr.Get(x, y); }

// The board is set as (row, column) but DrawCell takes (column, row), so both name the cell whose
// corner is at 5 * 32 = 160, 4 * 32 = 128, exactly where the actor is then drawn.
TEST(Sprites, AnActorKeepsTheTileWhereItsSpriteIsTransparentAndTouchesNothingElse) {
  StartedGame g;
  SetBackdrop(g.game, "31");
  g.s().Board.Set(4, 5, Ladder);
  DrawCell(g.game, 5, 4);
  const Surface before = g.game.Pict;
  DrawActor(g.game, kSheetMonster, 160, 128, kPoseRight, 1);
  int transparent = 0, opaque = 0;
  for (int y = 0; y < before.h; ++y) {
    for (int x = 0; x < before.w; ++x) {
      const bool inCell = x >= 160 && x < 192 && y >= 128 && y < 160;
      if (!inCell) {
        ASSERT_EQ(g.game.Pict.Get(x, y), before.Get(x, y)) << x << "," << y;
        continue;
      }
      // Pose 1, frame 1 of the monster row is sheet cell 5 of row 2.
      const Colour sprite = SheetPixel(g.game, 32 * 5 + x - 160, 64 + y - 128);
      if (sprite == kKeyColour) {
        ++transparent;
        EXPECT_EQ(g.game.Pict.Get(x, y), before.Get(x, y)) << x << "," << y;
      } else {
        ++opaque;
        EXPECT_EQ(g.game.Pict.Get(x, y), sprite) << x << "," << y;
      }
    }
  }
  // Both kinds of pixel must occur, or one branch of the loop would have passed without checking
  // anything.
  EXPECT_GT(transparent, 0);
  EXPECT_GT(opaque, 0);
}

TEST(Sprites, SetBackdropBuildsTheStripFromItsTwoColumns) {
  StartedGame g;
  SetBackdrop(g.game, "31");
  const Surface& back = g.game.pictures.ImgBack;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // The digits of "31" choose columns of the background picture: the second, 1, gives x 32 in
      // its top row, and the first, 3, gives x 96 in the row below.
      EXPECT_EQ(g.game.PicC.Get(x, y), back.Get(32 + x, y));             // tile 0: background 1
      EXPECT_EQ(g.game.PicC.Get(544 + x, y), back.Get(96 + x, 32 + y));  // wall: block 3
    }
  }
  // A tile with a picture shows it over the background: the jewel differs from bare floor.
  int differing = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) differing += g.game.PicC.Get(96 + x, y) != back.Get(32 + x, y);
  EXPECT_GT(differing, 50);
}

// The cells whose redraw RedrawUnderActor asks for, as (column, row) pairs.
std::set<std::pair<int, int>> CellsRedrawnUnder(StartedGame& g, int16_t x, int16_t y) {
  // Emptied first so that only this call's rectangles count. Dividing by 32 gives cells only at
  // scale 1, and the set drops order and repeats.
  g.game.drawn.clear();
  RedrawUnderActor(g.game, x, y);
  std::set<std::pair<int, int>> cells;
  for (const Rect& r : g.game.drawn) cells.insert({r.x / 32, r.y / 32});
  return cells;
}

TEST(Sprites, RedrawUnderActorTakesTheCellsTheActorCanCover) {
  StartedGame g;
  using Cells = std::set<std::pair<int, int>>;
  // Aligned at x 64 the actor stays in column 2, yet the row below is still redrawn; at x 70 it
  // reaches into column 3 too.
  EXPECT_EQ(CellsRedrawnUnder(g, 64, 96), (Cells{{2, 3}, {2, 4}}));
  EXPECT_EQ(CellsRedrawnUnder(g, 70, 100), (Cells{{2, 3}, {3, 3}, {2, 4}, {3, 4}}));
  EXPECT_EQ(CellsRedrawnUnder(g, 64, 352), (Cells{{2, 11}}));  // row 11: nothing below
  // Above the top row y \ 32 is 0: rows 0 and 1 are redrawn.
  for (const int y : {-28, -1})
    EXPECT_EQ(CellsRedrawnUnder(g, 64, static_cast<int16_t>(y)), (Cells{{2, 0}, {2, 1}})) << y;
}

TEST(Sprites, DrawHallCellDrawsOnlyInsideTheHallRows) {
  StartedGame g;
  for (const auto& [col, row] : {std::pair{0, 5}, {15, 8}, {-1, 8}, {3, 12}}) {
    g.game.drawn.clear();
    DrawHallCell(g.game, static_cast<int16_t>(col), static_cast<int16_t>(row));
    EXPECT_TRUE(g.game.drawn.empty()) << col << "," << row;
  }
  g.s().HallMap.Set(6, 14, 7);
  DrawHallCell(g.game, 14, 6);
  // Code 7 selects the eighth cell of the sheet row that starts at y 96.
  EXPECT_EQ(g.game.Pict.Get(14 * 32 + 5, 6 * 32 + 20), SheetPixel(g.game, 7 * 32 + 5, 96 + 20));
}

TEST(Sprites, ScaledBlitsLandOnWholeDevicePixels) {
  StartedGame g;
  SetScreenScale(g.s(), 1);  // 1.25
  LayoutWindow(g.game);
  g.game.drawn.clear();
  DrawCell(g.game, 3, 2);
  ASSERT_EQ(g.game.drawn.size(), 1u);
  // Column 3, row 2 at 1.25: 96 and 64 become 120 and 80, and the side 32 becomes 40.
  EXPECT_EQ(g.game.drawn[0], (Rect{120, 80, 40, 40}));
}

TEST(Paint, TheEditorCursorBoxIsOnTheCellsEdge) {
  StartedGame g;
  SetScreenScale(g.s(), 1);  // 1.25
  LayoutWindow(g.game);
  g.s().GameMode = ModeEdit;
  g.s().CursorX = 2;
  g.s().CursorY = 3;
  g.s().StageDef.Fill(Blank);
  SetBackdrop(g.game, "31");
  Paint(g.game);
  const Surface& p = g.game.Pict;
  // Cell (2, 3) covers device pixels 80 to 119 across and 120 to 159 down, so the box must include
  // the last pixel on each side and nothing beyond.
  for (const auto& [x, y] :
       {std::pair{80, 120}, {119, 120}, {80, 159}, {119, 159}, {100, 120}, {80, 140}})
    EXPECT_EQ(p.Get(x, y), kWhite) << x << "," << y;
  EXPECT_NE(p.Get(79, 119), kWhite);
  EXPECT_NE(p.Get(120, 160), kWhite);
}

TEST(Paint, TheEditorShowsStartsAsActorsAndHiddenTilesAsIcons) {
  StartedGame g;
  g.s().GameMode = ModeEdit;
  g.s().StageDef.Fill(Blank);
  g.s().StageDef.Set(2, 9, 24);         // heroine on a ladder, right half: faces left
  g.s().StageDef.Set(5, 4, RockJewel);  // a rock hiding a jewel
  SetBackdrop(g.game, "31");
  Paint(g.game);
  // The heroine's left-facing frame over the ladder tile.
  Surface expected(32, 32);
  // The order matters: the tile is copied, AND cuts the figure's shape out of it, and OR fills
  // that shape in.
  StretchBlit(expected, 0, 0, 32, 32, g.game.PicC, 32 * Ladder, 0, 32, 32, RasterOp::Copy);
  StretchBlit(expected, 0, 0, 32, 32, g.game.PicC, 352 + 0, 32, 32, 32, RasterOp::And);
  StretchBlit(expected, 0, 0, 32, 32, g.game.PicC, 0, 32, 32, 32, RasterOp::Or);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(g.game.Pict.Get(9 * 32 + x, 64 + y), expected.Get(x, y));
  // The icon: the jewel tile at half size in the middle of the rock.
  EXPECT_EQ(g.game.Pict.Get(4 * 32 + 8 + 8, 5 * 32 + 8 + 8), g.game.PicC.Get(3 * 32 + 16, 16));
  // Two pixels in from the corner lies outside the icon, which starts 8 pixels in, so the rock
  // itself must still show.
  EXPECT_EQ(g.game.Pict.Get(4 * 32 + 2, 5 * 32 + 2), g.game.PicC.Get(RockJewel * 32 + 2, 2));
}

}  // namespace
}  // namespace gd

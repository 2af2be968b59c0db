/*
 * Paints full screens from the game state, background first and then what lies over it, since
 * later drawing covers earlier. Coordinates are logical and Blit scales them to the device;
 * ClearScreen and the editor's cursor box work on game.Pict directly, so they must test
 * game.drawing and report their rectangle through MarkDrawn themselves. PaintOptions hands over to
 * the key page while that is open.
 */
#include "gfx/screens.h"

#include <cmath>

#include "gfx/help.h"
#include "gfx/key_page.h"
#include "gfx/sprites.h"
#include "gfx/text.h"
#include "platform/raster.h"
#include "state/narrow.h"
#include "state/scale.h"

namespace gd {
namespace {

// The hidden tile of a combination, shown as a small icon (-1 none).
int16_t HiddenIcon(int16_t t) {
  // Both circle combinations with the large circle share one icon, so the icon alone does not tell
  // a jewel from a rock; the tile drawn beneath it does.
  switch (t) {
    case JewelCircleS: return CircleS;
    case JewelCircleL:
    case RockCircleL: return CircleL;
    case RockJewel: return Jewel;
    case RockLadder: return Ladder;
    default: return -1;
  }
}

void PaintEditorCell(Game& game, int16_t col, int16_t row) {
  const int16_t t = game.state.StageDef.At(row, col);
  const double x = 32 * col, y = 32 * row;
  // Actor codes have no picture of their own in the tile strip: the tile under the actor is drawn
  // first, then the actor, facing left from column 8 on and right before it.
  if (t >= MonsterTile && t <= LastTileCode) {
    Blit(game, game.PicC, x, y, 32, 32, 32 * UnderActorStart(t), 0, 32, 32, RasterOp::Copy);
    DrawActor(game, t >= HeroTile ? kSheetHero : kSheetMonster, I16(x), I16(y),
              col > 7 ? kPoseLeft : kPoseRight, 0);
    return;
  }
  Blit(game, game.PicC, x, y, 32, 32, 32 * t, 0, 32, 32, RasterOp::Copy);
  // Half size with an offset of 8 centres the icon in its 32 pixel cell.
  if (const int16_t icon = HiddenIcon(t); icon >= 0)
    Blit(game, game.PicC, x + 8, y + 8, 16, 16, 32 * icon, 0, 32, 32, RasterOp::Copy);
}

}  // namespace

void ClearScreen(Game& game) {
  if (!game.drawing) return;
  ClearSurface(game.Pict);
  MarkDrawn(game, {0, 0, game.Pict.w, game.Pict.h});
}

void DrawWholePicture(Game& game, const Surface& picture) {
  Blit(game, picture, 0, 0, 480, 384, 0, 0, 480, 384, RasterOp::Copy);
}

void PaintTitle(Game& game) {
  DrawWholePicture(game, game.pictures.ImgTitle);
  static constexpr const char* kItems[] = {"START", "STAGE EDIT", "OPTION", "EXIT"};
  for (int i = 0; i < 4; ++i) {
    const bool chosen = i == game.state.TitleChoice;
    DrawOutlinedText(game, kItems[i], chosen ? 18 : 14, chosen ? kWhite : 0x6060FF,
                     chosen ? 0x6060FF : kBlack, 232 + 24 * i, 0, false);
  }
  DrawHelpHint(game);
}

void PaintPlayBoard(Game& game) {
  const GameState& s = game.state;
  for (int16_t row = 0; row < kStageRows; ++row)
    for (int16_t col = 0; col < kStageCols; ++col) DrawCell(game, col, row);
  // After a clear the cheering figure comes from the monster row of the sheet, not the hero's.
  if (s.GameMode == ModeClear)
    DrawActor(game, kSheetMonster, s.Hero.X, s.Hero.Y, kPoseCheer, 0);
  else
    DrawActor(game, kSheetHero, s.Hero.X, s.Hero.Y, s.Hero.Facing, 0);
  // MonsterLast is the last index in use, not a count, so -1 draws none.
  for (int i = 0; i <= s.MonsterLast && i < kMaxMonsters; ++i) {
    const MonsterRec& m = s.Monsters[static_cast<size_t>(i)];
    DrawActor(game, kSheetMonster, m.X, m.Y, s.GameMode == ModeMiss ? kPoseFront : m.Face, m.Frame);
  }
  if (s.GameMode == ModeClear)
    DrawClearResults(game, 0);
  else
    DrawStatusLine(game);
}

void PaintEditor(Game& game) {
  const GameState& s = game.state;
  for (int16_t row = 0; row < kStageRows; ++row) {
    for (int16_t col = 0; col < kStageCols; ++col) {
      PaintEditorCell(game, col, row);
      if (col != s.CursorX || row != s.CursorY || !game.drawing) continue;
      // The box is placed in device pixels: at scale 1.5 a cell is 48 wide and column 2 spans 96
      // to 143. It stays inside its own cell, so cells painted later do not cover it.
      const int h = static_cast<int>(std::lround(32 * s.ScreenScale));
      MarkDrawn(game, DrawBoxOutline(game.Pict, col * h, row * h, (col + 1) * h - 1,
                                     (row + 1) * h - 1, kWhite));
    }
  }
  DrawStatusLine(game);
}

void PaintOptions(Game& game) {
  const GameState& s = game.state;
  // A negative KeyPageRow means the key page is closed.
  if (s.KeyPageRow >= 0) {
    PaintKeyPage(game);
    return;
  }
  ClearScreen(game);
  DrawOutlinedText(game, "- OPTION -", 24, kWhite, 0x6060FF, 56, 0, false);
  DrawOptionItem(game, "SCREEN:", s.SubState == 0, 15, 4);
  DrawOptionItem(game, "JOYSTICK:", s.SubState == 1, 20, 4);
  DrawOptionItem(game, "BGM:", s.SubState == 2, 25, 4);
  DrawOptionItem(game, "SOUND:", s.SubState == 3, 30, 4);
  // ScaleIndex counts from 0, so index 0 lights the "1".
  for (int n = 1; n <= 5; ++n)
    DrawOptionItem(game, std::to_string(n), n == ScaleIndex(s) + 1, 15, 16 + 2 * n);
  const bool options[] = {s.OptJoystick, s.OptMusic, s.OptSound};
  // Rows 20, 25 and 30 line up with the JOYSTICK, BGM and SOUND labels, so the array must keep
  // that order.
  for (int i = 0; i < 3; ++i) {
    DrawOptionItem(game, "ON", options[i], 20 + 5 * i, 18);
    DrawOptionItem(game, "OFF", !options[i], 20 + 5 * i, 22);
  }
  DrawOutlinedText(game, "Push Zkey or Xkey go to Title", 18, kWhite, 0x6060FF, 312, 0, false);
  DrawOutlinedText(game, "Tab key : KEYS", 14, 0x6060FF, 0x404080, 344, 0, false);
}

void PaintGameOver(Game& game) {
  ClearScreen(game);
  const Surface& chr = game.pictures.ImgChr;
  // Two 32 by 64 pieces, stacked on the sheet, are set side by side into one 64 pixel square
  // centred on x 240.
  Blit(game, chr, 208, 160, 32, 64, 352, 0, 32, 64, RasterOp::Copy);
  Blit(game, chr, 240, 160, 32, 64, 352, 64, 32, 64, RasterOp::Copy);
  DrawOutlinedText(game, "GAME OVER !!", 48, kBlack, 0xFF0000, 96, 0, false);
  DrawOutlinedText(game, "Push Z or X key to Continue...", 20, 0x00FFFF, 0x0000FF, 288, 0, false);
}

}  // namespace gd

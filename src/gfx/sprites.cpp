#include "gfx/sprites.h"

#include "platform/raster.h"
#include "state/narrow.h"

namespace gd {
namespace {

// Overlay cell t of PicC2 (the picture over background of tile t + 1) is this sheet cell.
constexpr int kOverlayCell[16] = {0, 1, 2, 2, 2, 3, 4, 5, 5, 5, 5, 6, 7, 8, 9, 10};

// Turns key-colour pixels of the rectangle black and marks them white in the mask at
// (maskDx, maskDy) from each pixel.
void KeyToMask(Surface& s, int x0, int y0, int w, int h, int maskDx, int maskDy) {
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      if (s.Get(x, y) != kKeyColour) continue;
      s.Set(x, y, kBlack);
      s.Set(x + maskDx, y + maskDy, kWhite);
    }
  }
}

void CopyRect(Surface& dst, int dx, int dy, const Surface& src, int sx, int sy, int w, int h,
              RasterOp op = RasterOp::Copy) {
  StretchBlit(dst, dx, dy, w, h, src, sx, sy, w, h, op);
}

int Div32(int v) { return v / 32; }  // truncates toward zero, as the game's "\" does

}  // namespace

void MarkDrawn(Game& game, const Rect& device) {
  if (device.Empty()) return;
  auto& drawn = game.drawn;
  // Many small rectangles are cheaper shown as one once they pile up.
  if (drawn.size() >= 64) {
    drawn.clear();
    drawn.push_back({0, 0, game.Pict.w, game.Pict.h});
    return;
  }
  if (drawn.size() == 1 && drawn[0] == Rect{0, 0, game.Pict.w, game.Pict.h}) return;
  drawn.push_back(device);
}

void Blit(Game& game, const Surface& src, double dx, double dy, double dw, double dh, int sx,
          int sy, int sw, int sh, RasterOp rop) {
  if (!game.drawing) return;
  const double s = game.state.ScreenScale;
  MarkDrawn(game, StretchBlit(game.Pict, dx * s, dy * s, dw * s, dh * s, src, sx, sy, sw, sh, rop));
}

void BuildSurfaces(Game& game) {
  const Surface& chr = game.pictures.ImgChr;
  CopyRect(game.PicC, 0, 32, chr, 0, 32, 352, 64);
  KeyToMask(game.PicC, 0, 32, 352, 64, 352, 0);
  for (int t = 0; t < 16; ++t)
    CopyRect(game.PicC2, 32 * t, 0, chr, 32 * kOverlayCell[t], 0, 32, 32);
  KeyToMask(game.PicC2, 0, 0, 512, 32, 0, 32);
}

void SetBackdrop(Game& game, std::string_view text) {
  const int b = text.size() > 1 ? static_cast<unsigned char>(text[1]) - 48 : -1;
  const int w = !text.empty() ? static_cast<unsigned char>(text[0]) - 48 : -1;
  const Surface& back = game.pictures.ImgBack;
  // Departure [backdrop-outside]: a character outside "0".."M" selects no column: those tiles
  // keep what they had.
  if (b >= 0 && b < 30)
    for (int t = 0; t <= 16; ++t) CopyRect(game.PicC, 32 * t, 0, back, 32 * b, 0, 32, 32);
  if (w >= 0 && w < 30) CopyRect(game.PicC, 544, 0, back, 32 * w, 32, 32, 32);
  CopyRect(game.PicC, 32, 0, game.PicC2, 0, 32, 512, 32, RasterOp::And);
  CopyRect(game.PicC, 32, 0, game.PicC2, 0, 0, 512, 32, RasterOp::Or);
}

void DrawCell(Game& game, int16_t col, int16_t row) {
  // The monsters redraw their cells every tick; without drawing, not even the board is read.
  if (!game.drawing) return;
  Blit(game, game.PicC, 32 * col, 32 * row, 32, 32, 32 * game.state.Board.At(row, col), 0, 32, 32,
       RasterOp::Copy);
}

void DrawHallCell(Game& game, int16_t col, int16_t row) {
  if (!HallGrid::Inside(row, col)) return;
  Blit(game, game.pictures.ImgChr, 32 * col, 32 * row, 32, 32, 32 * game.state.HallMap.At(row, col),
       96, 32, 32, RasterOp::Copy);
}

namespace {
void DrawActorSized(Game& game, int16_t sheetRow, int16_t x, int16_t y, int16_t pose, int16_t frame,
                    int size) {
  const int fx = 64 + 64 * pose + 32 * frame, fy = 32 * sheetRow;
  Blit(game, game.PicC, x, y, size, size, fx + 352, fy, 32, 32, RasterOp::And);
  Blit(game, game.PicC, x, y, size, size, fx, fy, 32, 32, RasterOp::Or);
}
}  // namespace

void DrawActor(Game& game, int16_t sheetRow, int16_t x, int16_t y, int16_t pose, int16_t frame) {
  DrawActorSized(game, sheetRow, x, y, pose, frame, 32);
}

void DrawActorSmall(Game& game, int16_t sheetRow, int16_t x, int16_t y, int16_t pose,
                    int16_t frame) {
  DrawActorSized(game, sheetRow, x, y, pose, frame, 16);
}

void RedrawUnderActor(Game& game, int16_t x, int16_t y) {
  const int16_t left = I16(Div32(x)), right = I16(Div32(x + 31)), top = I16(Div32(y));
  DrawCell(game, left, top);
  DrawCell(game, right, top);
  if (top < kStageRows - 1) {
    DrawCell(game, left, I16(top + 1));
    DrawCell(game, right, I16(top + 1));
  }
}

}  // namespace gd

#pragma once
#include <cstdint>
#include <string_view>

#include "platform/surface.h"
#include "state/game.h"

namespace gd {

// Sheet rows of ImgChr used by the actor primitives.
inline constexpr int16_t kSheetHero = 1;
inline constexpr int16_t kSheetMonster = 2;

// Actor poses: -1 left, 0 climbing, 1 right, 2 front, 3 cheering, 4 single frame.
inline constexpr int16_t kPoseLeft = -1, kPoseClimb = 0, kPoseRight = 1, kPoseFront = 2,
                         kPoseCheer = 3, kPoseSingle = 4;

// The one scaled rectangle copy onto Pict: destination in logical pixels (times ScreenScale),
// source in source pixels.
void Blit(Game& game, const Surface& src, double dx, double dy, double dw, double dh, int sx,
          int sy, int sw, int sh, RasterOp rop);
// Records a device rectangle of Pict as drawn, to be shown after the handler.
void MarkDrawn(Game& game, const Rect& device);

void BuildSurfaces(Game& game);
void SetBackdrop(Game& game, std::string_view text);

void DrawCell(Game& game, int16_t col, int16_t row);
void DrawHallCell(Game& game, int16_t col, int16_t row);
void DrawActor(Game& game, int16_t sheetRow, int16_t x, int16_t y, int16_t pose, int16_t frame);
void DrawActorSmall(Game& game, int16_t sheetRow, int16_t x, int16_t y, int16_t pose,
                    int16_t frame);
void RedrawUnderActor(Game& game, int16_t x, int16_t y);

}  // namespace gd

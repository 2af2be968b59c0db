#include "hall/walker.h"

#include <cstdlib>
#include <string_view>

#include "audio/sound.h"
#include "gfx/sprites.h"
#include "hall/hall.h"
#include "hall/walker_end.h"
#include "state/keys.h"
#include "state/narrow.h"

namespace gd {
namespace {

// Y of HallRow 0..5 in steps of 8 px below y 192, the top of the hall's lower half.
constexpr int kRowSteps[6] = {0, 5, 7, 13, 15, 20};
// Down from HallRow 0..4: the row it leads to and its steps of 8 px.
constexpr int16_t kDownRow[5] = {2, 2, 4, 4, 5};
constexpr int16_t kDownSteps[5] = {7, 2, 8, 2, 5};
// The spin before a stage, one pose digit (pose + 1) a tick: left, away, right, front, ever
// faster.
constexpr std::string_view kSpin = "000011112223330001112223330011223300112233012301230123";
constexpr int16_t kSpinSteps = 54;
static_assert(kSpin.size() == kSpinSteps);

bool OnCorridor(const GameState& s) { return s.HallRow == 2 || s.HallRow == 4; }

int16_t SpinPose(int animStep) {
  const int index = kSpinSteps - 1 - animStep;
  if (index < 0 || index >= kSpinSteps) return kPoseFront;
  return I16(kSpin[static_cast<size_t>(index)] - '0' - 1);
}

void StartMove(Game& game, int16_t key) {
  GameState& s = game.state;
  switch (key) {
    case VkLeft:
      --s.DoorCol;
      StartAction(s, WalkLeft, 8);
      break;
    case VkRight:
      ++s.DoorCol;
      StartAction(s, WalkRight, 8);
      break;
    case VkUp:
      --s.HallRow;
      StartAction(s, WalkUp, 2);
      break;
    case VkDown: {
      const size_t from = static_cast<size_t>(s.HallRow);
      s.HallRow = kDownRow[from];
      StartAction(s, WalkDown, kDownSteps[from]);
      break;
    }
    default:
      StartAction(s, WalkEnter, kSpinSteps);
      PlaySfx(game, SfxEnterStage);
      break;
  }
}

// Counts the frame clock; false when an idle walker that is already drawn needs nothing.
bool StepFrameClock(GameState& s) {
  const int16_t t = s.ModeTick;
  s.ModeTick = I16(t + 1);
  if (t == 9) {
    s.ModeTick = 0;
    s.Hero.Frame = I16(1 - s.Hero.Frame);
    return true;
  }
  if (s.SubState == WalkIdleDrawn) return false;
  if (s.SubState == WalkIdle) s.SubState = WalkIdleDrawn;
  return true;
}

// The circle under the walker, old and new pictures alternating, the new one ever more often.
void DrawSealBlink(Game& game) {
  const GameState& s = game.state;
  const int a = s.AnimStep;
  const int k = a % (a / 8 + 2);
  const int tile =
      (s.SubState == WalkSealClear ? HallCircle : HallCircleCleared) + (k == 0 ? 1 : 0);
  const WalkerSpot base = WalkerBase(s);
  Blit(game, game.pictures.ImgChr, base.X, base.Y + 8, 32, 32, 32 * tile, 96, 32, 32,
       RasterOp::Copy);
}

// The gate's two leaves squeeze towards its posts while the doorway between them widens.
void DrawGateOpening(Game& game) {
  const GameState& s = game.state;
  const Surface& chr = game.pictures.ImgChr;
  const double y = s.SubState == WalkGateLower ? 32 * 9 : 32 * 7;
  const int h = s.AnimStep / 2;
  if (s.AnimStep % 2 == 0 && h > 0) {
    Blit(game, chr, 64, y, h, 32, 224, 96, 16, 32, RasterOp::Copy);
    Blit(game, chr, 96 - h, y, h, 32, 240, 96, 16, 32, RasterOp::Copy);
  }
  Blit(game, chr, 64 + h, y, 32 - 2 * h, 32, 32 + h, 96, 32 - 2 * h, 32, RasterOp::Copy);
}

// Repairs the cells the walker covered at her last drawing, then draws her.
void DrawWalker(Game& game, const WalkerPicture& w) {
  GameState& s = game.state;
  if (s.WalkerCellX > 0) {
    const int16_t col = s.WalkerCellX, row = s.WalkerCellY;
    DrawHallCell(game, col, row);
    DrawHallCell(game, col, I16(row + 1));
    if (s.SubState == WalkLeft || s.SubState == WalkRight) {
      DrawHallCell(game, I16(col + 1), row);
      DrawHallCell(game, I16(col + 1), I16(row + 1));
    }
  }
  DrawActor(game, kSheetHero, w.X, w.Y, w.pose, s.Hero.Frame);
  s.WalkerCellX = I16(w.X / 32);
  s.WalkerCellY = I16(w.Y / 32);
}

}  // namespace

WalkerSpot WalkerBase(const GameState& s) {
  const int row = s.HallRow >= 0 && s.HallRow <= 5 ? s.HallRow : 4;
  return {I16(64 + 64 * s.DoorCol), I16(192 + 8 * kRowSteps[row])};
}

WalkerPicture WalkerPlacement(const GameState& s) {
  const WalkerSpot base = WalkerBase(s);
  WalkerPicture w{base.X, base.Y, kPoseFront, true};
  const int a = s.AnimStep;
  switch (s.SubState) {
    case WalkIdleDrawn:
    case WalkIdle:
      if (s.HallRow == 1 || s.HallRow == 3) w.pose = kPoseClimb;  // facing a gate or door
      break;
    case WalkLeft: w = {I16(base.X + 8 * a), base.Y, kPoseLeft, true}; break;
    case WalkRight: w = {I16(base.X - 8 * a), base.Y, kPoseRight, true}; break;
    case WalkUp: w = {base.X, I16(base.Y + 8 * a), kPoseClimb, true}; break;
    case WalkDown: w = {base.X, I16(base.Y - 8 * a), kPoseFront, true}; break;
    case WalkHop:
    case WalkHopClear:
      w = {base.X, I16(base.Y + 2 * std::abs(a - 8) - 16), kPoseCheer, true};
      break;
    case WalkEnter: w.pose = SpinPose(a); break;
    case WalkSealClear:
    case WalkSealQuota: w.shown = false; break;
    default: break;
  }
  return w;
}

bool HallKeyAccepted(const GameState& s, int16_t key) {
  const bool top = s.Floor == kTopFloor;
  switch (key) {
    case VkLeft: return s.DoorCol > 0 && (!top || s.HallRow == 2);
    case VkRight: return s.DoorCol < 5 && (top ? s.HallRow == 2 : OnCorridor(s));
    case VkUp: return OnCorridor(s) && (top || s.DoorCol == 0);
    case VkDown:
      if (top) return s.HallRow >= 0 && s.HallRow <= 4 && !(s.HallRow == 2 && s.DoorCol != 0);
      return s.DoorCol == 0 && s.HallRow >= 0 && s.HallRow < 5 && (s.Floor > 0 || s.HallRow < 4);
    case VkZ:
    case VkX: return !top && s.DoorCol > 0;
    default: return false;
  }
}

void HallKey(Game& game, int16_t KeyCode) {
  GameState& s = game.state;
  if (s.SubState > WalkIdle) {
    // Z or X cuts a hop, spin, blink or gate short; walking and climbing run to their end.
    if ((KeyCode == VkZ || KeyCode == VkX) && s.SubState >= WalkHop) s.AnimStep = 1;
    return;
  }
  if (HallKeyAccepted(s, KeyCode)) StartMove(game, KeyCode);
}

void HallTick(Game& game) {
  GameState& s = game.state;
  if (!StepFrameClock(s)) return;
  if (s.AnimStep > 0) --s.AnimStep;
  const WalkerPicture w = WalkerPlacement(s);
  if (s.SubState == WalkHop || s.SubState == WalkHopClear) s.Hero.Frame = 1;
  if (s.SubState == WalkSealClear || s.SubState == WalkSealQuota) {
    DrawSealBlink(game);
  } else {
    if (s.SubState == WalkGateLower || s.SubState == WalkGateUpper) DrawGateOpening(game);
    DrawWalker(game, w);
  }
  if (s.AnimStep > 0 || s.SubState < WalkLeft) return;
  const int16_t finished = s.SubState;
  s.SubState = WalkIdle;
  EndOfAction(game, finished);
}

}  // namespace gd

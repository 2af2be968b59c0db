#include "hall/walker_end.h"

#include "audio/sound.h"
#include "hall/hall.h"
#include "hall/walker.h"
#include "play/results.h"
#include "state/narrow.h"
#include "state/seam.h"

namespace gd {
namespace {

void Arrive(Game& game) {
  DrawHall(game);
  PlaySfx(game, SfxArrive);
}

// The walker has climbed to a gate or door: through it when it is open, else she stops
// facing it and the panel tells what it needs.
void ClimbOnOrBounce(Game& game, int16_t gate, int16_t nextRow) {
  GameState& s = game.state;
  if (gate == HallOpen) {
    s.HallRow = nextRow;
    StartAction(s, WalkUp, 5);
    return;
  }
  DrawHall(game);
  PlaySfx(game, SfxGateShut);
}

// Through a top-floor door; the next visit of the hall finds the walker on the landing.
void EnterTopFloorDoor(Game& game) {
  GameState& s = game.state;
  const int16_t door = s.DoorCol;
  if (door == 0)
    SetMode(game, ModeEnding, 0);
  else if (door <= 4)
    SetMode(game, ModeScene, I16(door - 1));
  else
    SetMode(game, ModeFinal, 0);
  s.HallRow = 4;
  s.DoorCol = 0;
}

void EndClimbUp(Game& game) {
  GameState& s = game.state;
  const bool top = s.Floor == kTopFloor;
  switch (s.HallRow) {
    case 0:
      if (top) {
        EnterTopFloorDoor(game);
        return;
      }
      ++s.Floor;
      s.HallRow = 4;
      EnterFloor(game, WalkUp);
      return;
    case 1: ClimbOnOrBounce(game, s.HallMap.At(7, 2 * s.DoorCol + 2), 0); return;
    case 3: ClimbOnOrBounce(game, s.HallMap.At(9, 2), 2); return;
    default: break;
  }
  // Arriving on the top floor with every stage cleared opens the ending door in view.
  if (top && s.HallRow == 4 && s.ClearedCount >= kAllStages) {
    s.HallMap.Set(7, 2, HallOpen);
    StartAction(s, WalkGateUpper, 32);
    PlaySfx(game, SfxGateOpens);
    return;
  }
  Arrive(game);
}

void EndClimbDown(Game& game) {
  GameState& s = game.state;
  if (s.HallRow != 5) {
    Arrive(game);
    return;
  }
  --s.Floor;
  s.HallRow = 2;
  EnterFloor(game, WalkDown);
}

// Only the clear that brings the count exactly to a threshold opens its gate in view; any
// other time the layout simply shows the gate as the count has it.
void EndHopClear(Game& game) {
  GameState& s = game.state;
  const int threshold = 8 * s.Floor;
  if (s.ClearedCount == threshold + 4) {
    StartAction(s, WalkGateLower, 32);
    PlaySfx(game, SfxGateOpens);
  }
  if (s.ClearedCount == threshold + 8) {
    StartAction(s, WalkGateUpper, 32);
    PlaySfx(game, SfxGateOpens);
  }
  DrawHall(game);
}

// The circle takes its new colour before the floor is redrawn, so the panel already shows the
// new result; the pending result is then entered into the counts.
void EndSeal(Game& game, int16_t clearState, int16_t next) {
  GameState& s = game.state;
  PlaySfx(game, SfxSeal);
  if (s.StageNo >= 1 && s.StageNo <= kAllStages)
    s.ClearState[static_cast<size_t>(s.StageNo)] = clearState;
  EnterFloor(game, next);
  RecordStageResult(s, -1);
}

}  // namespace

void EndOfAction(Game& game, int16_t finished) {
  switch (finished) {
    case WalkLeft:
    case WalkRight: Arrive(game); break;
    case WalkUp: EndClimbUp(game); break;
    case WalkDown: EndClimbDown(game); break;
    case WalkHopClear: EndHopClear(game); break;
    case WalkEnter: SetMode(game, ModeIntro, 0); break;
    case WalkSealClear: EndSeal(game, 1, WalkHopClear); break;
    case WalkSealQuota: EndSeal(game, 2, WalkHop); break;
    case WalkGateLower:
    case WalkGateUpper: EnterFloor(game, WalkIdle); break;
    default: break;  // a plain hop ends with nothing more
  }
}

}  // namespace gd

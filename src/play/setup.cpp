#include "play/setup.h"

#include <algorithm>

#include "gfx/sprites.h"
#include "play/stage_text.h"
#include "state/narrow.h"
#include "state/seam.h"

namespace gd {
namespace {

void ClearForScan(GameState& s) {
  s.JewelsLeft = 0;
  s.MonsterLast = -1;
  s.RingPos = -1;
  s.Paused = false;
  s.LastStoneX = 0;
  const int lastSlot = std::min<int>(s.BlockLife, kRingSize - 1);
  for (int slot = 0; slot <= lastSlot; ++slot) {
    s.RingX[static_cast<size_t>(slot)] = -1;
    s.RingY[static_cast<size_t>(slot)] = -1;
  }
}

// One cell of the scan; returns the code the board gets.
int16_t ScanCell(GameState& s, int row, int col, int16_t d, int& heroCount) {
  if (d == Jewel || d == JewelCircleS || d == JewelCircleL || d == JewelLadder || d == RockJewel) {
    ++s.JewelsLeft;
    return d;
  }
  if (d == RockCircleS) {
    ++s.RingPos;
    // Departure [seeded-stone-cap]: a 101st seeded stone gets no slot; the check below
    // refuses the stage anyway.
    if (s.RingPos <= 99) {
      s.RingX[static_cast<size_t>(s.RingPos)] = I16(col);
      s.RingY[static_cast<size_t>(s.RingPos)] = I16(row);
      s.RingSlot.Set(row, col, s.RingPos);
    }
    return d;
  }
  if (d >= MonsterTile && d < HeroTile) {
    if (UnderActorStart(d) == Jewel) ++s.JewelsLeft;  // a monster starting on a jewel
    ++s.MonsterLast;
    // Departure [monster-cap]: a sixth monster gets no record; the check refuses the stage.
    if (s.MonsterLast < kMaxMonsters) {
      MonsterRec& m = s.Monsters[static_cast<size_t>(s.MonsterLast)];
      m.X = I16(32 * col);
      m.Y = I16(32 * row);
    }
    return UnderActorStart(d);
  }
  if (d >= HeroTile && d <= LastTileCode) {
    s.Hero.X = I16(32 * col);
    s.Hero.Y = I16(32 * row);
    ++heroCount;
    return UnderActorStart(d);
  }
  return d;
}

const char* Refusal(const GameState& s, int heroCount) {
  if (heroCount == 0) return kNoHeroMessage;
  if (heroCount >= 2) return kTwoHeroesMessage;
  if (s.JewelsLeft == 0) return kNoJewelMessage;
  if (s.MonsterLast >= kMaxMonsters) return kTooManyMonstersMessage;
  if (s.RingPos >= 100) return kTooManyStonesMessage;
  return nullptr;
}

// Actors in column 8 or further right start facing left.
int16_t StartFacing(int16_t x) { return x > 224 ? -1 : 1; }

}  // namespace

bool SetupStage(Game& game, int16_t mode) {
  GameState& s = game.state;
  ClearForScan(s);
  int heroCount = 0;
  for (int row = 0; row < kStageRows; ++row) {
    for (int col = 0; col < kStageCols; ++col) {
      s.RingSlot.Set(row, col, -1);
      s.Board.Set(row, col, ScanCell(s, row, col, s.StageDef.At(row, col), heroCount));
    }
  }
  if (const char* message = Refusal(s, heroCount)) {
    game.platform.MessageBox(message, MessageKind::Ok);
    return false;
  }
  // Kept on purpose [ring-first-tick]: RingPos stays on the last seeded stone's slot, so a stone
  // made on a small circle in the very first tick takes that slot and the seeded one stays.
  if (s.RingPos == -1) s.RingPos = 0;
  s.Hero.Frame = 0;
  s.Hero.Facing = StartFacing(s.Hero.X);
  for (int i = 0; i <= s.MonsterLast; ++i) {
    MonsterRec& m = s.Monsters[static_cast<size_t>(i)];
    m.Dir = StartFacing(m.X);
    m.Face = m.Dir;
    m.Frame = 0;
  }
  if (s.TitleChoice == 0) {
    SetBackdrop(
        game, s.StageText[static_cast<size_t>(std::clamp<int>(s.StageNo, 0, kStageCount - 1))][0]);
  }
  if (mode != 0) SetMode(game, mode, 0);
  return true;
}

}  // namespace gd

#include "play/monsters.h"

#include <algorithm>

#include "audio/sound.h"
#include "gfx/sprites.h"
#include "play/hero.h"
#include "state/narrow.h"

namespace gd {
namespace {

constexpr int16_t kFalling = 2;

// The sprites overlap by at least 2 pixels both ways.
bool Catches(const MonsterRec& m, const ActorRec& hero) {
  return m.X - 31 < hero.X && hero.X < m.X + 31 && m.Y - 31 < hero.Y && hero.Y < m.Y + 31;
}

// What a broken stone leaves: the cell it lay on.
int16_t UnderStone(int16_t code) {
  switch (code) {
    case Rock: return Blank;
    case RockJewel: return Jewel;
    case RockLadder: return Ladder;
    case RockCircleL: return CircleL;
    default: return CircleS;  // RockCircleS and the four crumbling stages
  }
}

void BreakStone(Game& game, int row, int col, int16_t code) {
  GameState& s = game.state;
  const int16_t under = UnderStone(code);
  if (under == CircleS) FreeRingSlot(s, row, col);
  s.Board.Set(row, col, under);
  PlaySfx(game, SfxBreak);
  DrawCell(game, I16(col), I16(row));
}

void Walk(Game& game, MonsterRec& m, int row, int col) {
  GameState& s = game.state;
  const bool heroHigher = s.Hero.Y < m.Y;
  // A last stone above a monster that would climb holds it back: it can no longer be taken.
  if (col == s.LastStoneX && row == s.LastStoneY + 1 && heroHigher &&
      GivesSupport(s.Board.At(row, col))) {
    s.LastStoneX = 0;
  }
  const int16_t u = s.Board.At(row, col + m.Dir);
  if (u >= Blank && u <= Ladder) {
    m.DX = m.Dir;
  } else if (u >= Rock && u <= Crumble4) {
    BreakStone(game, row, col + m.Dir, u);
    m.Dir = I16(-m.Dir);  // it stands for this tick and walks back from the next
  } else if (u == Wall) {
    m.Dir = I16(-m.Dir);
  }
  m.Face = m.Dir;
}

void Decide(Game& game, MonsterRec& m) {
  GameState& s = game.state;
  const int col = m.X / 32, row = m.Y / 32;
  m.DX = 0;
  m.DY = 0;
  const int16_t own = s.Board.At(row, col), below = s.Board.At(row + 1, col);
  if (!GivesSupport(below) && !GivesSupport(own)) {
    m.DY = kFalling;
    return;
  }
  if (col == s.LastStoneX && row + 1 == s.LastStoneY) s.LastStoneX = 0;
  if (s.Hero.Y > m.Y && IsPassable(below)) {
    m.DY = 1;
    m.Face = 0;
  } else if (s.Hero.Y < m.Y && IsPassable(s.Board.At(row - 1, col)) && GivesSupport(own)) {
    m.DY = -1;
    m.Face = 0;
  } else {
    Walk(game, m, row, col);
  }
}

}  // namespace

bool MoveMonsters(Game& game) {
  GameState& s = game.state;
  const int last = std::min<int>(s.MonsterLast, kMaxMonsters - 1);
  for (int i = 0; i <= last; ++i) {
    MonsterRec& m = s.Monsters[static_cast<size_t>(i)];
    if (Catches(m, s.Hero)) return false;
    if (m.X % 32 == 0 && m.Y % 32 == 0) Decide(game, m);
    if (m.DY != kFalling) m.Frame = I16(1 - m.Frame);
  }
  for (int i = 0; i <= last; ++i) {
    const MonsterRec& m = s.Monsters[static_cast<size_t>(i)];
    DrawCell(game, I16(m.X / 32), I16(m.Y / 32));
    DrawCell(game, I16((m.X + 31) / 32), I16((m.Y + 31) / 32));
  }
  for (int i = 0; i <= last; ++i) {
    MonsterRec& m = s.Monsters[static_cast<size_t>(i)];
    m.X = I16(m.X + m.DX * s.EnemySpeed);
    m.Y = I16(m.Y + m.DY * s.EnemySpeed);
    DrawActor(game, kSheetMonster, m.X, m.Y, m.Face, m.Frame);
  }
  return true;
}

}  // namespace gd

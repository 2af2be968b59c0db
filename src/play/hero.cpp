/*
 * Runs one tick of play for the heroine and keeps the key latches it reads. On a cell boundary the
 * tick takes a jewel, tests support, then reads the input that sets her step and may make a stone;
 * between boundaries it only carries on with the step already set. Monsters move next and the
 * stone ring last. A stone on a small circle is recorded twice, by slot number in RingSlot and by
 * cell in RingX and RingY, and both must change together.
 */
#include "play/hero.h"

#include "audio/sound.h"
#include "gfx/sprites.h"
#include "play/monsters.h"
#include "state/keys.h"
#include "state/narrow.h"
#include "state/seam.h"
#include "store/demo.h"

namespace gd {
namespace {

// Her steps of 8 and 16 pixels both divide 32, so she lands on each boundary and can't jump past
// one.
bool AtBoundary(int16_t x, int16_t y) { return x % 32 == 0 && y % 32 == 0; }

// Takes a jewel in the cell she reaches, also while falling through it.
void TakeJewel(Game& game, int row, int col, int16_t t) {
  // Indexed by t - Jewel, so the four codes from Jewel to JewelLadder must stay consecutive and in
  // this order.
  static constexpr int16_t kUnderJewel[] = {Blank, CircleS, CircleL, Ladder};
  if (t < Jewel || t > JewelLadder) return;
  GameState& s = game.state;
  PlaySfx(game, SfxJewel);
  --s.JewelsLeft;
  s.Board.Set(row, col, kUnderJewel[t - Jewel]);
}

void ReadInput(Game& game, int16_t& dir, int16_t& act) {
  GameState& s = game.state;
  if (s.DemoMode == 2) {
    DemoReadInput(game, dir, act);
    return;
  }
  // Either latch makes the keyboard win for both values: with only KeyAct set, dir is 0 even if
  // the stick is tilted.
  if (s.KeyDir != 0 || s.KeyAct != 0) {
    dir = s.KeyDir;
    act = s.KeyAct;
  } else {
    dir = s.JoyDir;
    act = s.JoyAct;
  }
  if (s.DemoMode == 1) DemoWriteInput(game, dir, act);
}

void Steer(GameState& s, int row, int col, int16_t dir) {
  const BoardGrid& b = s.Board;
  if (dir == VkLeft) {
    s.Hero.Facing = -1;
    if (IsPassable(b.At(row, col - 1))) s.HeroDX = -8;
  } else if (dir == VkRight) {
    s.Hero.Facing = 1;
    if (IsPassable(b.At(row, col + 1))) s.HeroDX = 8;
  } else if (dir == VkUp) {
    if (b.At(row, col) == Ladder && IsPassable(b.At(row - 1, col))) {
      s.HeroDY = -8;
      s.Hero.Facing = 0;
    }
  } else if (dir == VkDown) {
    if (IsPassable(b.At(row + 1, col))) {
      s.HeroDY = 8;
      s.Hero.Facing = 0;
    }
  }
}

// A monster whose sprite overlaps the target cell by a pixel or more blocks the stone.
bool MonsterTouches(const GameState& s, int targetX, int heroY) {
  for (int i = 0; i <= s.MonsterLast && i < kMaxMonsters; ++i) {
    const MonsterRec& m = s.Monsters[static_cast<size_t>(i)];
    const int dx = m.X - targetX, dy = m.Y - heroY;
    if (dx >= -31 && dx <= 31 && dy >= -31 && dy <= 31) return true;
  }
  return false;
}

void PlaceStone(Game& game, int row, int tx, int16_t u) {
  GameState& s = game.state;
  PlaySfx(game, SfxStone);
  if (s.StoneCount < 999) ++s.StoneCount;
  if (u == CircleS) {
    s.Board.Set(row, tx, RockCircleS);
    s.RingSlot.Set(row, tx, s.RingPos);
    if (s.RingPos >= 0 && s.RingPos < kRingSize) {
      s.RingX[static_cast<size_t>(s.RingPos)] = I16(tx);
      s.RingY[static_cast<size_t>(s.RingPos)] = I16(row);
    }
  } else {
    s.Board.Set(row, tx, Rock);
  }
  DrawCell(game, I16(tx), I16(row));
  // Only play outside a demo remembers the stone for Backspace; demo input carries just dir and
  // act, with no place for a take-back.
  if (s.DemoMode == 0) {
    s.LastStoneX = I16(tx);
    s.LastStoneY = I16(row);
  }
}

// Z makes a stone on her left, X on her right; she turns toward it.
void MakeStone(Game& game, int row, int col, int16_t act) {
  GameState& s = game.state;
  s.Hero.Facing = act == VkZ ? -1 : 1;
  // Steer may have set a step toward this side: with Left and Z it is -8 and is cancelled, or she
  // would walk into the new stone. A step the other way stays.
  if (s.HeroDX == 8 * s.Hero.Facing) s.HeroDX = 0;
  const int tx = col + s.Hero.Facing;
  const int16_t u = s.Board.At(row, tx);
  if (u == Blank || u == CircleS) {
    if (MonsterTouches(s, 32 * tx, s.Hero.Y)) {
      PlaySfx(game, SfxRefused);
    } else {
      PlaceStone(game, row, tx, u);
    }
  } else if (u == CircleL) {
    PlaySfx(game, SfxRefused);
  }
}

// The heroine at a cell boundary: sets act to the action of this tick (Enter gives up).
// False when the stage is cleared here, which ends the tick.
bool AtCell(Game& game, int16_t& act) {
  GameState& s = game.state;
  const int col = s.Hero.X / 32, row = s.Hero.Y / 32;
  s.HeroDX = 0;
  s.HeroDY = 0;
  const int16_t t = s.Board.At(row, col);
  TakeJewel(game, row, col, t);
  if (!GivesSupport(s.Board.At(row + 1, col)) && !GivesSupport(t)) {
    s.HeroDY = 16;
    if (s.DemoMode != 2) act = s.KeyAct;  // so Enter gives up in mid-fall too
    return true;
  }
  // Tested after support, so a last jewel taken in mid-fall clears the stage only at the first
  // boundary where something holds her.
  if (s.JewelsLeft == 0) {
    SetMode(game, ModeClear, 0);
    return false;
  }
  int16_t dir = 0;
  ReadInput(game, dir, act);
  // Once she stands on the last stone it can't be taken back; 0 in LastStoneX means there is none.
  if (col == s.LastStoneX && row + 1 == s.LastStoneY) s.LastStoneX = 0;
  s.HeroAnim = dir != 0;
  Steer(s, row, col, dir);
  if (act == VkZ || act == VkX) MakeStone(game, row, col, act);
  return true;
}

// v % life for v >= 0; the ring asks this six times a tick, and v is nearly always below
// 2 life, where a subtraction does instead of a division.
int RingSlotOf(int v, int life) { return v < life ? v : (v < 2 * life ? v - life : v % life); }

// A slot comes due once per round: with BlockLife 100, a stone in slot 7 starts to crumble when
// RingPos reaches 67, as 67 + 40 wraps to 7, and turns back to CircleS when RingPos is 7 again.
// That frees the slot just before the next tick may put a new stone there.
void AdvanceRing(Game& game) {
  GameState& s = game.state;
  const int life = s.BlockLife;
  if (life <= 0) return;
  s.RingPos = I16(RingSlotOf(s.RingPos + 1, life));
  static constexpr int kOffsets[] = {40, 30, 20, 10, 0};
  static constexpr int16_t kBecomes[] = {Crumble1, Crumble2, Crumble3, Crumble4, CircleS};
  for (int k = 0; k < 5; ++k) {
    const auto slot = static_cast<size_t>(RingSlotOf(s.RingPos + kOffsets[k], life));
    if (slot >= kRingSize || s.RingX[slot] < 0) continue;
    const int16_t col = s.RingX[slot], row = s.RingY[slot];
    if (kOffsets[k] == 0) {
      PlaySfx(game, SfxCrumble);
      s.RingSlot.Set(row, col, -1);
      s.RingX[slot] = -1;
      s.RingY[slot] = -1;
    }
    s.Board.Set(row, col, kBecomes[k]);
    DrawCell(game, col, row);
  }
}

void TogglePause(Game& game) {
  GameState& s = game.state;
  s.Paused = !s.Paused;
  if (s.Paused) {
    // PauseMark holds the moment the pause began, and after resuming its length: paused at 100 and
    // resumed at 130, it becomes 30, and StartTime and Deadline both move on by 30.
    s.PauseMark = game.platform.NowSeconds();
  } else {
    // The pause does not count on the clock.
    s.PauseMark = game.platform.NowSeconds() - s.PauseMark;
    s.StartTime += s.PauseMark;
    s.Deadline += s.PauseMark;
  }
  Paint(game);
}

void PlaybackKey(Game& game, int16_t key) {
  GameState& s = game.state;
  if (key == VkEnter || key == VkX || key == VkZ) {
    SetMode(game, ModeEdit, 0);
    return;
  }
  if (key != VkLeft && key != VkRight) return;
  if (key == VkLeft && s.DemoSpeed < 3) ++s.DemoSpeed;
  if (key == VkRight && s.DemoSpeed > 1) --s.DemoSpeed;
  const int interval = s.DemoSpeed == 1 ? 20 : (s.DemoSpeed == 2 ? 40 : 150);
  game.platform.SetTimer(TimerId::Timer1, interval, true);
  Paint(game);
}

void TakeBackStone(Game& game) {
  GameState& s = game.state;
  if (s.LastStoneX == 0) return;
  const int row = s.LastStoneY, col = s.LastStoneX;
  const int16_t code = s.Board.At(row, col);
  // A monster may have broken the stone, or the ring worn it away; the cell then has another code
  // and only the mark is cleared.
  if (code == Rock || (code >= RockCircleS && code <= Crumble4)) {
    if (code == Rock) {
      s.Board.Set(row, col, Blank);
    } else {
      // If the slot stayed taken, the ring would later write a crumbling stage over the bare
      // circle.
      FreeRingSlot(s, row, col);
      s.Board.Set(row, col, CircleS);
    }
    PlaySfx(game, SfxRefused);
    --s.StoneCount;
    DrawCell(game, I16(col), I16(row));
  }
  s.LastStoneX = 0;
}

}  // namespace

void FreeRingSlot(GameState& s, int row, int col) {
  const int slot = s.RingSlot.At(row, col);
  if (slot >= 0 && slot < kRingSize) {
    s.RingX[static_cast<size_t>(slot)] = -1;
    s.RingY[static_cast<size_t>(slot)] = -1;
  }
  s.RingSlot.Set(row, col, -1);
}

void HeroTick(Game& game) {
  GameState& s = game.state;
  int16_t act = 0;
  if (AtBoundary(s.Hero.X, s.Hero.Y) && !AtCell(game, act)) return;
  ActorRec& h = s.Hero;
  // Both cells she overlaps are restored before she moves; at X 40 they are columns 1 and 2, since
  // 71 / 32 is 2.
  DrawCell(game, I16(h.X / 32), I16(h.Y / 32));
  DrawCell(game, I16((h.X + 31) / 32), I16((h.Y + 31) / 32));
  h.X = I16(h.X + s.HeroDX);
  h.Y = I16(h.Y + s.HeroDY);
  if (s.HeroAnim) h.Frame = I16(1 - h.Frame);
  DrawActor(game, kSheetHero, h.X, h.Y, h.Facing, h.Frame);
  // After a catch or a give-up the ring still finishes its step.
  if (!MoveMonsters(game) || act == VkEnter) SetMode(game, ModeMiss, 0);
  AdvanceRing(game);
}

void PlayKeyDown(Game& game, int16_t KeyCode) {
  GameState& s = game.state;
  if (KeyCode == VkF3) {
    TogglePause(game);
  } else if (s.DemoMode == 2) {
    PlaybackKey(game, KeyCode);
  } else if (KeyCode >= VkLeft && KeyCode <= VkDown) {
    s.KeyDir = KeyCode;
  } else if (KeyCode == VkEnter || KeyCode == VkX || KeyCode == VkZ) {
    s.KeyAct = KeyCode;
  } else if (KeyCode == VkBack) {
    TakeBackStone(game);
  }
}

}  // namespace gd

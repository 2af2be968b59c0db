#include "solver/solver_state.h"

#include <cstring>
#include <initializer_list>

#include "state/narrow.h"
#include "state/tiles.h"

namespace gd {
namespace {

// Bytes appended to a buffer; every value stored here fits its width by the rules of play
// (codes 0..26, slots 0..200, columns and rows of the grid, steps of at most 16 pixels).
struct Writer {
  std::vector<uint8_t>& out;
  void Byte(int v) { out.push_back(static_cast<uint8_t>(v)); }
  void Word(int v) {
    Byte(v & 0xff);
    Byte((v >> 8) & 0xff);
  }
};

struct Reader {
  const uint8_t* p;
  int Byte() { return *p++; }
  int16_t Signed() { return static_cast<int16_t>(static_cast<int8_t>(*p++)); }
  int16_t Word() {
    const int lo = *p++, hi = *p++;
    return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
  }
};

// The ring as seen from RingPos, so that a turn of the whole ring hashes the same; the
// plain slot numbers when RingPos lies beyond the slots in use (only possible before the
// first tick, when a stage seeds more stones than BlockLife).
struct RingView {
  int life, pos;
  bool relative;
  explicit RingView(const GameState& s)
      : life(s.BlockLife),
        pos(s.RingPos),
        relative(s.BlockLife > 0 && s.RingPos >= 0 && s.RingPos < s.BlockLife) {}
  // 0 for no slot or a slot the ring never reaches (it behaves as none), else 1 + slot.
  int Slot(int slot) const {
    if (slot < 0 || slot >= kRingSize) return 0;
    if (!relative) return 1 + slot;
    if (slot >= life) return 0;
    return 1 + (slot - pos + life) % life;
  }
};

uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

uint64_t HashBytes(const uint8_t* data, size_t size) {
  uint64_t h = 0x9e3779b97f4a7c15ULL ^ size;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t w = 0;
    std::memcpy(&w, data + i, 8);
    h = (h ^ Mix(w)) * 0x9e3779b97f4a7c15ULL;
  }
  uint64_t tail = 0;
  std::memcpy(&tail, data + i, size - i);
  return Mix(h ^ Mix(tail ^ 0xa5a5a5a5ULL));
}

void PackCells(const GameState& s, Writer& w) {
  for (int row = 0; row < kStageRows; ++row) {
    for (int col = 0; col < kStageCols; ++col) w.Byte(s.Board.At(row, col));
  }
  for (int row = 0; row < kStageRows; ++row) {
    for (int col = 0; col < kStageCols; ++col) w.Byte(s.RingSlot.At(row, col) + 1);
  }
}

void UnpackCells(Reader& r, GameState& s) {
  for (int row = 0; row < kStageRows; ++row) {
    for (int col = 0; col < kStageCols; ++col) s.Board.Set(row, col, I16(r.Byte()));
  }
  for (int row = 0; row < kStageRows; ++row) {
    for (int col = 0; col < kStageCols; ++col) s.RingSlot.Set(row, col, I16(r.Byte() - 1));
  }
}

bool AtCell(int16_t x, int16_t y) { return x % 32 == 0 && y % 32 == 0; }

int MonsterCount(const GameState& s) {
  return s.MonsterLast < 0 ? 0 : (s.MonsterLast >= kMaxMonsters ? kMaxMonsters : s.MonsterLast + 1);
}

}  // namespace

PlaySnapshot SavePlay(const GameState& s) {
  PlaySnapshot p;
  p.Board = s.Board;
  p.Hero = s.Hero;
  p.Monsters = s.Monsters;
  p.MonsterLast = s.MonsterLast;
  p.JewelsLeft = s.JewelsLeft;
  p.RingPos = s.RingPos;
  p.RingX = s.RingX;
  p.RingY = s.RingY;
  p.RingSlot = s.RingSlot;
  p.LastStoneX = s.LastStoneX;
  p.LastStoneY = s.LastStoneY;
  p.StoneCount = s.StoneCount;
  p.HeroDX = s.HeroDX;
  p.HeroDY = s.HeroDY;
  p.HeroAnim = s.HeroAnim;
  p.Paused = s.Paused;
  p.GameMode = s.GameMode;
  p.KeyDir = s.KeyDir;
  p.KeyAct = s.KeyAct;
  p.JoyDir = s.JoyDir;
  p.JoyAct = s.JoyAct;
  return p;
}

void RestorePlay(GameState& s, const PlaySnapshot& p) {
  s.Board = p.Board;
  s.Hero = p.Hero;
  s.Monsters = p.Monsters;
  s.MonsterLast = p.MonsterLast;
  s.JewelsLeft = p.JewelsLeft;
  s.RingPos = p.RingPos;
  s.RingX = p.RingX;
  s.RingY = p.RingY;
  s.RingSlot = p.RingSlot;
  s.LastStoneX = p.LastStoneX;
  s.LastStoneY = p.LastStoneY;
  s.StoneCount = p.StoneCount;
  s.HeroDX = p.HeroDX;
  s.HeroDY = p.HeroDY;
  s.HeroAnim = p.HeroAnim;
  s.Paused = p.Paused;
  s.GameMode = p.GameMode;
  s.KeyDir = p.KeyDir;
  s.KeyAct = p.KeyAct;
  s.JoyDir = p.JoyDir;
  s.JoyAct = p.JoyAct;
}

void PackPlay(const GameState& s, std::vector<uint8_t>& out) {
  Writer w{out};
  PackCells(s, w);
  const ActorRec& h = s.Hero;
  for (int v : {h.X, h.Y}) w.Word(v);
  for (int v : {h.Facing, h.Frame, s.HeroDX, s.HeroDY}) w.Byte(v);
  w.Byte(s.HeroAnim ? 1 : 0);
  w.Byte(s.MonsterLast + 1);
  for (int i = 0; i < MonsterCount(s); ++i) {
    const MonsterRec& m = s.Monsters[static_cast<size_t>(i)];
    w.Word(m.X);
    w.Word(m.Y);
    for (int v : {m.Dir, m.DX, m.DY, m.Face, m.Frame}) w.Byte(v);
  }
  for (int v : {s.JewelsLeft, s.RingPos, s.StoneCount}) w.Word(v);
  w.Byte(s.LastStoneX);
  w.Byte(s.LastStoneY);
  int used = 0;
  for (int16_t x : s.RingX) used += x >= 0;
  w.Byte(used);
  for (size_t slot = 0; slot < kRingSize; ++slot) {
    if (s.RingX[slot] < 0) continue;
    w.Byte(static_cast<int>(slot));
    w.Byte(s.RingX[slot]);
    w.Byte(s.RingY[slot]);
  }
}

size_t UnpackPlay(const uint8_t* data, GameState& s) {
  Reader r{data};
  UnpackCells(r, s);
  ActorRec& h = s.Hero;
  h.X = r.Word();
  h.Y = r.Word();
  h.Facing = r.Signed();
  h.Frame = r.Signed();
  s.HeroDX = r.Signed();
  s.HeroDY = r.Signed();
  s.HeroAnim = r.Byte() != 0;
  s.MonsterLast = I16(r.Byte() - 1);
  for (int i = 0; i < MonsterCount(s); ++i) {
    MonsterRec& m = s.Monsters[static_cast<size_t>(i)];
    m.X = r.Word();
    m.Y = r.Word();
    for (int16_t* f : {&m.Dir, &m.DX, &m.DY, &m.Face, &m.Frame}) *f = r.Signed();
  }
  s.JewelsLeft = r.Word();
  s.RingPos = r.Word();
  s.StoneCount = r.Word();
  s.LastStoneX = r.Signed();
  s.LastStoneY = r.Signed();
  s.RingX.fill(-1);
  s.RingY.fill(-1);
  for (int n = r.Byte(); n > 0; --n) {
    const auto slot = static_cast<size_t>(r.Byte());
    s.RingX[slot] = r.Signed();
    s.RingY[slot] = r.Signed();
  }
  s.GameMode = ModePlay;
  s.Paused = false;
  s.KeyDir = s.KeyAct = s.JoyDir = s.JoyAct = 0;
  return static_cast<size_t>(r.p - data);
}

uint64_t PlayHash(const GameState& s) {
  uint8_t buf[512];
  size_t n = 0;
  auto put = [&](int v) { buf[n++] = static_cast<uint8_t>(v); };
  auto put2 = [&](int v) {
    put(v & 0xff);
    put((v >> 8) & 0xff);
  };
  const RingView ring(s);
  for (int row = 0; row < kStageRows; ++row) {
    for (int col = 0; col < kStageCols; ++col) {
      put(s.Board.At(row, col));
      put(ring.Slot(s.RingSlot.At(row, col)));
    }
  }
  // At a cell boundary an actor's step is set afresh before anything reads it, so the step
  // that brought it there (walking, climbing, falling or none) makes no difference.
  const bool heroAtCell = AtCell(s.Hero.X, s.Hero.Y);
  for (int v : std::initializer_list<int>{s.Hero.X, s.Hero.Y, heroAtCell ? 0 : s.HeroDX,
                                          heroAtCell ? 0 : s.HeroDY, s.JewelsLeft, s.LastStoneX,
                                          s.LastStoneY, s.MonsterLast}) {
    put2(v);
  }
  for (int i = 0; i < MonsterCount(s); ++i) {
    const MonsterRec& m = s.Monsters[static_cast<size_t>(i)];
    const bool atCell = AtCell(m.X, m.Y);
    for (int v : {m.X, m.Y, m.Dir}) put2(v);
    put2(atCell ? 0 : m.DX);
    put2(atCell ? 0 : m.DY);
  }
  if (!ring.relative) put2(s.RingPos + 0x4000);
  // Stones on small circles, each by its place in the ring; summed, so that 200 of them
  // still fit the buffer.
  uint64_t folded = 0;
  for (int slot = 0; slot < kRingSize; ++slot) {
    const int key = ring.Slot(slot);
    const auto at = static_cast<size_t>(slot);
    if (key == 0 || s.RingX[at] < 0) continue;
    folded += Mix(static_cast<uint64_t>(key) << 16 | static_cast<uint64_t>(s.RingX[at]) << 8 |
                  static_cast<uint64_t>(s.RingY[at]));
  }
  std::memcpy(buf + n, &folded, sizeof folded);
  n += sizeof folded;
  return HashBytes(buf, n);
}

}  // namespace gd

#include "solver/solver_state.h"

#include <cstring>
#include <initializer_list>

#include "state/narrow.h"
#include "state/tiles.h"

namespace gd {
namespace {

constexpr int kCols = kStageCols, kCells = kStageRows * kStageCols;

// Values read back from a packed state; every value stored fits its width by the rules of play
// (codes 0..26, slots 0..200, cells 0..179, positions inside the 480 x 384 area).
struct Reader {
  const uint8_t* p;
  int Byte() { return *p++; }
  int16_t Word() {
    const int lo = *p++, hi = *p++;
    return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
  }
  uint32_t Long() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(*p++) << (8 * i);
    return v;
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

uint64_t HashBytes(const uint8_t* data, size_t size) {
  uint64_t h = 0x9e3779b97f4a7c15ULL ^ size;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t w = 0;
    std::memcpy(&w, data + i, 8);
    h = (h ^ MixBits(w)) * 0x9e3779b97f4a7c15ULL;
  }
  uint64_t tail = 0;
  std::memcpy(&tail, data + i, size - i);
  return MixBits(h ^ MixBits(tail ^ 0xa5a5a5a5ULL));
}

bool AtCell(int16_t x, int16_t y) { return x % 32 == 0 && y % 32 == 0; }

int MonsterCount(const GameState& s) {
  return s.MonsterLast < 0 ? 0 : (s.MonsterLast >= kMaxMonsters ? kMaxMonsters : s.MonsterLast + 1);
}

// A monster in 28 bits: X and Y (10 bits each), Dir, DX, DY, Face and Frame.
uint32_t PackMonster(const MonsterRec& m) {
  return static_cast<uint32_t>(m.X) | static_cast<uint32_t>(m.Y) << 10 |
         static_cast<uint32_t>(m.Dir > 0) << 20 | static_cast<uint32_t>(m.DX + 1) << 21 |
         static_cast<uint32_t>(m.DY + 1) << 23 | static_cast<uint32_t>(m.Face + 1) << 25 |
         static_cast<uint32_t>(m.Frame) << 27;
}

MonsterRec UnpackMonster(uint32_t v) {
  MonsterRec m;
  m.X = I16(v & 0x3ff);
  m.Y = I16((v >> 10) & 0x3ff);
  m.Dir = I16((v >> 20) & 1 ? 1 : -1);
  m.DX = I16(static_cast<int>((v >> 21) & 3) - 1);
  m.DY = I16(static_cast<int>((v >> 23) & 3) - 1);
  m.Face = I16(static_cast<int>((v >> 25) & 3) - 1);
  m.Frame = I16((v >> 27) & 1);
  return m;
}

// The heroine's facing, frame, animation flag and step, in a byte.
int PackHeroBits(const GameState& s) {
  const int dy = s.HeroDY == -8 ? 0 : (s.HeroDY == 0 ? 1 : (s.HeroDY == 8 ? 2 : 3));
  return (s.Hero.Facing + 1) | s.Hero.Frame << 2 | (s.HeroAnim ? 8 : 0) | (s.HeroDX / 8 + 1) << 4 |
         dy << 6;
}

void UnpackHeroBits(int v, GameState& s) {
  static constexpr int16_t kDY[] = {-8, 0, 8, 16};
  s.Hero.Facing = I16((v & 3) - 1);
  s.Hero.Frame = I16((v >> 2) & 1);
  s.HeroAnim = (v & 8) != 0;
  s.HeroDX = I16((((v >> 4) & 3) - 1) * 8);
  s.HeroDY = kDY[(v >> 6) & 3];
}

// A stone on a small circle acts the same at every stage of its crumbling.
int RuleCode(int code) { return code >= Crumble1 && code <= Crumble4 ? RockCircleS : code; }

bool IsJewelCode(int code) { return (code >= Jewel && code <= JewelLadder) || code == RockJewel; }

// A cell as the fingerprint sees it when the jewels are counted apart: a jewel in the open as
// what it lies on (a sealed one stays a rock, which it is until a monster breaks it).
int SeenCode(int code) {
  static constexpr int kUnder[] = {Blank, CircleS, CircleL, Ladder};
  if (code >= Jewel && code <= JewelLadder) return kUnder[code - Jewel];
  return RuleCode(code);
}

constexpr size_t kFirstCell = kStageCols;  // Board's cells start with row -1

// Calls f(cell) for each cell of rows 0..11 whose code differs between the two boards, four
// cells to a compare, since a play state differs from its start in a few cells only.
template <typename F>
void ForChangedCells(const BoardGrid& now, const BoardGrid& was, F f) {
  const int16_t* a = now.cells.data() + kFirstCell;
  const int16_t* b = was.cells.data() + kFirstCell;
  constexpr int kStep = 4;
  static_assert(kCells % kStep == 0);
  for (int cell = 0; cell < kCells; cell += kStep) {
    uint64_t x = 0, y = 0;
    std::memcpy(&x, a + cell, sizeof x);
    std::memcpy(&y, b + cell, sizeof y);
    if (x == y) continue;
    for (int k = cell; k < cell + kStep; ++k) {
      if (a[k] != b[k]) f(k, a[k], b[k]);
    }
  }
}

// Calls f(slot) for each slot of the ring that holds a stone.
template <typename F>
void ForRingStones(const GameState& s, F f) {
  constexpr size_t kStep = 4;
  const int16_t* x = s.RingX.data();
  size_t slot = 0;
  for (; slot + kStep <= kRingSize; slot += kStep) {
    uint64_t w = 0;
    std::memcpy(&w, x + slot, sizeof w);
    if (w == UINT64_MAX) continue;  // four free slots (-1 each)
    for (size_t k = slot; k < slot + kStep; ++k) {
      if (x[k] >= 0) f(k);
    }
  }
  for (; slot < kRingSize; ++slot) {
    if (x[slot] >= 0) f(slot);
  }
}

// Where a monster is going: its cell at a boundary, else the cell its step leads into.
int TargetCell(int position, int step) {
  return step > 0 ? position / 32 + 1 : position / 32;  // mid-step, position / 32 is behind
}

}  // namespace

uint64_t MixBits(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

PlaySnapshot SavePlay(const GameState& s) {
  PlaySnapshot p;
  SavePlay(s, p);
  return p;
}

void SavePlay(const GameState& s, PlaySnapshot& p) {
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

PlayCodec::PlayCodec(const GameState& start) : start_(start.Board) {
  for (int cell = 0; cell < kCells; ++cell) {
    if (IsJewelCode(start_.cells[kFirstCell + static_cast<size_t>(cell)]))
      jewelCells_.push_back(cell);
  }
  jewelBits_ = jewelCells_.size() <= 32;
}

uint32_t PlayCodec::Jewels(const GameState& s) const {
  if (!jewelBits_) return 0;
  uint32_t bits = 0;
  const int16_t* cells = s.Board.cells.data() + kFirstCell;
  for (size_t i = 0; i < jewelCells_.size(); ++i) {
    if (IsJewelCode(cells[jewelCells_[i]])) bits |= 1u << i;
  }
  return bits;
}

void PlayCodec::Pack(const GameState& s, std::vector<uint8_t>& out) const {
  uint8_t buf[1024];
  size_t n = 0;
  auto put = [&](int v) { buf[n++] = static_cast<uint8_t>(v); };
  const ActorRec& h = s.Hero;
  put(h.Y / 32 * kCols + h.X / 32);
  put(PackHeroBits(s));
  put(s.JewelsLeft);
  put(s.RingPos);
  put(s.StoneCount & 0xff);
  put(s.StoneCount >> 8);
  put(s.LastStoneX);
  put(s.LastStoneY);
  put(s.MonsterLast + 1);
  for (int i = 0; i < MonsterCount(s); ++i) {
    const uint32_t m = PackMonster(s.Monsters[static_cast<size_t>(i)]);
    for (int b = 0; b < 4; ++b) put(static_cast<int>((m >> (8 * b)) & 0xff));
  }
  const size_t countAt = n++;
  ForChangedCells(s.Board, start_, [&](int cell, int16_t code, int16_t) {
    put(cell);
    put(code);
  });
  buf[countAt] = static_cast<uint8_t>((n - countAt - 1) / 2);
  const size_t usedAt = n++;
  int used = 0;
  ForRingStones(s, [&](size_t slot) {
    put(static_cast<int>(slot));
    put(s.RingY[slot] * kCols + s.RingX[slot]);
    ++used;
  });
  buf[usedAt] = static_cast<uint8_t>(used);
  out.insert(out.end(), buf, buf + n);
}

size_t PlayCodec::Unpack(const uint8_t* data, GameState& s) const {
  Reader r{data};
  const int heroCell = r.Byte();
  s.Hero.X = I16(heroCell % kCols * 32);
  s.Hero.Y = I16(heroCell / kCols * 32);
  UnpackHeroBits(r.Byte(), s);
  s.JewelsLeft = I16(r.Byte());
  s.RingPos = I16(r.Byte());
  s.StoneCount = r.Word();
  s.LastStoneX = I16(r.Byte());
  s.LastStoneY = I16(r.Byte());
  s.MonsterLast = I16(r.Byte() - 1);
  for (int i = 0; i < MonsterCount(s); ++i) {
    s.Monsters[static_cast<size_t>(i)] = UnpackMonster(r.Long());
  }
  s.Board = start_;
  int16_t* cells = s.Board.cells.data() + kFirstCell;
  for (int n = r.Byte(); n > 0; --n) {
    const int cell = r.Byte();
    cells[cell] = I16(r.Byte());
  }
  s.RingX.fill(-1);
  s.RingY.fill(-1);
  s.RingSlot.Fill(-1);
  for (int n = r.Byte(); n > 0; --n) {
    const auto slot = static_cast<size_t>(r.Byte());
    const int cell = r.Byte();
    s.RingX[slot] = I16(cell % kCols);
    s.RingY[slot] = I16(cell / kCols);
    s.RingSlot.cells[static_cast<size_t>(cell)] = I16(slot);
  }
  s.GameMode = ModePlay;
  s.Paused = false;
  s.KeyDir = s.KeyAct = s.JoyDir = s.JoyAct = 0;
  return static_cast<size_t>(r.p - data);
}

uint64_t PlayCodec::Fingerprint(const GameState& s, bool coarse, uint32_t monsters) const {
  uint8_t buf[1024];
  size_t n = 0;
  auto put = [&](int v) { buf[n++] = static_cast<uint8_t>(v); };
  auto put2 = [&](int v) {
    put(v & 0xff);
    put((v >> 8) & 0xff);
  };
  const RingView ring(s);
  // At a cell boundary an actor's step is set afresh before anything reads it, so the step
  // that brought it there (walking, climbing, falling or none) makes no difference.
  const bool heroAtCell = AtCell(s.Hero.X, s.Hero.Y);
  for (int v : std::initializer_list<int>{s.Hero.X, s.Hero.Y, heroAtCell ? 0 : s.HeroDX,
                                          heroAtCell ? 0 : s.HeroDY, jewelBits_ ? 0 : s.JewelsLeft,
                                          s.LastStoneX, s.LastStoneY, s.MonsterLast}) {
    put2(v);
  }
  if (!ring.relative) put2(s.RingPos + 0x4000);
  for (int i = 0; i < MonsterCount(s); ++i) {
    const MonsterRec& m = s.Monsters[static_cast<size_t>(i)];
    const bool atCell = AtCell(m.X, m.Y);
    if (((monsters >> i) & 1u) == 0) {
      put(0xff);
      continue;
    }
    if (coarse) {
      put(TargetCell(m.X, atCell ? 0 : m.DX));
      put(TargetCell(m.Y, atCell ? 0 : m.DY));
      put(m.Dir + 1);
      put(atCell ? 9 : (m.DX + 1) * 4 + m.DY + 1);
    } else {
      for (int v : {m.X, m.Y, m.Dir}) put2(v);
      put2(atCell ? 0 : m.DX);
      put2(atCell ? 0 : m.DY);
    }
  }
  const auto seen = jewelBits_ ? SeenCode : RuleCode;
  ForChangedCells(s.Board, start_, [&](int cell, int16_t code, int16_t was) {
    if (seen(code) == seen(was)) return;
    put(cell);
    put(seen(code));
  });
  // Stones on small circles, each by its place in the ring (which also gives the slot of its
  // cell); summed, so that 200 of them still fit the buffer.
  uint64_t folded = 0;
  ForRingStones(s, [&](size_t slot) {
    const int key = ring.Slot(static_cast<int>(slot));
    if (key == 0) return;
    folded += MixBits(static_cast<uint64_t>(key) << 16 | static_cast<uint64_t>(s.RingX[slot]) << 8 |
                      static_cast<uint64_t>(s.RingY[slot]));
  });
  std::memcpy(buf + n, &folded, sizeof folded);
  n += sizeof folded;
  return HashBytes(buf, n);
}

}  // namespace gd

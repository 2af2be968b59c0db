#include "solver/reach.h"

#include <algorithm>
#include <cstring>

#include "state/tiles.h"

namespace gd {
namespace {

constexpr int kCols = kStageCols;

bool IsJewelCode(int code) { return (code >= Jewel && code <= JewelLadder) || code == RockJewel; }

// The cells an actor whose sprite is at (x, y) covers: one at a boundary, two mid-step.
ReachMap::Cells Covered(const ReachMap& map, int x, int y) {
  const int a = y / 32 * kCols + x / 32, b = (y + 31) / 32 * kCols + (x + 31) / 32;
  ReachMap::Cells cells = map.From(a);
  if (b != a && b < ReachMap::kCells) cells |= map.From(b);
  return cells;
}

// What CanClearWithStones sees in a cell: a jewel (bit 0), support (bit 1), a cell that takes
// a stone now or once what is on it goes (bit 2: Blank and CircleS, a jewel's cell once taken and
// a stone's once broken or crumbled; CircleL and ladders never).
constexpr std::array<uint8_t, 32> kCellFlags = [] {
  std::array<uint8_t, 32> flags{};
  for (int code = 0; code < 32; ++code) {
    const bool takes = code == Blank || code == CircleS || code == Jewel || code == JewelCircleS ||
                       code == Rock || code == RockJewel ||
                       (code >= RockCircleS && code <= Crumble4);
    const bool jewel = (code >= Jewel && code <= JewelLadder) || code == RockJewel;
    flags[static_cast<size_t>(code)] =
        static_cast<uint8_t>((jewel ? 1 : 0) | (code > JewelCircleL ? 2 : 0) | (takes ? 4 : 0));
  }
  return flags;
}();

unsigned CellFlags(int code) { return kCellFlags[static_cast<size_t>(code) & 31u]; }

// Calls changed(k, code) for each stage cell k whose code now differs from the board play
// started on. Most of the board never changes, so four cells are compared at a time.
template <typename Changed>
void ForEachChangedCell(const BoardGrid& now, const BoardGrid& was, Changed changed) {
  const int16_t* a = now.cells.data() + kCols;  // row 0 onward
  const int16_t* b = was.cells.data() + kCols;
  static_assert(ReachMap::kCells % 4 == 0);
  for (int cell = 0; cell < ReachMap::kCells; cell += 4) {
    uint64_t x = 0, y = 0;
    std::memcpy(&x, a + cell, sizeof x);
    std::memcpy(&y, b + cell, sizeof y);
    if (x == y) continue;
    for (int k = cell; k < cell + 4; ++k) {
      if (a[k] != b[k]) changed(k, a[k]);
    }
  }
}

}  // namespace

ReachMap::ReachMap(const GameState& start) : start_(start.Board) {
  const BoardGrid& b = start.Board;
  auto open = [&b](int row, int col) { return b.At(row, col) != Wall; };
  auto climbable = [&b](int row, int col) {
    const int16_t code = b.At(row, col);
    return code == Ladder || code == JewelLadder || code == RockLadder;
  };
  std::array<std::vector<int>, kCells> next;
  for (int cell = 0; cell < kCells; ++cell) {
    const int row = cell / kCols, col = cell % kCols;
    if (open(row, col - 1)) next[static_cast<size_t>(cell)].push_back(cell - 1);
    if (open(row, col + 1)) next[static_cast<size_t>(cell)].push_back(cell + 1);
    if (row + 1 < kStageRows && open(row + 1, col))
      next[static_cast<size_t>(cell)].push_back(cell + kCols);
    if (row > 0 && climbable(row, col) && open(row - 1, col))
      next[static_cast<size_t>(cell)].push_back(cell - kCols);
    if (IsJewelCode(b.At(row, col))) jewels_.push_back(cell);
    const auto bit = static_cast<uint16_t>(1u << col);
    if (open(row, col)) open_[static_cast<size_t>(row)] |= bit;
    if (climbable(row, col)) ladderEver_[static_cast<size_t>(row)] |= bit;
    if (b.At(row, col) >= Rock && b.At(row, col) <= Crumble4)
      startStones_.set(static_cast<size_t>(cell));
    const unsigned flags = CellFlags(b.At(row, col));
    if (flags & 1u) startLeft_[static_cast<size_t>(row)] |= bit;
    if (flags & 2u) startSupport_[static_cast<size_t>(row)] |= bit;
    if (flags & 4u) startStoneable_[static_cast<size_t>(row)] |= bit;
    // A stone lies here, or may: a cell that takes one, or a jewel or rock that leaves one.
    const int16_t code = b.At(row, col);
    if (code == Blank || code == CircleS || code == Jewel || code == JewelCircleS ||
        (code >= Rock && code <= Crumble4))
      mayHoldStone_.set(static_cast<size_t>(cell));
  }
  for (int cell = 0; cell < kCells; ++cell) {
    const size_t at = static_cast<size_t>(cell);
    if (cell % kCols != 0) notFirstCol_.set(at);
    if (cell % kCols != kCols - 1) notLastCol_.set(at);
    for (int row = cell / kCols + 1; row < kStageRows && open(row, cell % kCols); ++row) {
      fallBelow_[at].set(static_cast<size_t>(row * kCols + cell % kCols));
    }
  }
  for (int from = 0; from < kCells; ++from) {
    Cells& seen = reach_[static_cast<size_t>(from)];
    std::vector<int> todo{from};
    seen.set(static_cast<size_t>(from));
    while (!todo.empty()) {
      const int cell = todo.back();
      todo.pop_back();
      for (int to : next[static_cast<size_t>(cell)]) {
        if (seen.test(static_cast<size_t>(to))) continue;
        seen.set(static_cast<size_t>(to));
        todo.push_back(to);
      }
    }
  }
  for (int from = 0; from < kCells; ++from) {
    for (int to = 0; to < kCells; ++to) {
      if (reach_[static_cast<size_t>(from)].test(static_cast<size_t>(to))) {
        reachedBy_[static_cast<size_t>(to)].set(static_cast<size_t>(from));
      }
    }
  }
}

bool ReachMap::CanStillClear(const GameState& s) const {
  const Cells& hero = Covered(*this, s.Hero.X, s.Hero.Y);
  Cells monsters;
  for (int i = 0; i <= s.MonsterLast && i < kMaxMonsters; ++i) {
    const MonsterRec& m = s.Monsters[static_cast<size_t>(i)];
    monsters |= Covered(*this, m.X, m.Y);
  }
  for (int cell : jewels_) {
    const int16_t code = s.Board.At(cell / kCols, cell % kCols);
    if (!IsJewelCode(code)) continue;  // taken
    if (!hero.test(static_cast<size_t>(cell))) return false;
    if (code != RockJewel) continue;
    // Only a monster walking into the rock from beside it opens it.
    const int col = cell % kCols;
    const bool left = col > 0 && monsters.test(static_cast<size_t>(cell - 1));
    const bool right = col + 1 < kCols && monsters.test(static_cast<size_t>(cell + 1));
    if (!left && !right) return false;
  }
  return true;
}

// Spreads `reach` over where she can get when she may stand in the cells of `stand`: down
// into any open cell (falling or climbing down), sideways out of a cell she stands in, up out of
// a ladder. Row by row from the top, so a fall goes down in one sweep; again while a climb
// opens a row above.
void ReachMap::Walk(Rows& reach, const Rows& stand) const {
  for (bool again = true; again;) {
    again = false;
    for (size_t row = 0; row < reach.size(); ++row) {
      uint16_t r = reach[row];
      if (r == 0) continue;
      for (;;) {
        const uint16_t st = r & stand[row];
        const auto next = static_cast<uint16_t>(r | (((st << 1) | (st >> 1)) & open_[row]));
        if (next == r) break;
        r = next;
      }
      reach[row] = r;
      if (row + 1 < reach.size())
        reach[row + 1] = static_cast<uint16_t>(reach[row + 1] | (r & open_[row + 1]));
      if (row > 0) {
        const auto up = static_cast<uint16_t>(r & stand[row] & ladderEver_[row] & open_[row - 1]);
        if ((up & ~reach[row - 1]) != 0) {
          reach[row - 1] |= up;
          again = true;
        }
      }
    }
  }
}

bool ReachMap::CanClearWithStones(const GameState& s, int stones, StoneBoundCache* cache) const {
  constexpr int kMostStones = 3;  // beyond that the bound hardly ever cuts
  if (stones > kMostStones) return true;
  // The start's rows, mended where the board has changed since (a few cells).
  Rows left = startLeft_, support = startSupport_, stoneable = startStoneable_;
  ForEachChangedCell(s.Board, start_, [&](int k, int16_t code) {
    const auto r = static_cast<size_t>(k / kCols);
    const auto bit = static_cast<uint16_t>(1u << (k % kCols));
    const unsigned flags = CellFlags(code);
    auto put = [bit](uint16_t& row, bool on) {
      row = static_cast<uint16_t>(on ? row | bit : row & ~bit);
    };
    put(left[r], (flags & 1u) != 0);
    put(support[r], (flags & 2u) != 0);
    put(stoneable[r], (flags & 4u) != 0);
  });
  Rows reach{};
  const int hx = s.Hero.X, hy = s.Hero.Y;
  reach[static_cast<size_t>(hy / 32)] |= static_cast<uint16_t>(1u << (hx / 32));
  if ((hy + 31) / 32 < kStageRows)
    reach[static_cast<size_t>((hy + 31) / 32)] |= static_cast<uint16_t>(1u << ((hx + 31) / 32));
  if (cache == nullptr) return StoneBound(left, support, stoneable, reach, stones);
  const StoneBoundCache::Key key{left, support, stoneable, reach, stones};
  if (const bool* known = cache->Find(key)) return *known;
  const bool can = StoneBound(left, support, stoneable, reach, stones);
  cache->Keep(key, can);
  return can;
}

bool ReachMap::StoneBound(Rows left, Rows support, const Rows& stoneable, Rows reach,
                          int stones) const {
  constexpr auto kRows = static_cast<size_t>(kStageRows);
  auto standing = [&](Rows& stand) {
    for (size_t r = 0; r < kRows; ++r) {
      stand[r] = static_cast<uint16_t>(ladderEver_[r] | (r + 1 < kRows ? support[r + 1] : 0xffff));
    }
  };
  Rows stand{};
  standing(stand);
  Walk(reach, stand);
  for (int made = 0;; ++made) {
    bool all = true;
    for (size_t r = 0; r < kRows; ++r) all = all && (left[r] & ~reach[r]) == 0;
    if (all) return true;
    if (made == stones) return false;
    bool more = false;
    for (size_t r = 0; r < kRows; ++r) {
      const unsigned st = reach[r] & stand[r];
      const auto add = static_cast<uint16_t>(stoneable[r] & ((st << 1) | (st >> 1)) & ~support[r]);
      more = more || add != 0;
      support[r] = static_cast<uint16_t>(support[r] | add);
    }
    if (!more) return false;
    standing(stand);
    Walk(reach, stand);
  }
}

uint32_t ReachMap::MonstersThatMatter(const GameState& s) const {
  const int monsters = s.MonsterLast < 0 ? 0 : std::min<int>(s.MonsterLast + 1, kMaxMonsters);
  if (monsters == 0) return 0;
  // Where she may stand on the way to a clear.
  Cells toJewel, landing;
  for (int cell : jewels_) {
    if (!IsJewelCode(s.Board.At(cell / kCols, cell % kCols))) continue;
    toJewel |= reachedBy_[static_cast<size_t>(cell)];
    landing |= fallBelow_[static_cast<size_t>(cell)];
  }
  const Cells stand = Covered(*this, s.Hero.X, s.Hero.Y) & (toJewel | landing);
  // The stones: those play started with, mended where the board has changed since.
  Cells stones = startStones_;
  ForEachChangedCell(s.Board, start_, [&](int k, int16_t code) {
    stones.set(static_cast<size_t>(k), code >= Rock && code <= Crumble4);
  });
  auto besideOf = [this](const Cells& c) {
    return ((c << 1) & notFirstCol_) | ((c >> 1) & notLastCol_);
  };
  auto around = [&besideOf](const Cells& c) { return besideOf(c) | (c << kCols) | (c >> kCols); };
  const Cells beside = besideOf(stand);
  const Cells near = stand | beside;  // where a monster would catch her or refuse her a stone
  const Cells stoneCells = (stones | beside) & mayHoldStone_;  // where a stone is or may be made
  Cells read = stand | around(stand);  // what she or a monster that matters reads
  std::array<Cells, kMaxMonsters> regions;
  for (int i = 0; i < monsters; ++i) {
    const MonsterRec& m = s.Monsters[static_cast<size_t>(i)];
    regions[static_cast<size_t>(i)] = Covered(*this, m.X, m.Y);
  }
  // A monster matters when it can come near her, or break a stone that she or a monster that
  // matters reads (it breaks only stones beside cells it walks).
  uint32_t matter = 0;
  for (bool grew = true; grew;) {
    grew = false;
    for (int i = 0; i < monsters; ++i) {
      if ((matter >> i) & 1u) continue;
      const Cells& r = regions[static_cast<size_t>(i)];
      const Cells breaks = (r | besideOf(r)) & stoneCells;
      if ((r & near).none() && (breaks & read).none()) continue;
      matter |= 1u << i;
      read |= r | around(r);
      grew = true;
    }
  }
  return matter;
}

}  // namespace gd

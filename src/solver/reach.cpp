#include "solver/reach.h"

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

}  // namespace

ReachMap::ReachMap(const GameState& start) {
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

}  // namespace gd

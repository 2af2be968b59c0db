#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "state/game_state.h"

namespace gd {

// Where anyone could ever get to, whatever is done: from a cell an actor may step left, right
// or down into any cell that is not Wall, and up only out of a cell that is or may become a
// Ladder. Walls never change and a ladder never goes, so this holds for the whole of play; every
// real move is one of these, and stones, jewels and supports are all ignored, so the reach it
// gives is never smaller than the real one.
class ReachMap {
 public:
  static constexpr int kCells = kStageRows * kStageCols;
  using Cells = std::bitset<kCells>;

  explicit ReachMap(const GameState& start);

  const Cells& From(int cell) const { return reach_[static_cast<size_t>(cell)]; }

  // False when play from here can no longer clear: a jewel is left where the heroine can never
  // come, or sealed in a rock that no monster can ever walk into.
  bool CanStillClear(const GameState& s) const;

  // False when play from here can no longer clear with at most `stones` more stones (a few;
  // with more it says true). With no stone made, she can stand only where her own cell is or
  // becomes a ladder or where the cell below gives support now (nothing gives support later but
  // her stones: rocks are broken and crumble, ladders stay), and she may go anywhere not a
  // wall, a rock taken as broken. Each stone gives support where a stone can come, beside a
  // cell she could stand in with the stones before it. Every real play with that many stones
  // keeps within the cells this reaches, so a jewel left outside them cannot be taken.
  bool CanClearWithStones(const GameState& s, int stones) const;

  // The monsters (a bit each) that can still make a difference to a clear. In any play from
  // here that clears, the heroine stands only in cells from which a jewel left can be reached
  // (or, after the last one, in the fall below it), makes stones only beside them, and reads
  // only them and the cells around them. A monster can change play only by catching her,
  // refusing her a stone or breaking a stone: one that can never come into those cells nor
  // break a stone that she or a monster that matters reads makes no difference where it is.
  uint32_t MonstersThatMatter(const GameState& s) const;

 private:
  std::array<Cells, kCells> reach_;
  std::array<Cells, kCells> reachedBy_;  // the cells from which each cell can be reached
  std::array<Cells, kCells> fallBelow_;  // the cells straight below each, down to a wall
  // A row of cells, a bit each by column, for the walks of CanClearWithStones.
  using Rows = std::array<uint16_t, kStageRows>;
  void Walk(Rows& reach, const Rows& stand) const;
  Cells notFirstCol_, notLastCol_;
  Rows open_{};        // cells that are not Wall
  Rows ladderEver_{};  // cells that are a ladder, or will be once a jewel or a rock on it goes
  BoardGrid start_;    // the board play started on, and its jewels, supports and stone cells
  Rows startLeft_{}, startSupport_{}, startStoneable_{};
  Cells mayHoldStone_;       // cells that hold a stone or may come to
  std::vector<int> jewels_;  // the cells that held a jewel when play started
};

}  // namespace gd

#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <cstring>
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
  // Plays that differ in the monsters alone ask it the same again and again, so a caller may
  // keep the last answers (one cache to a thread).
  class StoneBoundCache;
  bool CanClearWithStones(const GameState& s, int stones, StoneBoundCache* cache = nullptr) const;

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
  bool StoneBound(Rows left, Rows support, const Rows& stoneable, Rows reach, int stones) const;
  void Walk(Rows& reach, const Rows& stand) const;
  Cells notFirstCol_, notLastCol_;
  Rows open_{};        // cells that are not Wall
  Rows ladderEver_{};  // cells that are a ladder, or will be once a jewel or a rock on it goes
  BoardGrid start_;    // the board play started on, and its jewels, supports and stone cells
  Rows startLeft_{}, startSupport_{}, startStoneable_{};
  Cells startStones_;
  Cells mayHoldStone_;       // cells that hold a stone or may come to
  std::vector<int> jewels_;  // the cells that held a jewel when play started
};

// The answers of CanClearWithStones by everything they depend on, compared whole (no hash
// stands for a key), a few thousand of them.
class ReachMap::StoneBoundCache {
 public:
  struct Key {
    Rows left{}, support{}, stoneable{}, reach{};
    int stones = -1;
    bool operator==(const Key&) const = default;
  };
  const bool* Find(const Key& key) const {
    const Slot& slot = slots_[Index(key)];
    return slot.used && slot.key == key ? &slot.value : nullptr;
  }
  void Keep(const Key& key, bool value) { slots_[Index(key)] = {key, value, true}; }

 private:
  struct Slot {
    Key key;
    bool value = false, used = false;
  };
  static constexpr size_t kSlots = 4096;
  static size_t Index(const Key& key) {
    uint64_t h = static_cast<uint64_t>(key.stones) + 0x9e3779b97f4a7c15ULL;
    for (const Rows* rows : {&key.left, &key.support, &key.stoneable, &key.reach}) {
      uint64_t w[3];
      static_assert(sizeof w == sizeof(Rows));
      std::memcpy(w, rows->data(), sizeof w);
      for (uint64_t v : w) {
        h = (h ^ v) * 0x9e3779b97f4a7c15ULL;
        h ^= h >> 32;
      }
    }
    return static_cast<size_t>(h * 0x9e3779b97f4a7c15ULL >> 52) & (kSlots - 1);
  }
  std::vector<Slot> slots_ = std::vector<Slot>(kSlots);
};

}  // namespace gd

#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "state/game_state.h"

namespace gd {

// Exactly the fields of GameState that a tick of play reads or writes, so a search can step
// the real engine from any saved point without copying the stage texts and the rest.
struct PlaySnapshot {
  BoardGrid Board;
  ActorRec Hero;
  std::array<MonsterRec, kMaxMonsters> Monsters;
  int16_t MonsterLast = 0, JewelsLeft = 0, RingPos = 0;
  std::array<int16_t, kRingSize> RingX{}, RingY{};
  SlotGrid RingSlot;
  int16_t LastStoneX = 0, LastStoneY = 0, StoneCount = 0;
  int16_t HeroDX = 0, HeroDY = 0;
  bool HeroAnim = false, Paused = false;
  int16_t GameMode = 0, KeyDir = 0, KeyAct = 0, JoyDir = 0, JoyAct = 0;

  bool operator==(const PlaySnapshot&) const = default;
};

PlaySnapshot SavePlay(const GameState& s);
void SavePlay(const GameState& s, PlaySnapshot& into);  // into one kept, sparing a copy
void RestorePlay(GameState& s, const PlaySnapshot& snap);

// A dense form of a play state taken where the heroine is about to choose (ModePlay, at a cell
// boundary, no keys held), for keeping millions of them: the cells that differ from the board
// play started on, the ring's stones, the actors in a few bits each. About 20 to 60 bytes.
// It also gives the state's fingerprint.
class PlayCodec {
 public:
  explicit PlayCodec(const GameState& start);
  void Pack(const GameState& s, std::vector<uint8_t>& out) const;
  // Reads a record starting at data into s; returns the bytes it used.
  size_t Unpack(const uint8_t* data, GameState& s) const;

  // A 64-bit fingerprint of everything that decides how play goes on from here. Left out,
  // since no rule reads them: the stone count (a cost, not a state), facings, animation
  // frames, HeroAnim, the step of an actor standing on a cell boundary (set afresh there) and
  // which stage of crumbling a stone shows (the ring alone decides when it goes). The ring is
  // seen from RingPos, because turning the whole ring by one slot changes nothing but the slot
  // numbers: waiting with no stone on a small circle then leads back to the same state.
  //
  // Coarse, a monster between two cells is seen only by the cell it is stepping into: the
  // ticks of one step merge, so waiting branches only when a monster reaches a new cell. Play
  // can go differently from states that look alike this way, so a search that merges them
  // proves nothing when it finds no answer.
  //
  // The jewels are left out too when the stage has at most 32 of them: Jewels gives them, one
  // bit for each jewel of the start still on the board (sealed in rock or not), so that a state
  // can be weighed against one that has taken more.
  //
  // Monsters whose bit is clear in `monsters` are left out (they can make no difference).
  uint64_t Fingerprint(const GameState& s, bool coarse = false, uint32_t monsters = ~0u) const;
  uint32_t Jewels(const GameState& s) const;

 private:
  BoardGrid start_;
  std::vector<int> jewelCells_;  // the cells that held a jewel when play started
  bool jewelBits_ = false;       // at most 32 of them: Jewels holds them
};

uint64_t MixBits(uint64_t h);

}  // namespace gd

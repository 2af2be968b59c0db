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
void RestorePlay(GameState& s, const PlaySnapshot& snap);

// A denser form of a PlaySnapshot taken at a point where the heroine is about to choose
// (ModePlay, no keys held), for keeping millions of them: cells as bytes and only the ring
// slots that hold a stone.
void PackPlay(const GameState& s, std::vector<uint8_t>& out);
// Reads a PackPlay record starting at data; returns the bytes it used.
size_t UnpackPlay(const uint8_t* data, GameState& s);

// A 64-bit hash of everything that decides how play goes on from here. Left out, since no
// rule reads them: the stone count (a cost, not a state), facings, animation frames,
// HeroAnim, and the step of an actor standing on a cell boundary (set afresh there). The ring is
// hashed as seen from RingPos, because turning the whole ring by one slot changes nothing but the
// slot numbers: waiting with no stone on a small circle then leads back to the same state.
uint64_t PlayHash(const GameState& s);

}  // namespace gd

#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "state/game.h"

namespace gd {

// A route: the inputs the heroine reads, one at each cell boundary where she stands, in order
// (key codes as a demo stores them: direction 0 or 37..40, action 0, 90 Z or 88 X). Standing
// still on firm ground is a boundary every tick, so an input of standing still lasts one tick.
struct RouteInput {
  int16_t dir = 0, act = 0;
  bool Idle() const { return dir == 0 && act == 0; }
  bool operator==(const RouteInput&) const = default;
};
using Route = std::vector<RouteInput>;

// The inputs a demo file plays, up to its first Enter run (the give-up that ends every
// recording), which is left out. The first byte is the lead-in and is skipped; a file that ends
// without an Enter run ends where its bytes do, as the player reads Enter past the end.
Route RouteFromDemo(std::span<const uint8_t> bytes);

// The bytes of a demo file that plays the route and then gives up: the lead-in, runs of at most
// 16 equal inputs, an Enter run, and zeros to the end of the last 32-byte record.
std::vector<uint8_t> DemoFromRoute(const Route& route);

// Readies a game whose StageDef holds the stage for stepping the rules as a recorded demo plays
// (no stone remembered for taking back, nothing stored, no sound). False when setup refuses the
// stage (its message has been shown).
bool StartRoutePlay(Game& game);

// True when the next HeroTick reads the input: the heroine stands at a cell boundary and the
// stage is not cleared there (taking the last jewel on landing clears before any input).
bool ReadsInputNext(const GameState& s);

enum class RouteEnd { Clear, Caught, RanOut, TooLong };

struct RoutePlay {
  RouteEnd end = RouteEnd::TooLong;
  int ticks = 0;               // ticks of play to the end, counting the last tick
  std::vector<int> readTicks;  // the tick at which each input was read
};

// Plays the route from a game readied by StartRoutePlay, as the demo player would: once the
// inputs are used up the heroine gives up at the next boundary where she stands (RanOut).
RoutePlay PlayRoute(Game& game, const Route& route, int maxTicks);

}  // namespace gd

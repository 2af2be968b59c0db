#pragma once
#include <string>
#include <vector>

#include "solver/route.h"

namespace gd {

// The slips a person makes when playing a route by hand. A slip of n ticks late puts n inputs
// of standing still before the input it delays, so everything after it comes n ticks later; a
// slip of one tick early takes away the input of standing still directly before it.
enum class SlipKind { StartLate, KeyLate, KeyEarly };

struct Slip {
  SlipKind kind = SlipKind::StartLate;
  int ticks = 0;  // how late or early
  int input = 0;  // the input it moves (index in the route); 0 for the whole route
};

// The whole route started 1, 2, 3, 5 and 10 ticks late; each key event (an input that differs
// from the one before it, other than standing still) 1, 2 and 3 ticks late; and each key event
// directly after an input of standing still 1 tick early.
std::vector<Slip> HumanSlips(const Route& route);

Route ApplySlip(const Route& route, const Slip& slip);

// "right", "Z", "left+X", "none".
std::string InputName(const RouteInput& input);

// "start 3 ticks late", "input 12 (tick 88, right) 2 ticks late"; readTicks from a play of the
// route as it stands.
std::string SlipName(const Slip& slip, const Route& route, const std::vector<int>& readTicks);

struct SlipFailure {
  Slip slip;
  RoutePlay play;
};

struct Margin {
  int slips = 0;                      // slips tried
  std::vector<SlipFailure> failures;  // those that do not clear
  bool Whole() const { return failures.empty(); }
};

// Plays every slip of the route on the rules, each from a fresh start of the game's stage
// (StageDef). Stops counting failures after stopAfter of them.
Margin MeasureMargin(Game& game, const Route& route, int maxTicks, int stopAfter = 1 << 30);

// The ticks a play of a route of this many inputs may need at most: each input a walk of one
// cell and a fall through the whole board.
int RouteTickCap(size_t inputs);

}  // namespace gd

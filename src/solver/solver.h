#pragma once
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "state/game.h"

namespace gd {

// A search for inputs that clear a stage, stepping the real engine. The heroine reads input
// only at cell boundaries where she stands, so those are the only places where the search
// branches; between them it runs ticks with no choice to make.

// Stones: the fewest stones, then the fewest ticks with them (exact). Ticks: from that answer,
// the fewest ticks with at most two stones more.
enum class SolvePrefer { Ticks, Stones };

struct SolveProgress {
  uint64_t states = 0;  // distinct play states seen
  uint64_t expanded = 0;
  int depth = 0;  // choices on the path being looked at
  int ticks = 0;  // its ticks of play
  double seconds = 0;
};

struct SolveOptions {
  SolvePrefer prefer = SolvePrefer::Stones;
  double maxSeconds = 60;
  uint64_t maxStates = 3'000'000;
  // Only answers with at most this many stones. Finding none is then a proof that the stage
  // needs more, which is how an author shows that a stage's stones are not optional.
  int maxStones = INT_MAX;
  // Called about once a second while the search runs.
  std::function<void(const SolveProgress&)> progress;
};

// One input, read at tick `tick` of play (the first tick is 1); key codes as the demo stores.
struct SolveInput {
  int tick = 0;
  int16_t dir = 0, act = 0;
  bool operator==(const SolveInput&) const = default;
};

enum class SolveEnd {
  Solved,
  StatesBound,   // --max-states ran out
  TimeBound,     // --max-seconds ran out
  Unsolvable,    // every reachable state was looked at
  TooFewStones,  // every state within --max-stones was looked at
  Unsure,        // every state was looked at, but a move ran past the tick cap
  Refused,       // stage setup refused the stage
};

struct SolveResult {
  SolveEnd end = SolveEnd::Unsolvable;
  std::vector<SolveInput> inputs;  // when solved
  int ticks = 0;                   // ticks of play to the clear, counting the clearing tick
  int stones = 0;
  SolveProgress last;
};

// Solves StageDef as a demo recorded from the editor would play it (a game readied by
// PrepareSimGame, or the editor with InitEditorState and EnterStageEdit). Leaves the game in an
// unspecified play state.
SolveResult SolveStage(Game& game, const SolveOptions& options);

const char* SolveEndText(SolveEnd end);

}  // namespace gd

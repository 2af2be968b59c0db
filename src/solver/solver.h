#pragma once
#include <atomic>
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

// Stones: the fewest stones, then the fewest ticks with them. Ticks: from that answer, the
// fewest ticks with at most two stones more. Margin: among the answers with the fewest stones,
// one that still clears with every slip a person makes (or the one that fails the fewest).
enum class SolvePrefer { Ticks, Stones, Margin };

struct SolveProgress {
  uint64_t states = 0;  // distinct play states expanded
  uint64_t expanded = 0;
  int stones = 0;  // the stones, jewels left and ticks of the states being expanded
  int jewels = 0;
  int ticks = 0;
  double seconds = 0;          // since the solve began
  double statesPerSecond = 0;  // of the search under way
  size_t bytes = 0;            // memory the search holds
  bool exact = true;           // false while the search merges states that only look alike
};

struct SolveOptions {
  SolvePrefer prefer = SolvePrefer::Stones;
  double maxSeconds = 60;
  uint64_t maxStates = UINT64_MAX;
  size_t maxMemoryMiB = 2048;
  // Only answers with at most this many stones. Finding none is then a proof that the stage
  // needs more, which is how an author shows that a stage's stones are not optional.
  int maxStones = INT_MAX;
  int threads = 0;  // 0: one per core
  // Set from any thread to end the search soon; it then ends as Stopped.
  const std::atomic<bool>* stop = nullptr;
  // Called about once a second on the thread that called SolveStage, while it searches.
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
  MemoryBound,   // --max-memory ran out
  Stopped,       // the stop flag was set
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
  // No route with fewer stones than this exists (every such state was looked at, exactly).
  int fewestProved = 0;
  // When solved with SolvePrefer::Margin: the slips tried and those that fail.
  int slips = 0, slipsFailing = 0;
  SolveEnd bound = SolveEnd::Solved;  // when solved but not with the fewest stones proved
  SolveProgress last;
  size_t peakBytes = 0;
};

// Solves StageDef as a demo recorded from the editor would play it (a game readied by
// PrepareSimGame, or the editor with InitEditorState and EnterStageEdit). Leaves the game in an
// unspecified play state. Setup's message for a refused stage goes to the game's platform;
// nothing else of the search touches it.
SolveResult SolveStage(Game& game, const SolveOptions& options);

const char* SolveEndText(SolveEnd end);

}  // namespace gd

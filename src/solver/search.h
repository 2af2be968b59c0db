#pragma once
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "solver/route.h"
#include "solver/solver.h"
#include "state/game.h"

namespace gd {

// One search over the play states of a stage, cheapest first, on several threads. Costs are
// whole numbers, so the open states wait in buckets of equal cost; a bucket is taken whole,
// its states checked off against the fingerprints of those already expanded (in bucket order,
// on one thread), and then expanded in fixed chunks by every thread. Children are gathered
// chunk by chunk in order, so the answer is the same on any number of threads.

using SearchClock = std::chrono::steady_clock;

// The order states are expanded in. Stones: (stones, jewels left, ticks), so the first clear
// has the fewest stones, and within a stone count the states that have taken the most jewels go
// first and cover those that follow with fewer. Ticks: (ticks, stones), the first clear is the
// quickest. Weighed: ticks plus a price in ticks for each jewel left and each stone made, a
// greedy look for any clear that does not wait forever where it is stuck.
enum class SearchOrder { Stones, Ticks, Weighed };

// What one search looks at and how it orders it.
struct SearchPlan {
  SearchOrder order = SearchOrder::Stones;
  int maxStones = INT_MAX;
  int maxTicks = INT_MAX;                 // only paths that clear by this tick
  int jewelPrice = 150, stonePrice = 30;  // in ticks, for Weighed
  bool coarse = false;         // merge states by their coarse fingerprint: proves nothing
  bool stonesInState = false;  // states with other stone counts are other states
  // Leave out of the fingerprint the monsters that can no longer make a difference
  // (ReachMap::MonstersThatMatter); off only to check that this changes no answer.
  bool skipHarmlessMonsters = true;
  uint64_t maxStates = UINT64_MAX;
  size_t maxBytes = SIZE_MAX;
  SearchClock::time_point deadline = SearchClock::time_point::max();
  // Called for every answer in cost order; return true to take it, false to look on.
  std::function<bool(const Route&, int ticks, int stones)> accept;
};

struct SearchOutcome {
  SolveEnd end = SolveEnd::Unsolvable;
  Route route;  // when solved
  int ticks = 0, stones = 0;
  // Every state with fewer stones than this was expanded (in a search by stones, not coarse).
  int stonesExhausted = 0;
  uint64_t states = 0, expanded = 0;
  size_t peakBytes = 0;
};

class SearchCrew;

// The games the threads play on, each a copy of the stage readied by StartRoutePlay.
class Searcher {
 public:
  Searcher(const Game& start, int threads, const std::atomic<bool>* stop,
           std::function<void(const SolveProgress&)> progress, SearchClock::time_point began);
  ~Searcher();
  Searcher(const Searcher&) = delete;
  Searcher& operator=(const Searcher&) = delete;

  SearchOutcome Run(const SearchPlan& plan);
  // The first game, for replaying routes on the rules.
  Game& First();
  // The game as play starts, into g.
  void Reset(Game& g) const;

 private:
  std::unique_ptr<SearchCrew> crew_;
};

}  // namespace gd

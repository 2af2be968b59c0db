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

// What one search looks at and how it orders it.
struct SearchPlan {
  SolvePrefer order = SolvePrefer::Stones;  // Stones: (stones, ticks); Ticks: (ticks, stones)
  int maxStones = INT_MAX;
  int maxTicks = INT_MAX;      // only paths that clear by this tick
  bool coarse = false;         // merge states by CoarsePlayHash: proves nothing
  bool stonesInState = false;  // states with other stone counts are other states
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

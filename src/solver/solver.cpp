#include "solver/solver.h"

#include <algorithm>
#include <thread>

#include "solver/margin.h"
#include "solver/route.h"
#include "solver/search.h"

namespace gd {
namespace {

// How many stones beyond the fewest a search for fewer ticks may use when ticks are preferred.
constexpr int kExtraStones = 2;
// The share of the bounds the first, quick search for any answer may take; less when the
// stones are bounded already, as in a proof that a stage needs more, where only the exact
// search can say so.
constexpr double kQuickShare = 0.6, kQuickShareBounded = 0.1;
// The quick look's prices, in ticks: a jewel left weighs about as much as the walk to one in a
// large room, and a stone much less, since any answer will do.
constexpr int kJewelPrice = 150, kStonePrice = 30;

struct Answer {
  Route route;
  int ticks = 0, stones = 0;
  int slipsFailing = 0;
};

uint64_t Share(uint64_t bound, double share) {
  if (bound == UINT64_MAX) return bound;
  return std::max<uint64_t>(1, static_cast<uint64_t>(static_cast<double>(bound) * share));
}

// Bounds named by the search that ended first; an exhausted search names none.
bool IsBound(SolveEnd end) {
  return end == SolveEnd::StatesBound || end == SolveEnd::TimeBound ||
         end == SolveEnd::MemoryBound || end == SolveEnd::Stopped || end == SolveEnd::Unsure;
}

class Solver {
 public:
  Solver(Game& game, const SolveOptions& options)
      : options_(options),
        began_(SearchClock::now()),
        deadline_(began_ + std::chrono::duration_cast<SearchClock::duration>(
                               std::chrono::duration<double>(options.maxSeconds))),
        searcher_(game, Threads(options.threads), options.stop, options.progress, began_) {}

  SolveResult Solve();

 private:
  static int Threads(int wanted) {
    if (wanted > 0) return wanted;
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  }
  SearchPlan Plan(uint64_t states) const;
  SearchClock::time_point After(double seconds) const {
    return began_ + std::chrono::duration_cast<SearchClock::duration>(
                        std::chrono::duration<double>(seconds));
  }
  // The slips of a route that fail, counted on the rules (at most `enough` of them).
  int SlipsFailing(const Route& route, int enough);
  void Offer(const Route& route, int ticks, int stones);
  void Loosen();
  SolveResult Result(SolveEnd end);

  const SolveOptions& options_;
  SearchClock::time_point began_, deadline_;
  Searcher searcher_;
  uint64_t statesUsed_ = 0;
  size_t peakBytes_ = 0;
  std::optional<Answer> best_;
  int fewestProved_ = 0;
  SolveEnd exactEnd_ = SolveEnd::Solved;  // how the exact search by stones ended
};

SearchPlan Solver::Plan(uint64_t states) const {
  SearchPlan plan;
  plan.maxStones = options_.maxStones;
  plan.maxStates = states;
  plan.maxBytes = options_.maxMemoryMiB > (SIZE_MAX >> 20) ? SIZE_MAX : options_.maxMemoryMiB << 20;
  plan.deadline = deadline_;
  return plan;
}

int Solver::SlipsFailing(const Route& route, int enough) {
  Game& g = searcher_.First();
  const int cap = RouteTickCap(route.size() + 16);
  int failing = 0;
  for (const Slip& slip : HumanSlips(route)) {
    searcher_.Reset(g);
    if (PlayRoute(g, ApplySlip(route, slip), cap).end != RouteEnd::Clear && ++failing >= enough) {
      break;
    }
  }
  return failing;
}

// Keeps the better of the answer so far and this one: fewer stones, then (for a whole margin)
// fewer failing slips, then fewer ticks.
void Solver::Offer(const Route& route, int ticks, int stones) {
  Answer a{route, ticks, stones, 0};
  if (options_.prefer == SolvePrefer::Margin) {
    const int enough = best_ && best_->stones == stones ? best_->slipsFailing : INT_MAX;
    a.slipsFailing = SlipsFailing(route, enough);
  }
  if (!best_ || stones < best_->stones ||
      (stones == best_->stones &&
       (a.slipsFailing < best_->slipsFailing ||
        (a.slipsFailing == best_->slipsFailing && ticks < best_->ticks)))) {
    best_ = std::move(a);
  }
}

// Moves the answer's inputs in time, a few ticks at a time, while that lets more slips clear:
// waits put in before an input (or one taken away) so that the moments that count fall in the
// middle of the time they may fall in, rather than at its edge.
void Solver::Loosen() {
  constexpr int kShifts[] = {1, 2, 3, 5, -1};
  Game& g = searcher_.First();
  bool better = true;
  while (better && best_->slipsFailing > 0) {
    better = false;
    const Route route = best_->route;
    for (size_t at = 0; at <= route.size() && !better; ++at) {
      for (int shift : kShifts) {
        if (SearchClock::now() >= deadline_ ||
            (options_.stop != nullptr && options_.stop->load(std::memory_order_relaxed))) {
          return;
        }
        Route moved = route;
        if (shift < 0) {
          if (at == 0 || !moved[at - 1].Idle()) continue;
          moved.erase(moved.begin() + static_cast<long>(at) - 1);
        } else {
          moved.insert(moved.begin() + static_cast<long>(at), static_cast<size_t>(shift),
                       RouteInput{});
        }
        searcher_.Reset(g);
        const RoutePlay play = PlayRoute(g, moved, RouteTickCap(moved.size() + 16));
        if (play.end != RouteEnd::Clear || g.state.StoneCount != best_->stones) continue;
        const int failing = SlipsFailing(moved, best_->slipsFailing);
        if (failing >= best_->slipsFailing) continue;
        best_ = Answer{std::move(moved), play.ticks, best_->stones, failing};
        better = true;
        break;
      }
    }
  }
}

SolveResult Solver::Result(SolveEnd end) {
  SolveResult result;
  result.end = end;
  result.fewestProved = fewestProved_;
  result.peakBytes = peakBytes_;
  result.last.states = statesUsed_;
  result.last.seconds = std::chrono::duration<double>(SearchClock::now() - began_).count();
  result.last.bytes = peakBytes_;
  if (!best_) return result;
  result.bound = exactEnd_;
  result.end = SolveEnd::Solved;
  result.stones = best_->stones;
  // The inputs with the ticks they are read at, from a play of the route on the rules.
  Game& g = searcher_.First();
  searcher_.Reset(g);
  const RoutePlay play = PlayRoute(g, best_->route, RouteTickCap(best_->route.size()));
  result.ticks = play.ticks;
  for (size_t i = 0; i < best_->route.size() && i < play.readTicks.size(); ++i) {
    result.inputs.push_back({play.readTicks[i], best_->route[i].dir, best_->route[i].act});
  }
  if (options_.prefer == SolvePrefer::Margin) {
    result.slips = static_cast<int>(HumanSlips(best_->route).size());
    result.slipsFailing = SlipsFailing(best_->route, INT_MAX);
  }
  if (fewestProved_ >= best_->stones) result.bound = SolveEnd::Solved;
  return result;
}

SolveResult Solver::Solve() {
  const uint64_t allStates = options_.maxStates;
  auto spend = [&](const SearchOutcome& o) {
    statesUsed_ += o.states;
    peakBytes_ = std::max(peakBytes_, o.peakBytes);
  };
  // First a quick look for any answer, merging states that only look alike (waits within a
  // monster's step); it proves nothing, but an answer with k stones spares the exact search
  // every state with more.
  const double quickShare = options_.maxStones == INT_MAX ? kQuickShare : kQuickShareBounded;
  SearchPlan quick = Plan(Share(allStates, quickShare));
  quick.coarse = true;
  quick.order = SearchOrder::Weighed;
  quick.jewelPrice = kJewelPrice;
  quick.stonePrice = kStonePrice;
  // Bounded by states, each search gets its share of them and the answer does not depend on
  // the speed of the machine; bounded by time alone, each gets its share of the time.
  const bool byStates = allStates != UINT64_MAX;
  if (!byStates) quick.deadline = After(options_.maxSeconds * quickShare);
  // Without monsters the two searches would be the same.
  const bool monsters = searcher_.First().state.MonsterLast >= 0;
  const SearchOutcome first = monsters ? searcher_.Run(quick) : SearchOutcome{};
  spend(first);
  if (first.end == SolveEnd::Stopped) return Result(SolveEnd::Stopped);
  if (first.end == SolveEnd::Solved) Offer(first.route, first.ticks, first.stones);

  // Then the exact search, fewest stones first: its first clear has the fewest stones and the
  // fewest ticks with them. For a margin it looks on through the answers with those stones.
  SearchPlan exact =
      Plan(allStates == UINT64_MAX ? allStates : allStates - std::min(allStates, first.states));
  if (best_) exact.maxStones = std::min(exact.maxStones, best_->stones);
  if (options_.prefer == SolvePrefer::Margin) {
    exact.accept = [this](const Route& route, int ticks, int stones) {
      Offer(route, ticks, stones);
      return best_->stones == stones && best_->slipsFailing == 0;
    };
  }
  const SearchOutcome sure = searcher_.Run(exact);
  spend(sure);
  exactEnd_ = sure.end;
  fewestProved_ = sure.stonesExhausted;
  if (sure.end == SolveEnd::Solved) {
    if (options_.prefer != SolvePrefer::Margin) Offer(sure.route, sure.ticks, sure.stones);
    fewestProved_ = sure.stones;
  } else if (!IsBound(sure.end)) {
    // Every state within the stones looked at was seen: nothing better than a quick answer.
    if (best_) fewestProved_ = best_->stones;
    return Result(sure.end);
  }
  if (!best_) return Result(sure.end);
  if (options_.prefer == SolvePrefer::Margin) {
    Loosen();
    return Result(SolveEnd::Solved);
  }
  // Then the fewest ticks: with the fewest stones, or with a stone or two more when ticks are
  // preferred. States are weighed by ticks here, so those with other stone counts are kept apart.
  const Answer fewest = *best_;
  SearchPlan faster =
      Plan(allStates == UINT64_MAX ? allStates : allStates - std::min(allStates, statesUsed_));
  faster.order = SearchOrder::Ticks;
  faster.stonesInState = true;
  const int extra = options_.prefer == SolvePrefer::Ticks ? kExtraStones : 0;
  faster.maxStones = std::min(options_.maxStones, fewest.stones + extra);
  faster.maxTicks = fewest.ticks - 1;
  // Fewer ticks are a nicety: not worth more than a few times the work for the answer.
  const double waited = std::chrono::duration<double>(SearchClock::now() - began_).count();
  if (byStates) {
    faster.maxStates = std::min(faster.maxStates, 4 * statesUsed_ + 100'000);
  } else {
    faster.deadline = std::min(deadline_, After(4 * waited + 2));
  }
  const SearchOutcome quicker = searcher_.Run(faster);
  spend(quicker);
  if (quicker.end == SolveEnd::Solved) {
    best_ = Answer{quicker.route, quicker.ticks, quicker.stones, 0};
  }
  return Result(SolveEnd::Solved);
}

}  // namespace

SolveResult SolveStage(Game& game, const SolveOptions& options) {
  if (!StartRoutePlay(game)) {
    SolveResult refused;
    refused.end = SolveEnd::Refused;
    return refused;
  }
  return Solver(game, options).Solve();
}

const char* SolveEndText(SolveEnd end) {
  switch (end) {
    case SolveEnd::Solved: return "solved";
    case SolveEnd::StatesBound: return "no route found within the bounds: --max-states ran out";
    case SolveEnd::TimeBound: return "no route found within the bounds: --max-seconds ran out";
    case SolveEnd::MemoryBound: return "no route found within the bounds: --max-memory ran out";
    case SolveEnd::Stopped: return "no route found: the search was stopped";
    case SolveEnd::Unsolvable: return "proved unsolvable: every reachable state was tried";
    case SolveEnd::TooFewStones:
      return "proved unsolvable with at most --max-stones stones: every reachable state within "
             "them was tried";
    case SolveEnd::Unsure:
      return "no route found within the bounds: a move ran past the tick cap, so the search is "
             "not complete";
    case SolveEnd::Refused: return "refused by stage setup";
  }
  return "";
}

}  // namespace gd

#include "solver/solver.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <queue>

#include "play/hero.h"
#include "play/setup.h"
#include "solver/route.h"
#include "solver/solver_state.h"
#include "solver/solver_table.h"
#include "state/keys.h"

namespace gd {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int16_t kDirs[5] = {0, VkLeft, VkUp, VkRight, VkDown};
constexpr int16_t kActs[3] = {0, VkZ, VkX};
constexpr int kChoices = 15;
// No move between two choices can take this long: a cell is 4 ticks of walking and a fall
// through the whole board about 24. Reaching it means something unforeseen, and the search
// then no longer claims to have seen every state.
constexpr int kSegmentCap = 2000;
// How many stones beyond the fewest a search for fewer ticks may use.
constexpr int kExtraStones = 2;

enum class Segment { Choice, Clear, Miss, TooLong };

struct Node {
  uint64_t hash = 0, cost = 0, offset = 0;
  uint32_t parent = 0;
  int32_t ticks = 0;  // ticks of play before this choice
  int16_t stones = 0;
  uint16_t depth = 0;
  uint8_t choice = 0;  // the choice that led here
  bool goal = false;   // the stage is cleared; no state kept
};

uint64_t CostOf(SolvePrefer prefer, int ticks, int stones) {
  const auto t = static_cast<uint64_t>(ticks), n = static_cast<uint64_t>(stones);
  return prefer == SolvePrefer::Ticks ? (t << 16 | n) : (n << 40 | t);
}

// Runs ticks with no key held until the heroine is about to choose or play has ended.
Segment RunToChoice(Game& game, int& ticks) {
  GameState& s = game.state;
  for (int n = 0; n < kSegmentCap; ++n) {
    if (s.GameMode != ModePlay) return s.GameMode == ModeClear ? Segment::Clear : Segment::Miss;
    if (ReadsInputNext(s)) return Segment::Choice;
    HeroTick(game);
    ++ticks;
  }
  return Segment::TooLong;
}

// What one search may look at: at most `stones` stones, and only paths that clear by tick
// `ticks`. A search that leaves anything out proves nothing when it finds no answer.
struct Limits {
  SolvePrefer order = SolvePrefer::Stones;
  int stones = INT_MAX;
  int ticks = INT_MAX;
};

// A best-first search (cheapest path first, so the first clear taken off the queue is the
// cheapest) from the state the game is in.
class Search {
 public:
  Search(Game& game, const SolveOptions& options, Limits limits, Clock::time_point start)
      : game_(game), s_(game.state), options_(options), limits_(limits), start_(start) {}

  SolveResult Run();

 private:
  void Push(Node node);
  void Expand(uint32_t index);
  void Child(uint32_t parent, const PlaySnapshot& from, int choice);
  bool OutOfTime();
  SolveResult Solved(uint32_t goal);
  SolveResult Ended(SolveEnd end);

  Game& game_;
  GameState& s_;
  const SolveOptions& options_;
  Limits limits_;
  Clock::time_point start_, lastReport_ = Clock::now();
  StateTable table_;
  std::vector<uint8_t> arena_;
  std::vector<Node> nodes_;
  using Entry = std::pair<uint64_t, uint32_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open_;
  SolveProgress progress_;
  bool tooLong_ = false;
};

void Search::Push(Node node) {
  if (!node.goal) {
    node.offset = arena_.size();
    PackPlay(s_, arena_);
  }
  nodes_.push_back(node);
  open_.push({node.cost, static_cast<uint32_t>(nodes_.size() - 1)});
}

void Search::Child(uint32_t parent, const PlaySnapshot& from, int choice) {
  RestorePlay(s_, from);
  s_.KeyDir = kDirs[choice % 5];
  s_.KeyAct = kActs[choice / 5];
  HeroTick(game_);
  s_.KeyDir = s_.KeyAct = 0;
  int ticks = 1;
  const Segment end = RunToChoice(game_, ticks);
  if (end == Segment::Miss) return;
  if (end == Segment::TooLong) {
    tooLong_ = true;
    return;
  }
  const Node& p = nodes_[parent];
  if (s_.StoneCount > limits_.stones || p.ticks + ticks > limits_.ticks) return;
  Node node;
  node.parent = parent;
  node.ticks = p.ticks + ticks;
  node.stones = s_.StoneCount;
  node.depth = static_cast<uint16_t>(p.depth + 1);
  node.choice = static_cast<uint8_t>(choice);
  node.cost = CostOf(limits_.order, node.ticks, node.stones);
  node.goal = end == Segment::Clear;
  if (!node.goal) {
    node.hash = PlayHash(s_);
    if (!table_.Offer(node.hash, node.cost)) return;
  }
  Push(node);
}

void Search::Expand(uint32_t index) {
  UnpackPlay(arena_.data() + nodes_[index].offset, s_);
  const PlaySnapshot from = SavePlay(s_);
  for (int choice = 0; choice < kChoices; ++choice) Child(index, from, choice);
  ++progress_.expanded;
}

bool Search::OutOfTime() {
  const Clock::time_point now = Clock::now();
  progress_.seconds = std::chrono::duration<double>(now - start_).count();
  if (options_.progress && now - lastReport_ >= std::chrono::seconds(1)) {
    lastReport_ = now;
    options_.progress(progress_);
  }
  return progress_.seconds >= options_.maxSeconds;
}

SolveResult Search::Ended(SolveEnd end) {
  progress_.states = table_.Size();
  progress_.seconds = std::chrono::duration<double>(Clock::now() - start_).count();
  SolveResult result;
  result.end = end;
  result.last = progress_;
  return result;
}

SolveResult Search::Solved(uint32_t goal) {
  SolveResult result = Ended(SolveEnd::Solved);
  const Node& g = nodes_[goal];
  result.ticks = g.ticks;
  result.stones = g.stones;
  for (uint32_t at = goal; at != 0; at = nodes_[at].parent) {
    const Node& n = nodes_[at];
    const int choice = n.choice;
    result.inputs.push_back({nodes_[n.parent].ticks + 1, kDirs[choice % 5], kActs[choice / 5]});
  }
  std::reverse(result.inputs.begin(), result.inputs.end());
  return result;
}

SolveResult Search::Run() {
  int ticks = 0;
  const Segment first = RunToChoice(game_, ticks);
  if (first != Segment::Choice) {
    SolveResult result = Ended(first == Segment::Clear ? SolveEnd::Solved : SolveEnd::Unsolvable);
    result.ticks = ticks;
    return result;
  }
  Node root;
  root.ticks = ticks;
  root.hash = PlayHash(s_);
  root.cost = CostOf(limits_.order, ticks, 0);
  table_.Offer(root.hash, root.cost);
  Push(root);
  while (!open_.empty()) {
    const auto [cost, index] = open_.top();
    open_.pop();
    const Node& node = nodes_[index];
    if (node.goal) return Solved(index);
    if (cost > table_.Best(node.hash)) continue;  // a cheaper way here was found later
    progress_.depth = node.depth;
    progress_.ticks = node.ticks;
    progress_.states = table_.Size();
    if ((progress_.expanded & 63) == 0 && OutOfTime()) return Ended(SolveEnd::TimeBound);
    if (table_.Size() >= options_.maxStates) return Ended(SolveEnd::StatesBound);
    Expand(index);
  }
  if (tooLong_ || limits_.ticks != INT_MAX) return Ended(SolveEnd::Unsure);
  return Ended(limits_.stones != INT_MAX ? SolveEnd::TooFewStones : SolveEnd::Unsolvable);
}

}  // namespace

SolveResult SolveStage(Game& game, const SolveOptions& options) {
  GameState& s = game.state;
  if (!StartRoutePlay(game)) return {SolveEnd::Refused, {}, 0, 0, {}};
  const PlaySnapshot start = SavePlay(s);
  const Clock::time_point began = Clock::now();
  // Fewest stones first: every stone on a blank cell stays, so the boards with k stones
  // grow like the k-th power of the cells she can reach, and a search by ticks alone drowns
  // in them. Ordered by stones, the stoneless states (a small set) are all seen first.
  SolveResult best =
      Search(game, options, Limits{SolvePrefer::Stones, options.maxStones}, began).Run();
  if (options.prefer == SolvePrefer::Stones || best.end != SolveEnd::Solved) return best;
  // Then faster answers with a stone or two more than the fewest.
  for (int extra = 1; extra <= kExtraStones; ++extra) {
    RestorePlay(s, start);
    if (best.stones + extra > options.maxStones) break;
    const Limits limits{SolvePrefer::Ticks, best.stones + extra, best.ticks - 1};
    SolveResult faster = Search(game, options, limits, began).Run();
    if (faster.end == SolveEnd::Solved) {
      best.inputs = faster.inputs;
      best.ticks = faster.ticks;
      best.stones = faster.stones;
    }
    best.last.states += faster.last.states;
    best.last.expanded += faster.last.expanded;
    best.last.seconds = faster.last.seconds;
    if (faster.end == SolveEnd::TimeBound) break;
  }
  return best;
}

const char* SolveEndText(SolveEnd end) {
  switch (end) {
    case SolveEnd::Solved: return "solved";
    case SolveEnd::StatesBound: return "no solution found within the bounds: --max-states ran out";
    case SolveEnd::TimeBound: return "no solution found within the bounds: --max-seconds ran out";
    case SolveEnd::Unsolvable: return "proved unsolvable: every reachable state was tried";
    case SolveEnd::TooFewStones:
      return "proved unsolvable with at most --max-stones stones: every reachable state within "
             "them was tried";
    case SolveEnd::Unsure:
      return "no solution found within the bounds: a move ran past the tick cap, so the search is "
             "not complete";
    case SolveEnd::Refused: return "refused by stage setup";
  }
  return "";
}

}  // namespace gd

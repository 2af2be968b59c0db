#include "solver/search.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "play/hero.h"
#include "solver/quiet_platform.h"
#include "solver/reach.h"
#include "solver/solver_state.h"
#include "solver/solver_table.h"
#include "state/keys.h"
#include "state/tiles.h"

namespace gd {
namespace {

constexpr int16_t kDirs[5] = {0, VkLeft, VkUp, VkRight, VkDown};
constexpr int16_t kActs[3] = {0, VkZ, VkX};
constexpr int kChoices = 15;
// No move between two choices can take this long: a cell is 4 ticks of walking and a fall
// through the whole board about 24. Reaching it means something unforeseen, and the search
// then no longer claims to have seen every state.
constexpr int kSegmentCap = 2000;
// States expanded as one piece of work at most. Children are gathered piece by piece in order,
// which is the order of the states they come from whatever the size of the pieces, so a bucket
// is cut finer when it is small (so that every thread has some of it) without changing the
// answer.
constexpr size_t kChunk = 8;
// Pieces a thread should get of a bucket, at least, before they may grow to kChunk states.
constexpr size_t kPiecesEach = 4;
// A bucket this small is expanded on the calling thread alone: waking the others would cost
// more than they save.
constexpr size_t kAlone = 16;
constexpr uint32_t kNoParent = UINT32_MAX;

RouteInput ChoiceInput(int choice) { return {kDirs[choice % 5], kActs[choice / 5]}; }

// The choices that may do something other than an earlier one (a bit each), as the heroine's
// rules read the board where she stands: a walk or climb into a cell she cannot enter leaves
// her standing with no other change than her facing, and Z or X toward a cell that takes no
// stone only turns her (stopping a walk to that side), which a choice without it also does.
uint16_t ChoicesWorthTrying(const GameState& s) {
  const int col = s.Hero.X / 32, row = s.Hero.Y / 32;
  const BoardGrid& b = s.Board;
  bool dirs[5] = {true, IsPassable(b.At(row, col - 1)),
                  b.At(row, col) == Ladder && IsPassable(b.At(row - 1, col)),
                  IsPassable(b.At(row, col + 1)), IsPassable(b.At(row + 1, col))};
  auto takesStone = [&b, row](int c) { return b.At(row, c) == Blank || b.At(row, c) == CircleS; };
  const bool acts[3] = {true, takesStone(col - 1), takesStone(col + 1)};
  uint16_t worth = 0;
  for (int choice = 0; choice < kChoices; ++choice) {
    if (dirs[choice % 5] && acts[choice / 5]) worth = static_cast<uint16_t>(worth | 1u << choice);
  }
  return worth;
}

enum class Segment { Choice, Clear, Miss, TooLong };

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

// A state waiting to be expanded, or a clear (goal) waiting to be taken.
struct Entry {
  uint64_t fingerprint = 0;
  uint32_t jewels = 0;
  uint32_t parent = kNoParent;  // the record of the state it was reached from
  uint32_t offset = 0;          // of its packed state in the bucket's bytes
  uint16_t size = 0;
  uint16_t depth = 0;
  uint8_t choice = 0;  // the choice that led here
  bool goal = false;
};

struct Bucket {
  std::vector<Entry> entries;
  std::vector<uint8_t> bytes;
  size_t Bytes() const { return entries.capacity() * sizeof(Entry) + bytes.capacity(); }
};

struct Child {
  uint64_t cost = 0;
  Entry entry;
};

struct ChunkOut {
  std::vector<Child> children;
  std::vector<uint8_t> bytes;
  uint64_t expanded = 0;
  bool tooLong = false;
  size_t Bytes() const { return children.capacity() * sizeof(Child) + bytes.capacity(); }
};

struct Worker {
  QuietPlatform platform;
  Game game{platform};
  PlaySnapshot from;
  ReachMap::StoneBoundCache stoneBound;
};

}  // namespace

// The threads, their games, and one search at a time.
class SearchCrew {
 public:
  SearchCrew(const Game& start, int threads, const std::atomic<bool>* stop,
             std::function<void(const SolveProgress&)> progress, SearchClock::time_point began)
      : start_(SavePlay(start.state)),
        codec_(start.state),
        reach_(start.state),
        stop_(stop),
        progress_(std::move(progress)),
        began_(began) {
    const int n = std::max(1, threads);
    for (int i = 0; i < n; ++i) {
      auto w = std::make_unique<Worker>();
      w->game.state = start.state;
      w->game.drawing = false;
      workers_.push_back(std::move(w));
    }
    for (int i = 1; i < n; ++i) threads_.emplace_back([this, i] { Loop(i); });
  }

  ~SearchCrew() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
  }

  SearchOutcome Run(const SearchPlan& plan);
  Game& First() { return workers_[0]->game; }
  void Reset(Game& g) const { RestorePlay(g.state, start_); }

 private:
  void Loop(int index);
  // Runs work(worker) on every thread (the caller is worker 0) and waits for all.
  void Together(const std::function<void(int)>& work);
  void Expand(int worker, const Bucket& bucket, const Entry& entry, uint32_t record, int ticks,
              ChunkOut& out);
  uint64_t Fingerprint(const GameState& s) const;
  uint64_t CostOf(int stones, int jewels, int ticks) const;
  struct Cost {
    int stones, jewels, ticks;
  };
  Cost CostParts(uint64_t cost) const;
  Route PathTo(const Entry& goal) const;
  bool Abandon();
  void Report(int stones, int jewels, int ticks);

  PlaySnapshot start_;
  PlayCodec codec_;
  ReachMap reach_;
  const std::atomic<bool>* stop_;
  std::function<void(const SolveProgress&)> progress_;
  SearchClock::time_point began_, runBegan_, lastReport_ = SearchClock::now();
  std::vector<std::unique_ptr<Worker>> workers_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(int)>* job_ = nullptr;  // valid while Together waits for it
  std::atomic<uint64_t> generation_{0};
  std::atomic<int> running_{0};
  bool quit_ = false;

  // The search under way.
  const SearchPlan* plan_ = nullptr;
  StateTable closed_;
  std::vector<uint32_t> parents_;
  std::vector<uint8_t> choices_;
  int stonesCap_ = INT_MAX;  // the stones of the first answer seen, in a search by stones
  std::atomic<bool> abandon_{false};
  std::atomic<SolveEnd> abandonedFor_{SolveEnd::TimeBound};  // set by any thread
  SolveProgress shown_;
};

namespace {

// Buckets follow each other within microseconds, and a thread that went to sleep may wait for
// a busy machine longer than a small bucket takes: a thread looks for the next piece of work
// (or for the others to finish) for a few tens of microseconds before it sleeps.
constexpr int kSpins = 512;

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

}  // namespace

void SearchCrew::Loop(int index) {
  uint64_t seen = 0;
  for (;;) {
    for (int spin = 0; spin < kSpins && generation_.load(std::memory_order_acquire) == seen;
         ++spin) {
      Pause();
    }
    const std::function<void(int)>* work = nullptr;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return quit_ || generation_.load() != seen; });
      if (quit_) return;
      seen = generation_.load();
      work = job_;
    }
    (*work)(index);
    if (running_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      std::lock_guard lock(mutex_);
      done_.notify_one();
    }
  }
}

void SearchCrew::Together(const std::function<void(int)>& work) {
  const int helpers = static_cast<int>(workers_.size()) - 1;
  if (helpers > 0) {
    {
      std::lock_guard lock(mutex_);
      job_ = &work;
      running_.store(helpers);
      generation_.fetch_add(1, std::memory_order_acq_rel);
    }
    wake_.notify_all();
  }
  work(0);
  if (helpers > 0) {
    for (int spin = 0; spin < kSpins && running_.load(std::memory_order_acquire) != 0; ++spin) {
      Pause();
    }
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return running_.load() == 0; });
  }
}

uint64_t SearchCrew::CostOf(int stones, int jewels, int ticks) const {
  const auto t = static_cast<uint64_t>(ticks), n = static_cast<uint64_t>(stones),
             j = static_cast<uint64_t>(jewels);
  switch (plan_->order) {
    case SearchOrder::Ticks: return t << 32 | n << 16 | j;
    case SearchOrder::Weighed: {
      const uint64_t f = t + j * static_cast<uint64_t>(plan_->jewelPrice) +
                         n * static_cast<uint64_t>(plan_->stonePrice);
      return f << 36 | j << 28 | n << 20 | (t & 0xfffff);
    }
    default: return n << 48 | j << 32 | t;
  }
}

SearchCrew::Cost SearchCrew::CostParts(uint64_t cost) const {
  const int high = static_cast<int>(cost >> 48), middle = static_cast<int>((cost >> 32) & 0xffff),
            low = static_cast<int>(cost & 0xffffffffu);
  switch (plan_->order) {
    case SearchOrder::Ticks:
      return {static_cast<int>((cost >> 16) & 0xffff), static_cast<int>(cost & 0xffff),
              static_cast<int>(cost >> 32)};
    case SearchOrder::Weighed:
      return {static_cast<int>((cost >> 20) & 0xff), static_cast<int>((cost >> 28) & 0xff),
              static_cast<int>(cost & 0xfffff)};
    default: return {high, middle, low};
  }
}

uint64_t SearchCrew::Fingerprint(const GameState& s) const {
  const uint32_t monsters = plan_->skipHarmlessMonsters ? reach_.MonstersThatMatter(s) : ~0u;
  uint64_t fp = codec_.Fingerprint(s, plan_->coarse, monsters);
  if (plan_->stonesInState) fp ^= MixBits(static_cast<uint64_t>(s.StoneCount) + 0x51ed);
  return fp;
}

bool SearchCrew::Abandon() {
  if (abandon_.load(std::memory_order_relaxed)) return true;
  if (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) {
    abandonedFor_ = SolveEnd::Stopped;
    abandon_ = true;
  } else if (SearchClock::now() >= plan_->deadline) {
    abandonedFor_ = SolveEnd::TimeBound;
    abandon_ = true;
  }
  return abandon_;
}

void SearchCrew::Report(int stones, int jewels, int ticks) {
  const SearchClock::time_point now = SearchClock::now();
  if (!progress_ || now - lastReport_ < std::chrono::seconds(1)) return;
  lastReport_ = now;
  SolveProgress p = shown_;
  p.states = closed_.Size();
  p.stones = stones;
  p.jewels = jewels;
  p.ticks = ticks;
  p.seconds = std::chrono::duration<double>(now - began_).count();
  const double running = std::chrono::duration<double>(now - runBegan_).count();
  p.statesPerSecond = running > 0 ? static_cast<double>(p.states) / running : 0;
  p.exact = !plan_->coarse;
  progress_(p);
}

// Every distinct choice from one state, each run to the next choice. Choices that do the same
// in their first tick (a walk into a wall, a stone where none can be made) are one choice.
void SearchCrew::Expand(int worker, const Bucket& bucket, const Entry& entry, uint32_t record,
                        int ticks, ChunkOut& out) {
  Worker& w = *workers_[static_cast<size_t>(worker)];
  GameState& s = w.game.state;
  codec_.Unpack(bucket.bytes.data() + entry.offset, s);
  SavePlay(s, w.from);
  const int16_t stonesBefore = s.StoneCount;
  const SearchPlan& plan = *plan_;
  uint64_t seen[kChoices];
  int seenCount = 0;
  uint16_t worth = ChoicesWorthTrying(s);
  // With the stones used up, a Z or X either makes a stone, which is one too many, or does what
  // the same direction without it does. (At the counter's cap of 999 a stone costs nothing.)
  if (stonesCap_ < 999 && s.StoneCount >= stonesCap_) worth &= (1u << 5) - 1;
  bool fresh = true;  // s is still the state the choices start from
  for (int choice = 0; choice < kChoices; ++choice) {
    if ((worth & (1u << choice)) == 0) continue;
    if (!fresh) RestorePlay(s, w.from);
    fresh = false;
    const RouteInput input = ChoiceInput(choice);
    s.KeyDir = input.dir;
    s.KeyAct = input.act;
    HeroTick(w.game);
    s.KeyDir = s.KeyAct = 0;
    // What a choice does shows in its first tick: her step, and whether and where a stone
    // was made. Near the counter's cap of 999 the count no longer shows a stone.
    const uint64_t effect =
        stonesBefore >= 998
            ? codec_.Fingerprint(s) ^ static_cast<uint64_t>(s.StoneCount)
            : static_cast<uint64_t>((s.HeroDX + 8) | (s.HeroDY + 8) << 8 |
                                    (s.StoneCount - stonesBefore) << 16 |
                                    (s.StoneCount != stonesBefore ? s.Hero.Facing + 1 : 0) << 20);
    if (std::find(seen, seen + seenCount, effect) != seen + seenCount) continue;
    seen[seenCount++] = effect;
    int length = 1;
    const Segment end = RunToChoice(w.game, length);
    if (end == Segment::Miss) continue;
    if (end == Segment::TooLong) {
      out.tooLong = true;
      continue;
    }
    if (s.StoneCount > stonesCap_ || ticks + length > plan.maxTicks) continue;
    Child child;
    child.cost = CostOf(s.StoneCount, end == Segment::Clear ? 0 : s.JewelsLeft, ticks + length);
    child.entry.parent = record;
    child.entry.choice = static_cast<uint8_t>(choice);
    child.entry.depth = static_cast<uint16_t>(std::min(entry.depth + 1, 65535));
    if (end == Segment::Clear) {
      child.entry.goal = true;
    } else {
      // The stone bound first: once the stones are bounded it drops most of what is dropped.
      if (stonesCap_ != INT_MAX &&
          !reach_.CanClearWithStones(s, stonesCap_ - s.StoneCount, &w.stoneBound)) {
        continue;
      }
      if (!reach_.CanStillClear(s)) continue;
      child.entry.fingerprint = Fingerprint(s);
      closed_.Prefetch(child.entry.fingerprint);
      child.entry.jewels = codec_.Jewels(s);
      if (closed_.Covers(child.entry.fingerprint, child.entry.jewels)) continue;
      child.entry.offset = static_cast<uint32_t>(out.bytes.size());
      codec_.Pack(s, out.bytes);
      child.entry.size = static_cast<uint16_t>(out.bytes.size() - child.entry.offset);
    }
    out.children.push_back(child);
  }
  ++out.expanded;
}

Route SearchCrew::PathTo(const Entry& goal) const {
  Route route;
  route.push_back(ChoiceInput(goal.choice));
  for (uint32_t at = goal.parent; at != kNoParent && parents_[at] != kNoParent; at = parents_[at]) {
    route.push_back(ChoiceInput(choices_[at]));
  }
  std::reverse(route.begin(), route.end());
  return route;
}

SearchOutcome SearchCrew::Run(const SearchPlan& plan) {
  plan_ = &plan;
  runBegan_ = SearchClock::now();
  closed_ = StateTable();
  parents_.clear();
  choices_.clear();
  abandon_ = false;
  shown_ = {};
  stonesCap_ = plan.maxStones;
  SearchOutcome outcome;
  Game& first = First();
  Reset(first);
  int rootTicks = 0;
  const Segment rootEnd = RunToChoice(first, rootTicks);
  if (rootEnd != Segment::Choice) {
    outcome.end = rootEnd == Segment::Clear ? SolveEnd::Solved : SolveEnd::Unsolvable;
    outcome.ticks = rootTicks;
    return outcome;
  }
  std::map<uint64_t, Bucket> open;
  size_t openBytes = 0;
  {
    Bucket root;
    Entry e;
    e.fingerprint = Fingerprint(first.state);
    e.jewels = codec_.Jewels(first.state);
    codec_.Pack(first.state, root.bytes);
    e.size = static_cast<uint16_t>(root.bytes.size());
    root.entries.push_back(e);
    open.emplace(CostOf(0, first.state.JewelsLeft, rootTicks), std::move(root));
  }
  bool tooLong = false;
  std::vector<ChunkOut> outs;
  while (!open.empty()) {
    auto node = open.extract(open.begin());
    const Bucket bucket = std::move(node.mapped());
    openBytes -= std::min(openBytes, bucket.Bytes());
    const uint64_t cost = node.key();
    const bool byStones = plan.order == SearchOrder::Stones;
    const auto [stones, jewels, ticks] = CostParts(cost);
    if (stones > stonesCap_) {
      if (byStones) break;
      continue;
    }
    if (byStones && !plan.coarse) outcome.stonesExhausted = stones;
    for (const Entry& e : bucket.entries) {
      if (!e.goal) continue;
      if (Abandon()) break;
      Route route = PathTo(e);
      if (plan.accept && !plan.accept(route, ticks, stones)) {
        // Looking on for another answer, but none with more stones than this one.
        if (byStones) stonesCap_ = std::min(stonesCap_, stones);
        continue;
      }
      outcome.end = SolveEnd::Solved;
      outcome.route = std::move(route);
      outcome.ticks = ticks;
      outcome.stones = stones;
      outcome.states = closed_.Size();
      return outcome;
    }
    if (abandon_) {
      outcome.end = abandonedFor_.load();
      break;
    }
    // Check off the states already expanded, in bucket order, before any memory grows.
    std::vector<std::pair<uint32_t, uint32_t>> work;  // entry, its record
    const size_t records = parents_.size() + bucket.entries.size();
    const size_t projected = closed_.BytesHolding(closed_.Size() + bucket.entries.size()) +
                             records * 5 + openBytes + bucket.Bytes();
    if (projected > plan.maxBytes) {
      outcome.end = SolveEnd::MemoryBound;
      break;
    }
    outcome.peakBytes = std::max(outcome.peakBytes, projected);
    shown_.bytes = projected;
    constexpr uint32_t kAhead = 8;  // entries between a slot's prefetch and its probe
    const auto entries = static_cast<uint32_t>(bucket.entries.size());
    for (uint32_t i = 0; i < std::min(kAhead, entries); ++i) {
      closed_.Prefetch(bucket.entries[i].fingerprint);
    }
    for (uint32_t i = 0; i < entries; ++i) {
      if (i + kAhead < entries) closed_.Prefetch(bucket.entries[i + kAhead].fingerprint);
      const Entry& e = bucket.entries[i];
      if (e.goal || !closed_.Insert(e.fingerprint, e.jewels)) continue;
      work.emplace_back(i, static_cast<uint32_t>(parents_.size()));
      parents_.push_back(e.parent);
      choices_.push_back(e.choice);
    }
    if (closed_.Size() > plan.maxStates) {
      outcome.end = SolveEnd::StatesBound;
      break;
    }
    const size_t chunk =
        std::clamp<size_t>(work.size() / (kPiecesEach * workers_.size()), 1, kChunk);
    const size_t chunks = (work.size() + chunk - 1) / chunk;
    outs.resize(std::max(outs.size(), chunks));
    std::atomic<size_t> nextChunk{0};
    auto job = [&](int worker) {
      for (;;) {
        if (Abandon()) return;
        const size_t c = nextChunk.fetch_add(1);
        if (c >= chunks) return;
        const size_t end = std::min(work.size(), (c + 1) * chunk);
        for (size_t k = c * chunk; k < end; ++k) {
          Expand(worker, bucket, bucket.entries[work[k].first], work[k].second, ticks, outs[c]);
        }
        if (worker == 0) Report(stones, jewels, ticks);
      }
    };
    if (work.size() < kAlone) {
      job(0);
    } else {
      Together(job);
    }
    if (abandon_) {
      outcome.end = abandonedFor_.load();
      break;
    }
    Bucket* into = nullptr;  // children of one bucket mostly go to a few buckets
    uint64_t intoCost = 0;
    for (size_t c = 0; c < chunks; ++c) {
      ChunkOut& out = outs[c];
      tooLong = tooLong || out.tooLong;
      outcome.expanded += out.expanded;
      for (Child& child : out.children) {
        if (into == nullptr || intoCost != child.cost) {
          into = &open[child.cost];
          intoCost = child.cost;
        }
        openBytes -= std::min(openBytes, into->Bytes());
        if (!child.entry.goal) {
          const uint32_t offset = static_cast<uint32_t>(into->bytes.size());
          into->bytes.insert(into->bytes.end(), out.bytes.begin() + child.entry.offset,
                             out.bytes.begin() + child.entry.offset + child.entry.size);
          child.entry.offset = offset;
        }
        into->entries.push_back(child.entry);
        openBytes += into->Bytes();
      }
      out.children.clear();  // kept for the next bucket's pieces
      out.bytes.clear();
      out.expanded = 0;
      out.tooLong = false;
    }
    shown_.expanded = outcome.expanded;
  }
  outcome.states = closed_.Size();
  if (open.empty() && outcome.end == SolveEnd::Unsolvable) {
    outcome.stonesExhausted = plan.coarse                 ? 0
                              : plan.maxStones == INT_MAX ? INT_MAX
                                                          : plan.maxStones + 1;
    if (tooLong || plan.maxTicks != INT_MAX || plan.coarse) {
      outcome.end = SolveEnd::Unsure;
    } else if (plan.maxStones != INT_MAX) {
      outcome.end = SolveEnd::TooFewStones;
    }
  }
  return outcome;
}

Searcher::Searcher(const Game& start, int threads, const std::atomic<bool>* stop,
                   std::function<void(const SolveProgress&)> progress,
                   SearchClock::time_point began)
    : crew_(std::make_unique<SearchCrew>(start, threads, stop, std::move(progress), began)) {}

Searcher::~Searcher() = default;

SearchOutcome Searcher::Run(const SearchPlan& plan) { return crew_->Run(plan); }
Game& Searcher::First() { return crew_->First(); }
void Searcher::Reset(Game& g) const { crew_->Reset(g); }

}  // namespace gd

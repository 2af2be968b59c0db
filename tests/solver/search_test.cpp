#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "play/stage_text.h"
#include "sim/sim_run.h"
#include "solver/search.h"
#include "solver/solver_table.h"
#include "support/stage_fixture.h"

namespace gd {
namespace {

// A game with stage n of the shipped data1.dat (or a stage file), readied as a search starts.
struct SearchGame {
  explicit SearchGame(int stage) {
    platform.realText = false;
    PrepareSimGame(game, {});
    EXPECT_FALSE(LoadData1(game.state, std::string(GD_SOURCE_DIR) + "/Dat/data1.dat"));
    game.state.StageNo = static_cast<int16_t>(stage);
    StageTextToDef(game);
    game.state.StageNo = 0;
    EXPECT_TRUE(StartRoutePlay(game));
  }
  HeadlessPlatform platform;
  Game game{platform};
};

// Leaving out the monsters that can no longer make a difference merges states whose plays to
// a clear are the same, so the fewest stones, and the proofs that fewer do not do, stay as
// they are. In main stages 13 and 80 monsters walk into pits.
TEST(SearchMerging, HarmlessMonstersChangeNoAnswer) {
  struct Case {
    int stage;
    int maxStones;
  };
  const Case cases[] = {{23, 0}, {23, 99}, {90, 2}};
  uint64_t mergedAway = 0;
  for (const Case& c : cases) {
    SearchOutcome outcomes[2];
    for (int skip = 0; skip < 2; ++skip) {
      SearchGame g(c.stage);
      Searcher searcher(g.game, 2, nullptr, {}, SearchClock::now());
      SearchPlan plan;
      plan.maxStones = c.maxStones;
      plan.skipHarmlessMonsters = skip == 1;
      plan.maxStates = 3'000'000;
      outcomes[skip] = searcher.Run(plan);
    }
    const SearchOutcome &all = outcomes[0], &merged = outcomes[1];
    EXPECT_NE(all.end, SolveEnd::StatesBound) << c.stage;
    EXPECT_EQ(merged.end, all.end) << c.stage;
    EXPECT_EQ(merged.stones, all.stones) << c.stage;
    EXPECT_EQ(merged.stonesExhausted, all.stonesExhausted) << c.stage;
    EXPECT_LE(merged.states, all.states) << c.stage;
    mergedAway += all.states - merged.states;
  }
}

// The table of expanded states against a plain list of what went in, through several times its
// first size: a state is covered exactly when one with its fingerprint and no more jewels left
// went in (a wrong "covered" drops a state a route may need). Fingerprints are drawn from a
// few hundred, half of them alike in their low bits, so probe runs are long and wrap round.
TEST(SearchTable, CoversExactlyWhatAStateWithNoMoreJewelsLeftCovers) {
  StateTable table(16);
  std::multimap<uint64_t, uint32_t> added;
  auto covered = [&added](uint64_t fp, uint32_t jewels) {
    auto [from, to] = added.equal_range(fp);
    for (auto it = from; it != to; ++it) {
      if ((it->second & ~jewels) == 0) return true;
    }
    return false;
  };
  std::mt19937_64 random(18);
  for (int i = 0; i < 20'000; ++i) {
    // From 2 up: the table keeps fingerprint 0 as 1, and so takes the two for one state.
    const uint64_t fp = (random() % 400 + 2) << (i % 2 == 0 ? 0 : 40);
    const auto jewels = static_cast<uint32_t>(random() & 0x1f);
    const bool was = covered(fp, jewels);
    ASSERT_EQ(table.Covers(fp, jewels), was) << i;
    ASSERT_EQ(table.Insert(fp, jewels), !was) << i;
    if (!was) added.emplace(fp, jewels);
    ASSERT_TRUE(table.Covers(fp, jewels)) << i;
  }
  EXPECT_EQ(table.Size(), added.size());
  EXPECT_GT(table.Bytes(), 16 * table.Size());  // it grew, and stays at most 70 % full
}

}  // namespace
}  // namespace gd

/*
 * Builds 150 random stages, plays each with random key events through RunSim, and checks that the
 * heroine and the monsters end inside the grid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "play/stage_text.h"
#include "sim/sim_run.h"
#include "support/stage_fixture.h"

namespace gd {
namespace {

// Random stages (border or not, any tiles) with random keys: every run ends or times out with
// the actors inside the grid, and the sanitizer builds see every path of the engine.
TEST(RandomPlay, StagesWithoutBordersAndRandomKeysStayInsideTheGrid) {
  // The seed is fixed, so every run of the test plays the same stages and a failure can be
  // repeated.
  uint32_t seed = 2024;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short cycles, so they are shifted out before
    // the remainder is taken. The result lies in 0 to n - 1, and n must not be 0.
    return (seed >> 8) % n;
  };
  // Blank and H stand in the string several times, which makes them likelier than the other tiles.
  const std::string tiles = " =-+/*^HIKLJMB      HHH";
  // Windows virtual key codes: Backspace, Enter, the four arrows, X, Z and F3.
  const int16_t keys[] = {8, 13, 37, 38, 39, 40, 88, 90, 114};
  int played = 0;
  for (int round = 0; round < 150; ++round) {
    std::vector<std::string> rows(12);
    for (auto& row : rows) {
      for (int c = 0; c < 15; ++c) row.push_back(tiles[next(static_cast<uint32_t>(tiles.size()))]);
    }
    rows[next(12)][next(15)] = 'P';
    const std::string monsters = "EFGNO";
    for (uint32_t m = next(6); m > 0; --m) rows[next(12)][next(15)] = monsters[next(5)];
    const int16_t speeds[] = {2, 4, 1};
    const int16_t lives[] = {100, 200, 1, 41};
    // 3 and 4 share no factor, so twelve rounds go through every pairing of speed and life.
    test::StageGame g(rows, speeds[round % 3], lives[round % 4]);
    std::vector<SimKeyEvent> events;
    for (int i = 0; i < 60; ++i) {
      events.push_back({1 + static_cast<int>(next(400)), next(2) == 0, keys[next(9)]});
    }
    // A stable sort keeps events of the same tick in the order they were drawn.
    std::stable_sort(events.begin(), events.end(),
                     [](const SimKeyEvent& a, const SimKeyEvent& b) { return a.tick < b.tick; });
    SimOptions options;
    options.maxTicks = 500;
    std::ostringstream trace;
    const SimOutcome outcome = RunSim(g.game, g.platform.sounds, options, events, trace);
    if (outcome.end == SimEnd::Refused) continue;
    ++played;
    const GameState& s = g.S();
    EXPECT_TRUE(BoardGrid::Inside(s.Hero.Y / 32, s.Hero.X / 32));
    for (int i = 0; i <= s.MonsterLast; ++i) {
      const MonsterRec& m = s.Monsters[static_cast<size_t>(i)];
      EXPECT_TRUE(BoardGrid::Inside(m.Y / 32, m.X / 32));
    }
  }
  // Refused stages are skipped, so without this the test could pass having checked next to
  // nothing.
  EXPECT_GT(played, 20);
}

}  // namespace
}  // namespace gd

// Random stages (with and without their border) and random keys, tick after tick: the engine
// never leaves its grids nor crashes, under the sanitizers in CI. SOAK_SECONDS sets how long
// (`make soak` runs it for minutes; ctest for a moment).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>

#include "play/stage_text.h"
#include "shell/core.h"
#include "sim/sim_run.h"
#include "state/keys.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

StageRows RandomStage(std::mt19937& random, bool border) {
  // Mostly open cells so that actors move about, with every tile represented.
  static constexpr std::string_view kCells = "      =-+/*^HHHIKLJMMB   ";
  StageRows rows;
  for (int r = 0; r < 12; ++r) {
    std::string line(15, ' ');
    for (int c = 0; c < 15; ++c) {
      line[static_cast<size_t>(c)] = kCells[random() % kCells.size()];
      if (border && (c == 0 || c == 14 || r == 11)) line[static_cast<size_t>(c)] = 'B';
    }
    rows[static_cast<size_t>(r)] = line;
  }
  for (int m = static_cast<int>(random() % 6); m > 0; --m)
    rows[random() % 11][1 + random() % 13] = "EFGNO"[random() % 5];
  rows[random() % 11][1 + random() % 13] = "PQRS"[random() % 4];
  return rows;
}

double SoakSeconds() {
  const char* value = std::getenv("SOAK_SECONDS");
  return value ? std::atof(value) : 2.0;
}

TEST(EngineSoak, RandomStagesAndKeysStayInsideTheGrids) {
  test::TempProgramFolder folder;
  HeadlessPlatform platform;
  platform.realText = false;
  std::mt19937 random(2026);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(SoakSeconds());
  int64_t ticks = 0, stages = 0, played = 0;
  static constexpr int16_t kKeys[] = {VkLeft, VkUp,   VkRight, VkDown, VkZ,
                                      VkX,    VkBack, VkF3,    VkEnter};
  while (std::chrono::steady_clock::now() < end) {
    Game game(platform);
    game.drawing = (stages % 8) == 0;  // now and then with drawing, for the drawing paths
    game.state.DataPath = folder.Path() + "Dat/";
    SimOptions options;
    options.enemySpeed = random() % 2 ? 4 : 2;
    options.blockLife = random() % 2 ? 100 : 200;
    options.maxTicks = 2000;
    PrepareSimGame(game, options);
    if (game.drawing) {
      game.Pict = Surface(480, 384);
    }
    SetStageZeroRows(game.state, RandomStage(random, random() % 3 != 0));
    StageTextToDef(game);
    std::vector<SimKeyEvent> events;
    for (int tick = 1; tick < options.maxTicks; tick += 1 + static_cast<int>(random() % 12)) {
      const int16_t key = kKeys[random() % (std::size(kKeys) - (random() % 50 ? 1 : 0))];
      events.push_back({tick, true, key});
      events.push_back({tick + 1 + static_cast<int>(random() % 20), false, key});
    }
    std::sort(events.begin(), events.end(), [](auto& x, auto& y) { return x.tick < y.tick; });
    std::ostringstream trace;
    const SimOutcome outcome = RunSim(game, platform.sounds, options, events, trace);
    platform.sounds.clear();
    platform.messages.clear();
    ticks += outcome.tick;
    ++stages;
    played += outcome.end != SimEnd::Refused;
    const GameState& s = game.state;
    ASSERT_TRUE(s.Hero.X > -64 && s.Hero.X < 544 && s.Hero.Y > -64 && s.Hero.Y < 448)
        << "the heroine left the board at " << s.Hero.X << "," << s.Hero.Y;
  }
  std::cout << "soak: " << stages << " stages, " << played << " played, " << ticks << " ticks\n";
  EXPECT_GT(played, stages / 4);  // most random stages are playable, so the engine really ran
}

}  // namespace
}  // namespace gd

// Any bytes as a stage file: read, parsed, set up and played for a while.
#include <algorithm>
#include <sstream>

#include "fuzz_support.h"
#include "platform/files.h"
#include "play/setup.h"
#include "play/stage_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& h = gd::fuzz::TheHarness();
  gd::Game& game = h.Fresh(size > 0 && data[0] & 1 ? 2 : 4, size > 0 && data[0] & 2 ? 200 : 100);
  const std::string path = h.Write("stage.gls", data, size);
  const auto rows = gd::ReadStageFile(path);
  if (!rows) return 0;
  gd::SetStageZeroRows(game.state, *rows);
  gd::StageTextToDef(game);
  // Keys drawn from the tail of the input, two ticks apart.
  std::vector<gd::SimKeyEvent> events;
  const int16_t keys[] = {37, 38, 39, 40, 88, 90, 8, 114};
  for (size_t i = 180; i < size && events.size() < 200; ++i) {
    const int16_t key = keys[data[i] % 8];
    const int tick = static_cast<int>(1 + 2 * (i - 180));
    events.push_back({tick, true, key});
    events.push_back({tick + 1 + (data[i] >> 6), false, key});
  }
  std::sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.tick < b.tick; });
  gd::SimOptions options;
  options.maxTicks = 600;
  std::ostringstream trace;
  gd::RunSim(game, h.platform.sounds, options, events, trace);
  return 0;
}

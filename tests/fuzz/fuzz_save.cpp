// Any bytes as the save file: loaded (both forms), then saved again and reloaded unchanged.
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/files.h"
#include "store/save.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& h = gd::fuzz::TheHarness();
  gd::Game& game = h.Fresh();
  h.Write(gd::kSaveFileName, data, size);
  gd::LoadProgress(game);
  const gd::GameState loaded = game.state;
  if (!gd::SaveProgress(game)) std::abort();
  gd::LoadProgress(game);
  // What was loaded survives a save and a load exactly.
  if (game.state.ClearState != loaded.ClearState ||
      game.state.ClearedCount != loaded.ClearedCount || game.state.Floor != loaded.Floor ||
      game.state.ScreenScale != loaded.ScreenScale)
    std::abort();
  return 0;
}

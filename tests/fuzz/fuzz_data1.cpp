// Any bytes as data1.dat: loaded, and every stage in it set up as the hall would.
#include "fuzz_support.h"
#include "gfx/sprites.h"
#include "play/setup.h"
#include "play/stage_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& h = gd::fuzz::TheHarness();
  gd::Game& game = h.Fresh();
  const std::string path = h.Write("data1.dat", data, size);
  if (gd::LoadData1(game.state, path)) return 0;
  game.state.TitleChoice = 0;
  for (int16_t stage = 0; stage < gd::kStageCount; ++stage) {
    game.state.StageNo = stage;
    gd::StageTextToDef(game);
    gd::SetupStage(game, 0);
  }
  return 0;
}

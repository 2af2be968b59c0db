// Any bytes as DemoData.dat, played back on a stage with monsters and small circles: the
// playback always ends (by the recorded inputs, a catch, a clear or the closing Enter run).
#include <cstdlib>
#include <sstream>

#include "fuzz_support.h"
#include "play/stage_text.h"
#include "store/demo.h"

namespace {
const gd::StageRows kStage = {
    "B             B", "B  +    =   + B", "BBBBHBBBBBBHBBB", "B   H  E   H  B",
    "B   H MMM  H  B", "BBBBBBB BBBBBBB", "B   +   N    +B", "B  BBBBKBBBB  B",
    "B      H      B", "B   E  H  ==  B", "B P /  H   +  B", "BBBBBBBBBBBBBBB",
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& h = gd::fuzz::TheHarness();
  gd::Game& game = h.Fresh();
  h.Write("DemoData.dat", data, size);
  gd::SetStageZeroRows(game.state, kStage);
  gd::StageTextToDef(game);
  gd::SimOptions options;
  options.start = gd::SimStart::Playback;
  options.maxTicks = 200000;
  std::ostringstream trace;
  const gd::SimOutcome outcome = gd::RunSim(game, h.platform.sounds, options, {}, trace);
  // 256 bytes a record at most 16 inputs each: a playback that outlives its file is a fault.
  if (outcome.end == gd::SimEnd::Timeout) std::abort();
  return 0;
}

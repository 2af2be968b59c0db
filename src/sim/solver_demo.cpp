/*
 * Converts solver inputs to key events and feeds them to RunSim in record mode; playback runs with
 * no key events, and StopDemo follows each run.
 */
#include "sim/solver_demo.h"

#include <ostream>

#include "store/demo.h"

namespace gd {

std::vector<SimKeyEvent> SolutionKeys(const std::vector<SolveInput>& inputs) {
  std::vector<SimKeyEvent> events;
  int16_t dir = 0, act = 0;
  // Releases the old key before pressing the new one within a tick: going from 37 to 39 at tick 8
  // gives 37 up, then 39 down. An unchanged key gives no event, so it stays held.
  auto change = [&events](int tick, int16_t& held, int16_t want) {
    if (held == want) return;
    if (held != 0) events.push_back({tick, false, held});
    if (want != 0) events.push_back({tick, true, want});
    held = want;
  };
  for (const SolveInput& in : inputs) {
    change(in.tick, dir, in.dir);
    change(in.tick, act, in.act);
  }
  return events;
}

SimOutcome RecordSolution(Game& game, const std::vector<std::string>& soundLog, SimOptions options,
                          const SolveResult& solved) {
  options.start = SimStart::Record;
  options.maxTicks = solved.ticks + 1;
  // With no stream buffer behind it, this stream drops whatever RunSim writes.
  std::ostream discard(nullptr);
  const SimOutcome outcome = RunSim(game, soundLog, options, SolutionKeys(solved.inputs), discard);
  StopDemo(game);  // writes the closing Enter run and the last record
  return outcome;
}

SimOutcome PlayBackDemo(Game& game, const std::vector<std::string>& soundLog, SimOptions options,
                        int maxTicks, std::ostream& out) {
  options.start = SimStart::Playback;
  options.maxTicks = maxTicks;
  const SimOutcome outcome = RunSim(game, soundLog, options, {}, out);
  StopDemo(game);
  return outcome;
}

}  // namespace gd

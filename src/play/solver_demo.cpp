/*
 * Runs the simulator once with the demo recorder or the demo player switched on, and closes the
 * demo with StopDemo before handing back the outcome.
 */
#include "play/solver_demo.h"

#include <ostream>

#include "store/demo.h"

namespace gd {

SimOutcome RecordSolution(Game& game, const std::vector<std::string>& soundLog,
                          SimOptions options, const SolveResult& solved) {
  options.start = SimStart::Record;
  // One tick more than the solution took: a solution of 200 ticks runs with a limit of 201.
  options.maxTicks = solved.ticks + 1;
  // A stream with a null buffer drops whatever is written to it.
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

#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "sim/sim_run.h"
#include "solver/solver.h"

namespace gd {

// The solver's answer turned into a demo, and the demo checked, both through the game's own
// recorder and player: a found solution counts only once the player has cleared the stage.
// Each takes a game readied by PrepareSimGame with the stage in StageDef and DataPath a
// private folder; the demo is the file DemoDataPath(game.state).

// Key presses and releases that give the heroine exactly these inputs, for RunSim.
std::vector<SimKeyEvent> SolutionKeys(const std::vector<SolveInput>& inputs);

// Records the solution's inputs, as keys pressed at their ticks; the outcome of that play.
SimOutcome RecordSolution(Game& game, const std::vector<std::string>& soundLog, SimOptions options,
                          const SolveResult& solved);

// Plays the demo back for at most maxTicks ticks, writing the trace to out.
SimOutcome PlayBackDemo(Game& game, const std::vector<std::string>& soundLog, SimOptions options,
                        int maxTicks, std::ostream& out);

}  // namespace gd

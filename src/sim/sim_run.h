#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "state/game.h"

namespace gd {

// The engine run without a window, as a test play from the editor, printing one trace line per
// tick of play. Shared by glimmerdeep-sim and the replay tests.

struct SimKeyEvent {
  int tick = 0;  // delivered before timer tick `tick`; the first tick of play is 1
  bool down = true;
  int16_t key = 0;
};

// Lines "<tick> down <vk>" or "<tick> up <vk>"; blank lines and lines starting with # are
// skipped. Events come back ordered by tick, in file order within a tick. On a bad line the
// result is empty and error names the line.
std::optional<std::vector<SimKeyEvent>> ParseKeyScript(const std::vector<std::string>& lines,
                                                       std::string& error);

enum class SimStart { Play, Record, Playback };

struct SimOptions {
  int16_t enemySpeed = 4;
  int16_t blockLife = 100;
  int maxTicks = 3000;
  SimStart start = SimStart::Play;
};

enum class SimEnd { Clear, Miss, Edit, Title, OtherMode, Timeout, Refused };

struct SimOutcome {
  SimEnd end = SimEnd::Timeout;
  int tick = 0;
};

// What start-up and the title's STAGE EDIT set that play relies on; drawing off. The stage
// itself (StageText of stage 0 or StageDef) and DataPath are the caller's.
void PrepareSimGame(Game& game, const SimOptions& options);

// FNV-1a over Board rows 0..11, columns 0..14, one byte per cell.
uint32_t BoardHash(const GameState& s);
std::string TraceLine(const GameState& s, int tick, const std::string& sounds);

// Sets up StageDef for play, starts it as options.start says, and runs it until it leaves
// ModePlay or maxTicks have run, writing the trace and the END line to out. soundLog is the
// platform's list of played sound files (paths ending in Wnn.wav).
SimOutcome RunSim(Game& game, const std::vector<std::string>& soundLog, const SimOptions& options,
                  const std::vector<SimKeyEvent>& events, std::ostream& out);

}  // namespace gd

/*
 * Plays a stage from a list of timed key events and writes its state as text, so that two runs can
 * be compared line by line. ParseKeyScript turns script lines into events ordered by tick; RunSim
 * starts play, and for each tick delivers the keys due, runs Timer1's handler and writes a
 * TraceLine. It ends with one END line that names why the run stopped. PrepareSimGame has to come
 * before RunSim.
 */
#include "sim/sim_run.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "editor/test_play.h"
#include "play/setup.h"
#include "shell/core.h"
#include "shell/modes.h"
#include "store/demo.h"

namespace gd {
namespace {

// Accepts a number only when it is the whole text: "12x" stops short of the end, and an empty text
// or a leading space or plus sign is an error.
bool ParseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

std::optional<SimKeyEvent> ParseKeyLine(const std::string& line) {
  std::istringstream in(line);
  std::string tick, kind, key, extra;
  // Exactly three words are wanted, so being able to read a fourth makes the line bad. "12 down
  // 37" presses key 37 before tick 12.
  if (!(in >> tick >> kind >> key) || (in >> extra)) return std::nullopt;
  SimKeyEvent event;
  int code = 0;
  if (!ParseInt(tick, event.tick) || event.tick < 1 || !ParseInt(key, code) || code < 0 ||
      code > 255 || (kind != "down" && kind != "up")) {
    return std::nullopt;
  }
  event.down = kind == "down";
  event.key = static_cast<int16_t>(code);
  return event;
}

// The number of a sound file path ending in "Wnn.wav"; -1 when it is not one.
int SoundNumber(const std::string& path) {
  const size_t dot = path.rfind(".wav");
  const size_t w = path.rfind('W', dot);
  if (dot == std::string::npos || w == std::string::npos || dot != path.size() - 4) return -1;
  int n = -1;
  // "W07.wav" gives 7; "W.wav" leaves no digits and gives -1.
  return ParseInt(path.substr(w + 1, dot - w - 1), n) ? n : -1;
}

std::string SoundsSince(const std::vector<std::string>& log, size_t from) {
  std::string text;
  for (size_t i = from; i < log.size(); ++i) {
    if (!text.empty()) text += ',';
    text += std::to_string(SoundNumber(log[i]));
  }
  // The dash keeps the trace field from being empty when no sound was played.
  return text.empty() ? "-" : text;
}

SimEnd EndOfMode(int16_t mode) {
  switch (mode) {
    case ModeClear: return SimEnd::Clear;
    case ModeMiss: return SimEnd::Miss;
    case ModeEdit: return SimEnd::Edit;
    case ModeTitle: return SimEnd::Title;
    default: return SimEnd::OtherMode;
  }
}

const char* EndName(SimEnd end) {
  switch (end) {
    case SimEnd::Clear: return "clear";
    case SimEnd::Miss: return "miss";
    case SimEnd::Edit: return "edit";
    case SimEnd::Title: return "title";
    case SimEnd::OtherMode: return "other";
    case SimEnd::Timeout: return "timeout";
    case SimEnd::Refused: return "refused";
  }
  return "other";
}

SimOutcome Finish(std::ostream& out, SimEnd end, int tick) {
  out << "END " << EndName(end) << ' ' << tick << '\n';
  return {end, tick};
}

// Starts play the way the editor does; false when the stage (or the demo) did not start.
bool StartPlay(Game& game, SimStart start) {
  if (start == SimStart::Play) return SetupStage(game, ModePlay);
  // The demo starts need a stage set up but not yet in play. Whether they succeeded is read from
  // GameMode below.
  if (!SetupStage(game, 0)) return false;
  if (start == SimStart::Record) {
    StartDemoRecording(game);
  } else {
    StartDemoPlayback(game);
  }
  return game.state.GameMode == ModePlay;
}

void Deliver(Game& game, const SimKeyEvent& event) {
  if (event.down) {
    PictKeyDown(game, event.key, 0);
  } else {
    PictKeyUp(game, event.key, 0);
  }
}

}  // namespace

std::optional<std::vector<SimKeyEvent>> ParseKeyScript(const std::vector<std::string>& lines,
                                                       std::string& error) {
  std::vector<SimKeyEvent> events;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // The blank test comes first and covers the empty line, so line[0] is there to read. A # after
    // leading spaces is not skipped and makes the line bad.
    if (line.find_first_not_of(" \t\r") == std::string::npos || line[0] == '#') continue;
    const auto event = ParseKeyLine(line);
    if (!event) {
      error = "key script line " + std::to_string(i + 1) + ": expected \"<tick> down|up <vk>\"";
      return std::nullopt;
    }
    events.push_back(*event);
  }
  // The sort must be stable: a press and release of one key within a tick would otherwise be able
  // to swap.
  std::stable_sort(events.begin(), events.end(),
                   [](const SimKeyEvent& a, const SimKeyEvent& b) { return a.tick < b.tick; });
  return events;
}

void PrepareSimGame(Game& game, const SimOptions& options) {
  ReadyWindowlessTestPlay(game, options.enemySpeed, options.blockLife);
  game.state.OptSound = true;  // the trace lists the sounds
}

uint32_t BoardHash(const GameState& s) {
  uint32_t hash = 2166136261u;
  for (int row = 0; row < kStageRows; ++row) {
    for (int col = 0; col < kStageCols; ++col) {
      // The cast takes a cell's low byte, so a negative cell hashes the same way everywhere; the
      // unsigned product wraps at 32 bits by design.
      hash ^= static_cast<uint8_t>(s.Board.At(row, col));
      hash *= 16777619u;
    }
  }
  return hash;
}

std::string TraceLine(const GameState& s, int tick, const std::string& sounds) {
  std::ostringstream line;
  const ActorRec& h = s.Hero;
  line << "T " << tick << ' ' << s.GameMode << " H " << h.X << ' ' << h.Y << ' ' << h.Facing << ' '
       << h.Frame << ' ' << s.HeroDX << ' ' << s.HeroDY << " J " << s.JewelsLeft << " S "
       << s.StoneCount << " R " << s.RingPos << " L " << s.LastStoneX << ' ' << s.LastStoneY
       << " M " << s.MonsterLast + 1;
  // MonsterLast is the last index, not a count: -1 means no monsters, prints as M 0 and skips this
  // loop.
  for (int i = 0; i <= s.MonsterLast && i < kMaxMonsters; ++i) {
    const MonsterRec& m = s.Monsters[static_cast<size_t>(i)];
    line << ' ' << m.X << ' ' << m.Y << ' ' << m.Dir << ' ' << m.DX << ' ' << m.DY << ' ' << m.Face
         << ' ' << m.Frame;
  }
  // Eight hex digits and the closing zero.
  char hash[9];
  std::snprintf(hash, sizeof hash, "%08x", BoardHash(s));
  line << " B " << hash << " F " << sounds;
  return line.str();
}

SimOutcome RunSim(Game& game, const std::vector<std::string>& soundLog, const SimOptions& options,
                  const std::vector<SimKeyEvent>& events, std::ostream& out) {
  if (!StartPlay(game, options.start)) return Finish(out, SimEnd::Refused, 0);
  const GameState& s = game.state;
  size_t next = 0;
  for (int tick = 1; tick <= options.maxTicks; ++tick) {
    // Noted before the keys are delivered, so a sound that a key sets off is listed with this
    // tick.
    const size_t soundsBefore = soundLog.size();
    // The mode is checked before each event, so keys left over once one of them ends play are not
    // delivered.
    for (; next < events.size() && events[next].tick <= tick && s.GameMode == ModePlay; ++next) {
      Deliver(game, events[next]);
    }
    // A key that ends play before tick 5 gives END with 5, while the last trace line is that of
    // tick 4. When the tick itself ends play, its line is written first.
    if (s.GameMode != ModePlay) return Finish(out, EndOfMode(s.GameMode), tick);
    Timer1Tick(game);
    out << TraceLine(s, tick, SoundsSince(soundLog, soundsBefore)) << '\n';
    if (s.GameMode != ModePlay) return Finish(out, EndOfMode(s.GameMode), tick);
  }
  return Finish(out, SimEnd::Timeout, options.maxTicks);
}

}  // namespace gd

#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "state/game_state.h"

namespace gd {

// The editor's stage as its undo history keeps it: the tiles, and the stage file they came
// from, so that the caption follows an undone load or clear.
struct EditSnapshot {
  StageGrid def;
  std::string file;
};

// The editor's undo and redo, kept for the whole run (a test play or a visit to the title
// leaves the stage as it was, so the history stays true).
struct EditHistory {
  std::deque<EditSnapshot> undo;   // the stage before each change, newest last
  std::vector<EditSnapshot> redo;  // the stage after each undone change, newest last
  // A trail painted while digits, Space or 1 are held is one change until they are let go.
  bool strokeOpen = false;
  // The stage as last cleared, loaded, saved or taken; unset until the first change, when
  // the stage as it came from the data file is the clean one.
  std::optional<StageGrid> clean;
  // The stage before G, kept until the picker hands a stage back.
  std::optional<EditSnapshot> beforeTake;
  // The stage last taken through the picker and the stone quota of its game stage; the
  // quota applies while the editor holds that stage unchanged.
  std::optional<StageGrid> taken;
  int16_t takenQuota = 0;
};

}  // namespace gd

#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "state/game.h"

namespace gd {

// The editor's undo and redo. A change is what one key did: a tile, or a whole trail while
// digits (or Space, or 1) are held; a rotation; C; O; a stage taken through G. Each is kept as
// the stage before it, the newest kUndoSteps of them.
inline constexpr size_t kUndoSteps = 100;

EditSnapshot SnapEdit(const GameState& s);

// After a command that may have changed the stage: one change when it did.
void RecordEdit(Game& game, const EditSnapshot& before);
// After a placement or an erase while keys are held: the first change opens a trail that the
// following ones join.
void RecordStroke(Game& game, const EditSnapshot& before);
// The held keys were let go: the next placement is a change of its own.
void EndStroke(Game& game);

// Take back the last change, or make the last undone one again; false when there is none.
// StageDirty then says whether the stage differs from the one last cleared, loaded, saved or
// taken, and the caption names the stage file that goes with it. Neither repaints.
bool UndoEdit(Game& game);
bool RedoEdit(Game& game);

// The stage as it stands is the one last cleared, loaded or saved.
void MarkClean(Game& game);

// G has discarded the stage: remember it until the picker hands one back, then that stage
// is one change, clean, and carries the stone quota of the game stage it came from.
void BeginTake(Game& game, const EditSnapshot& before);
void EndTake(Game& game, int16_t stoneQuota);

// The stone quota that applies to the stage as it stands: that of a game stage taken through
// the picker, as long as it is unchanged.
std::optional<int16_t> StoneQuota(const Game& game);

}  // namespace gd

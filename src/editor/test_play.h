#pragma once
#include "state/game.h"

namespace gd {

// What the editor's test play relies on, set in one place for start-up, the title's STAGE EDIT
// and the simulator, so that a play in the simulator runs as it does in the window.

// Start-up's part: the wall row above the board, the editor's cursor, no demo.
void InitEditorState(GameState& s);
// The title's STAGE EDIT: the working stage 0 without a quota, monsters and crumbling at
// the speeds given (the title resets them to 4 and 100; the editor's E and B change them).
void EnterStageEdit(GameState& s, int16_t enemySpeed, int16_t blockLife);
// A game of its own that plays StageDef as a test play from the editor, without a window:
// drawing, music and sounds off, in the editor as STAGE EDIT leaves it (the simulator's, and
// the verify command's search).
void ReadyWindowlessTestPlay(Game& game, int16_t enemySpeed, int16_t blockLife);

}  // namespace gd

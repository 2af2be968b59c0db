#pragma once
#include "state/game.h"

namespace gd {

// V in the editor: the solver proves the stage as it stands clearable or not, with the
// editor's monster and crumbling speeds, on a thread of its own and a copy of the stage, while
// the editor stays in use. Its progress and answer are shown on the status line; a solution
// found becomes the current recording (P plays it, D saves it).

// V: starts a verify of the stage, or stops the one running. A stage that fails its checks
// shows why, as P and R do.
void ToggleVerify(Game& game);
// Stops a verify that runs (Esc in the editor, the title); false when none was running.
bool StopVerify(Game& game);
// Every tick of the editor: takes over the progress and the answer, stores a solution as the
// recording, and repaints when the status line should say something new.
void PollVerify(Game& game);
// True while a search runs or a stopped one has not yet wound down.
bool VerifyBusy(const Game& game);

}  // namespace gd

#pragma once
#include "platform/surface.h"
#include "state/game.h"

namespace gd {

// The fixed screens, each drawn whole from the state. The choice among them by mode is Paint's.
void ClearScreen(Game& game);
void DrawWholePicture(Game& game, const Surface& picture);
void PaintTitle(Game& game);
// The board with its actors, and the status line or the clear's results below it.
void PaintPlayBoard(Game& game);
// The stage being edited with the hidden tiles as small icons and the cursor's box.
void PaintEditor(Game& game);
void PaintOptions(Game& game);
void PaintGameOver(Game& game);

}  // namespace gd

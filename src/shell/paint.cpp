/*
 * Redraws the whole screen for the current mode, chosen by GameMode alone, so a caller that
 * changes the mode must set it first. Play, clear, miss and the stage picker share one board; a
 * mode without a case draws nothing.
 */
#include "gfx/scene.h"
#include "gfx/screens.h"
#include "hall/hall.h"
#include "state/seam.h"

namespace gd {

void Paint(Game& game) {
  switch (game.state.GameMode) {
    case ModeTitle: PaintTitle(game); break;
    case ModeHall: DrawHall(game); break;
    case ModeIntro: ClearScreen(game); break;
    case ModePlay:
    case ModeClear:
    case ModeMiss:
    case ModePick: PaintPlayBoard(game); break;
    case ModeEdit: PaintEditor(game); break;
    case ModeOption: PaintOptions(game); break;
    case ModeGameOver: PaintGameOver(game); break;
    case ModeEnding: DrawWholePicture(game, game.pictures.ImgEnding); break;
    case ModeScene: DrawScene(game); break;
    case ModeFinal: DrawWholePicture(game, game.pictures.ImgFinal); break;
    default: break;
  }
}

}  // namespace gd

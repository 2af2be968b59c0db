/*
 * Sets the state a test play starts from: the windowless set-up runs the other two functions in
 * turn, then sets the editor mode itself.
 */
#include "editor/test_play.h"

#include "state/tiles.h"

namespace gd {

void InitEditorState(GameState& s) {
  for (int col = 0; col < kStageCols; ++col) s.Board.Set(-1, col, Wall);
  s.CursorX = 1;
  s.CursorY = 0;
  s.DemoMode = 0;
}

void EnterStageEdit(GameState& s, int16_t enemySpeed, int16_t blockLife) {
  s.EnemySpeed = enemySpeed;
  s.BlockLife = blockLife;
  s.StageNo = 0;
  // An earlier pick is kept; only 0 becomes 1, since the stages picked are numbered from 1.
  if (s.PickStage == 0) s.PickStage = 1;
  s.QuotaMode = 3;
}

void ReadyWindowlessTestPlay(Game& game, int16_t enemySpeed, int16_t blockLife) {
  GameState& s = game.state;
  game.drawing = false;
  InitEditorState(s);
  s.OptSound = false;
  s.OptMusic = false;
  s.TitleChoice = 1;  // STAGE EDIT
  EnterStageEdit(s, enemySpeed, blockLife);
  s.GameMode = ModeEdit;
}

}  // namespace gd

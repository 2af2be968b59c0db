#include "editor/history.h"

#include "editor/caption.h"

namespace gd {
namespace {

void Push(EditHistory& h, const EditSnapshot& before) {
  h.undo.push_back(before);
  if (h.undo.size() > kUndoSteps) h.undo.pop_front();
  h.redo.clear();
}

// The stage as it came from the data file is clean until something says otherwise.
void NoteFirstStage(EditHistory& h, const EditSnapshot& before) {
  if (!h.clean) h.clean = before.def;
}

void Restore(Game& game, const EditSnapshot& snap) {
  GameState& s = game.state;
  EditHistory& h = game.history;
  s.StageDef = snap.def;
  s.StageFile = snap.file;
  // Departure [undo-dirty]: whether the stage differs from the one last cleared, loaded, saved
  // or taken, so that C and G ask exactly when something would be lost.
  s.StageDirty = !h.clean || s.StageDef != *h.clean;
  h.strokeOpen = false;
  UpdateCaption(game, CaptionEditor);
}

}  // namespace

EditSnapshot SnapEdit(const GameState& s) { return {s.StageDef, s.StageFile}; }

void RecordEdit(Game& game, const EditSnapshot& before) {
  EditHistory& h = game.history;
  h.strokeOpen = false;
  NoteFirstStage(h, before);
  if (game.state.StageDef != before.def) Push(h, before);
}

void RecordStroke(Game& game, const EditSnapshot& before) {
  EditHistory& h = game.history;
  NoteFirstStage(h, before);
  if (h.strokeOpen || game.state.StageDef == before.def) return;
  Push(h, before);
  h.strokeOpen = true;
}

void EndStroke(Game& game) { game.history.strokeOpen = false; }

bool UndoEdit(Game& game) {
  EditHistory& h = game.history;
  if (h.undo.empty()) return false;
  h.redo.push_back(SnapEdit(game.state));
  const EditSnapshot back = h.undo.back();
  h.undo.pop_back();
  Restore(game, back);
  return true;
}

bool RedoEdit(Game& game) {
  EditHistory& h = game.history;
  if (h.redo.empty()) return false;
  h.undo.push_back(SnapEdit(game.state));
  const EditSnapshot again = h.redo.back();
  h.redo.pop_back();
  Restore(game, again);
  return true;
}

void MarkClean(Game& game) { game.history.clean = game.state.StageDef; }

void BeginTake(Game& game, const EditSnapshot& before) { game.history.beforeTake = before; }

void EndTake(Game& game, int16_t stoneQuota) {
  EditHistory& h = game.history;
  if (h.beforeTake) RecordEdit(game, *h.beforeTake);
  h.beforeTake.reset();
  MarkClean(game);
  h.taken = game.state.StageDef;
  h.takenQuota = stoneQuota;
}

// Departure [verify-quota]: the quota of a game stage follows it into the editor's verify.
std::optional<int16_t> StoneQuota(const Game& game) {
  const EditHistory& h = game.history;
  if (!h.taken || *h.taken != game.state.StageDef) return std::nullopt;
  return h.takenQuota;
}

}  // namespace gd

#include "editor/editor.h"

#include <string>

#include "editor/caption.h"
#include "editor/file_commands.h"
#include "editor/history.h"
#include "editor/verify.h"
#include "play/setup.h"
#include "play/stage_text.h"
#include "state/keys.h"
#include "state/narrow.h"
#include "state/seam.h"
#include "store/demo.h"

namespace gd {
namespace {

constexpr int kInteriorRows = 11;  // rows 0..10
constexpr int kInteriorCols = 13;  // columns 1..13

constexpr int16_t VkWallKey = 49;  // digit 1
constexpr int16_t VkB = 66, VkC = 67, VkD = 68, VkE = 69, VkG = 71, VkL = 76, VkO = 79;
constexpr int16_t VkP = 80, VkS = 83, VkV = 86, VkY = 89;

void MoveCursor(GameState& s, int16_t key) {
  if (key == VkLeft && s.CursorX > 1) --s.CursorX;
  if (key == VkRight && s.CursorX < kInteriorCols) ++s.CursorX;
  if (key == VkUp && s.CursorY > 0) --s.CursorY;
  if (key == VkDown && s.CursorY < kInteriorRows - 1) ++s.CursorY;
}

// Space and 1 stay latched, so holding them paints along the cursor's path.
void PaintOne(Game& game, int16_t tile, int16_t key) {
  GameState& s = game.state;
  const EditSnapshot before = SnapEdit(s);
  s.StageDef.Set(s.CursorY, s.CursorX, tile);
  RecordStroke(game, before);
  s.KeyAct = key;
  s.StageDirty = true;
  Paint(game);
}

// An unchanged stage goes without a question; Yes counts as having nothing left to lose.
bool ConfirmDiscard(Game& game, const char* question) {
  GameState& s = game.state;
  if (s.StageDirty && game.platform.AskYesNo(question)) s.StageDirty = false;
  return !s.StageDirty;
}

void ClearStage(Game& game) {
  GameState& s = game.state;
  if (ConfirmDiscard(game, kClearQuestion)) {
    const EditSnapshot before = SnapEdit(s);
    for (int row = 0; row < kInteriorRows; ++row)
      for (int col = 1; col <= kInteriorCols; ++col) s.StageDef.Set(row, col, Blank);
    UpdateCaption(game, CaptionReset);
    RecordEdit(game, before);
    MarkClean(game);
  }
  Paint(game);
}

void TakeStage(Game& game) {
  GameState& s = game.state;
  if (ConfirmDiscard(game, kTakeQuestion)) {
    const EditSnapshot before = SnapEdit(s);
    BeginTake(game, before);
    StageDefToText(game);
    UpdateCaption(game, CaptionReset);
    s.StageNo = s.PickStage;
    StageTextToDef(game);
    // Departure [pick-refused]: when the picker cannot open, the stage number goes back to 0,
    // the editor's own, where O reads a loaded file back from.
    if (!SetupStage(game, ModePick)) {
      s.StageNo = 0;
      RecordEdit(game, before);  // the other stage's tiles stay in the editor
    }
  }
  Paint(game);
}

void ToggleSetting(Game& game, int16_t& field, int16_t normal, int16_t slow) {
  field = field == normal ? slow : normal;
  Paint(game);
}

// Runs one latched command key; false when a file command failed.
bool RunCommand(Game& game, int16_t key, std::string& pending) {
  GameState& s = game.state;
  switch (key) {
    case VkSpace: PaintOne(game, Blank, VkSpace); return true;
    case VkWallKey: PaintOne(game, Wall, VkWallKey); return true;
    case VkB: ToggleSetting(game, s.BlockLife, 200, 100); return true;
    case VkC: ClearStage(game); return true;
    case VkD: return SaveDemoCommand(game, pending);
    case VkE: ToggleSetting(game, s.EnemySpeed, 2, 4); return true;
    case VkG: TakeStage(game); return true;
    case VkL: return LoadDemoCommand(game, pending);
    case VkO: {
      const EditSnapshot before = SnapEdit(s);
      const bool opened = OpenStageCommand(game, pending);
      if (opened) RecordEdit(game, before);
      return opened;
    }
    case VkS: return SaveStageCommand(game, pending);
    case VkV: ToggleVerify(game); return true;
    default: Paint(game); return true;
  }
}

}  // namespace

int16_t DigitBit(int16_t KeyCode) {
  //                         2   3  4  5  6   7   8
  constexpr int16_t kBits[] = {16, 8, 4, 2, 1, 32, 64};
  return KeyCode >= 50 && KeyCode <= 56 ? kBits[KeyCode - 50] : 0;
}

int16_t ListIndexOf(int16_t n, std::string_view list) {
  int16_t p = 1;
  size_t at = 0;
  while (true) {
    long value = 0;
    // Departure [list-number]: a number longer than any 16-bit one stops early; it cannot
    // match either way.
    for (size_t i = at; i < list.size() && list[i] >= '0' && list[i] <= '9' && value <= 99999; ++i)
      value = value * 10 + (list[i] - '0');
    if (value == n) return p;
    const size_t comma = list.find(',', at);
    if (comma == std::string_view::npos) return 0;
    at = comma + 1;
    ++p;
  }
}

void RotateInterior(StageGrid& def, int16_t KeyCode) {
  int dx = 0, dy = 0;
  if (KeyCode == VkLeft) dx = 1;
  if (KeyCode == VkRight) dx = kInteriorCols - 1;
  if (KeyCode == VkUp) dy = 1;
  if (KeyCode == VkDown) dy = kInteriorRows - 1;
  const StageGrid old = def;
  for (int row = 0; row < kInteriorRows; ++row) {
    for (int col = 1; col <= kInteriorCols; ++col)
      def.Set(row, col, old.At((row + dy) % kInteriorRows, (col + dx - 1) % kInteriorCols + 1));
  }
}

void EditorTick(Game& game) {
  GameState& s = game.state;
  if (s.KeyDir != 0) {
    // Turning the stage is not a change worth a question: nothing is lost by it.
    if (s.ScrollMode) {
      const EditSnapshot before = SnapEdit(s);
      RotateInterior(s.StageDef, s.KeyDir);
      RecordEdit(game, before);
    } else {
      MoveCursor(s, s.KeyDir);
    }
    s.KeyDir = 0;
  }
  if (s.PlaceMask != 0) {
    if (const int16_t tile = ListIndexOf(s.PlaceMask, kPlacementList); tile != 0) {
      const EditSnapshot before = SnapEdit(s);
      s.StageDef.Set(s.CursorY, s.CursorX, tile);
      s.StageDirty = true;
      RecordStroke(game, before);
    }
  }
  // Cleared first, so a tick that comes while this command's dialog is open cannot rerun it.
  const int16_t key = s.KeyAct;
  s.KeyAct = 0;
  std::string pending;
  if (!RunCommand(game, key, pending) && !pending.empty())
    game.platform.MessageBox(pending, MessageKind::Ok);
}

bool EditorKeyDown(Game& game, int16_t KeyCode, int16_t Shift) {
  GameState& s = game.state;
  // Departure [verify-esc]: Esc while a verify runs only stops it.
  if (KeyCode == VkEsc && StopVerify(game)) return false;
  // Departure [undo]: before the editor's own keys, so that Z alone still starts a test play.
  if ((Shift & kCtrlBit) != 0 && (KeyCode == VkZ || KeyCode == VkY)) {
    const bool again = KeyCode == VkY || (Shift & kShiftBit) != 0;
    if (again ? RedoEdit(game) : UndoEdit(game)) Paint(game);
    return true;
  }
  // A fresh press of a painting key starts a new trail; its key repeat goes on with the old.
  if ((DigitBit(KeyCode) != 0 && s.KeyMask == 0) ||
      ((KeyCode == VkSpace || KeyCode == VkWallKey) && s.KeyAct != KeyCode)) {
    EndStroke(game);
  }
  // The combination only follows the held digits at a key press: after one of two digits is let go,
  // the key repeat of the other keeps placing the pair.
  s.PlaceMask = s.KeyMask;
  if (KeyCode >= VkLeft && KeyCode <= VkDown) {
    s.KeyDir = KeyCode;
    s.ScrollMode = (Shift & kShiftBit) != 0;
  } else if (const int16_t bit = DigitBit(KeyCode); bit != 0) {
    s.KeyMask = I16(s.KeyMask | bit);
    s.PlaceMask = s.KeyMask;
  } else if (KeyCode == VkEnter || KeyCode == VkX || KeyCode == VkZ) {
    SetupStage(game, ModePlay);
  } else if (KeyCode == VkP) {
    if (SetupStage(game, 0)) StartDemoPlayback(game);
  } else if (KeyCode == VkR) {
    if (SetupStage(game, 0)) StartDemoRecording(game);
  } else {
    s.KeyAct = KeyCode;
  }
  return true;
}

}  // namespace gd

/*
 * Paints the key page from the KeyPage fields and KeyMap without changing the game state. Rows 0
 * to kActionCount - 1 are the actions and row kActionCount is the line for the defaults;
 * KeyPageSlot picks the first or second key within an action. Below them come the refusal and the
 * question, each drawn only when its text is not empty.
 */
#include "gfx/key_page.h"

#include <string>

#include "gfx/key_names.h"
#include "gfx/screens.h"
#include "gfx/text.h"
#include "state/key_map.h"

namespace gd {
namespace {

constexpr const char* kActionTitles[kActionCount] = {
    "LEFT", "UP", "RIGHT", "DOWN", "STONE LEFT", "STONE RIGHT", "TAKE BACK", "GIVE UP", "PAUSE"};
constexpr const char* kKeyFont = "ＭＳ Ｐゴシック";  // the arrows and any layout's letters
constexpr Colour kChosen = kWhite, kChosenEdge = 0x6060FF, kOther = 0x6060FF, kOtherEdge = 0x404080;
// With nine actions the line for the defaults falls at 92 + 21 * 9 = 281, just above the refusal
// at 304.
constexpr int kFirstRowY = 92, kRowStep = 21;
constexpr double kSlotX[kKeysPerAction] = {200, 330};

void Item(Game& game, const std::string& text, bool chosen, double size, double y, double x) {
  DrawOutlinedText(game, text, size, chosen ? kChosen : kOther, chosen ? kChosenEdge : kOtherEdge,
                   y, x, true);
}

void KeyCell(Game& game, int action, int slot, double y) {
  const GameState& s = game.state;
  const bool chosen = s.KeyPageRow == action && s.KeyPageSlot == slot;
  const int16_t place = s.KeyMap[static_cast<size_t>(action)][static_cast<size_t>(slot)];
  std::string text = place != 0 ? KeyLabel(game, place) : "-";
  if (chosen && s.KeyPageAsking) text = "? ? ?";
  // Text is drawn in the font held by game.pictFont, so it is swapped for this one cell and put
  // back afterwards; otherwise later text would take the key font.
  const std::string font = game.pictFont;
  game.pictFont = kKeyFont;
  Item(game, text, chosen, 14, y, kSlotX[slot]);
  game.pictFont = font;
}

std::string Refusal(const GameState& s) {
  if (s.KeyPageNote == 1) return "F1, F2, F11 and Tab are the game's own keys";
  // From 2 upwards the note carries the action that already has the key: note 5 is action 3 and
  // gives "That key is already DOWN".
  if (s.KeyPageNote >= 2 && s.KeyPageNote < 2 + kActionCount)
    return std::string("That key is already ") + kActionTitles[s.KeyPageNote - 2];
  return "";
}

std::string Question(const GameState& s) {
  // The range test also shuts out the row for the defaults, which has no entry in kActionTitles.
  if (!s.KeyPageAsking || s.KeyPageRow < 0 || s.KeyPageRow >= kActionCount) return "";
  return std::string("Press a key for ") + kActionTitles[s.KeyPageRow] +
         (s.KeyPageSlot == 1 ? " (2nd)" : "") + "   Esc : stop";
}

}  // namespace

void PaintKeyPage(Game& game) {
  const GameState& s = game.state;
  ClearScreen(game);
  DrawOutlinedText(game, "- KEYS -", 22, kWhite, 0x6060FF, 36, 0, false);
  DrawOutlinedText(game, "1st", 12, 0x8080C0, kBlack, 66, kSlotX[0], true);
  DrawOutlinedText(game, "2nd", 12, 0x8080C0, kBlack, 66, kSlotX[1], true);
  for (int a = 0; a < kActionCount; ++a) {
    const double y = kFirstRowY + kRowStep * a;
    Item(game, kActionTitles[a], s.KeyPageRow == a, 14, y, 40);
    for (int slot = 0; slot < kKeysPerAction; ++slot) KeyCell(game, a, slot, y);
  }
  Item(game, "DEFAULT KEYS", s.KeyPageRow == kActionCount, 14, kFirstRowY + kRowStep * kActionCount,
       40);
  if (const std::string refusal = Refusal(s); !refusal.empty())
    DrawOutlinedText(game, refusal, 12, 0xFF8080, kBlack, 304, 0, false);
  if (const std::string question = Question(s); !question.empty())
    DrawOutlinedText(game, question, 12, 0xFFFF80, kBlack, 324, 0, false);
  DrawOutlinedText(game, "Enter : change    Delete : clear the 2nd    Esc : back", 11, kWhite,
                   0x6060FF, 350, 0, false);
}

}  // namespace gd

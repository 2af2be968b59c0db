#pragma once
#include <string>
#include <vector>

#include "state/game.h"

namespace gd {

// One line of the help: the keys, named as on the keyboard, and what they do here.
struct HelpRow {
  std::string keys, meaning;
};

struct HelpPage {
  std::string screen;  // the name of the screen the help is about
  std::vector<HelpRow> rows;
};

// The controls of the current screen.
HelpPage HelpFor(const Game& game);

// Dims the whole screen and draws the current screen's help over it.
void DrawHelp(Game& game);
// The title's quiet reminder that the help is there.
void DrawHelpHint(Game& game);

}  // namespace gd

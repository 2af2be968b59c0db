#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "state/game.h"

namespace gd {

// One line of the message panel, centred on (x, y) in logical pixels. An empty text is a
// blank line: nothing is drawn, but it takes its place.
struct PanelLine {
  std::string text;
  int16_t x = 0, y = 0;
  bool operator==(const PanelLine&) const = default;
};

// True when the walker stands on a stage circle, where the panel is a stage panel with a
// preview in the right half of the band.
bool AtStageCircle(const GameState& s);
// The stage of the circle the walker stands on: 10 a floor, then left to right along the
// lower corridor and then the upper one.
int16_t CircleStage(const GameState& s);

// A text beginning with "扉" is about a closed way: the mark goes and the reason follows.
std::string WithDoorRule(std::string text);
// Cuts the text at each ";" into lines centred on x, spaced so that the block sits around
// y 96 whatever its number of lines. A last empty line is not given.
std::vector<PanelLine> PanelLayout(const std::string& text, int16_t x);

// The panel's text before the door rule. On a stage circle this selects the stage: StageNo,
// StageDef when it changes, Board and the actors, and the quota of a replay.
std::string PanelText(Game& game);
// The panel as drawn: chooses its text (selecting the stage on a circle) and lays it out.
std::vector<PanelLine> HallPanelLines(Game& game);
// Draws the panel over the castle band, with the stage preview on a circle.
void DrawHallPanel(Game& game);

}  // namespace gd

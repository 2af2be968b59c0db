#pragma once
#include <cstdint>
#include <string>

#include "state/game.h"

namespace gd {

inline constexpr const char* kGameTitle = "Glimmerdeep ティロの冒険";

// What a caption is set for. The editor's kinds (2, 3 and 4) name the stage file before the title.
enum CaptionKindNo : int16_t {
  CaptionReset = 0,      // start-up, C, G: the title alone, and the file names are forgotten
  CaptionTitle = 1,      // entering the title: the title alone, the file names kept
  CaptionEditor = 2,     // entering the editor
  CaptionStageFile = 3,  // the dialog's file name becomes the stage file (S, O)
  CaptionDemoFile = 4,   // the dialog's file name becomes the demo file (D, L)
};

// Sets the window caption for one of the kinds above.
void UpdateCaption(Game& game, int16_t kind);

// The editor's key legend, nine lines of four columns, shown under the drawing area.
std::string EditorLegendText();

}  // namespace gd

#pragma once
#include <cstdint>
#include <optional>

#include "state/game.h"
#include "state/seam.h"

namespace gd {

// What the command line may change about a start.
struct StartOptions {
  std::optional<int16_t> scaleIndex;  // replaces the saved display scale, as F2 would
};

// The handlers a backend calls. Each shows what it drew before returning.
// StartUp returns false when data1.dat is unusable; the message was shown; exit nonzero.
bool StartUp(Game& game, const StartOptions& options = {});
void Timer1Tick(Game& game);
void Timer2Tick(Game& game);
void PictKeyDown(Game& game, int16_t KeyCode, int16_t Shift);
void PictKeyUp(Game& game, int16_t KeyCode, int16_t Shift);
void Repaint(Game& game);
void ShutDown(Game& game);

// Hands the rectangles drawn since the last show to the platform.
void PresentDrawn(Game& game);

}  // namespace gd

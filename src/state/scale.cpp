#include "state/scale.h"

namespace gd {
namespace {
constexpr float kScales[kScaleCount] = {1.0f, 1.25f, 1.5f, 1.75f, 2.0f};
}  // namespace

int16_t ScaleIndex(const GameState& s) {
  for (int16_t i = 0; i < kScaleCount; ++i)
    if (s.ScreenScale == kScales[i]) return i;
  return 0;
}

float ScaleOfIndex(int16_t index) {
  return index >= 0 && index < kScaleCount ? kScales[index] : 1.0f;
}

void SetScreenScale(GameState& s, int16_t index) {
  // Departure [scale-index]: callers pass 0..4; anything else keeps the scale as it is.
  if (index >= 0 && index < kScaleCount) s.ScreenScale = kScales[index];
}

}  // namespace gd

#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/surface.h"

namespace gd::test {

// Golden pictures: tests/golden/<name>.png holds what the picture must be, pixel for pixel.
// With GD_UPDATE_GOLDEN set in the environment the picture is written there instead, to be
// reviewed in the diff. A difference names how many pixels differ, the box that holds them and
// the first one with both colours, and leaves the picture as drawn in a temporary folder.
::testing::AssertionResult MatchesGolden(const Surface& picture, const std::string& name);

// The part of a picture inside r (device pixels), for a golden picture of one part of a screen.
Surface Crop(const Surface& picture, const Rect& r);

}  // namespace gd::test

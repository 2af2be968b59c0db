#pragma once
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace gd::test {

// A text as the game drew it, read back from the headless backend's record of DrawText calls:
// an outlined text is its outline at the four diagonal offsets, then the text itself.
struct DrawnText {
  std::string text, font;
  double points = 0;
  Colour colour = 0, outline = 0;
  int x = 0, y = 0;       // top-left of the text itself, in device pixels
  bool outlined = false;  // false: a single draw, not one of the game's outlined texts
};

// The platform's text draws since `from`, grouped into the texts the game drew.
std::vector<DrawnText> DrawnTexts(const HeadlessPlatform& platform, size_t from = 0);

// The last drawn text equal to `text`; nothing drawn gives an empty text.
DrawnText LastDrawn(const HeadlessPlatform& platform, const std::string& text);

}  // namespace gd::test

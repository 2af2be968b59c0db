/*
 * Turns the raw text draws that a platform recorded into the texts as they appear on screen. An
 * outlined text is five draws, four shifted copies first and the text itself last; DrawnTexts
 * folds them into one entry, and LastDrawn searches the result.
 */
#include "support/drawn_text.h"

namespace gd::test {
namespace {

using Draw = HeadlessPlatform::TextDraw;

// Whether draws[at..at+3] are the outline of draws[at+4].
bool IsOutline(const std::vector<Draw>& draws, size_t at) {
  if (at + 4 >= draws.size()) return false;
  // The order counts: a text at (10, 20) needs copies at (9, 19), (9, 21), (11, 19) and (11, 21).
  static constexpr int kOffsets[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  const Draw& main = draws[at + 4];
  for (size_t k = 0; k < 4; ++k) {
    const Draw& d = draws[at + k];
    if (d.text != main.text || d.font != main.font || d.points != main.points ||
        d.colour != draws[at].colour || d.x != main.x + kOffsets[k][0] ||
        d.y != main.y + kOffsets[k][1])
      return false;
  }
  return true;
}

}  // namespace

// A from that falls inside an outline splits it, and the remaining copies count as plain texts.
std::vector<DrawnText> DrawnTexts(const HeadlessPlatform& platform, size_t from) {
  const std::vector<Draw>& draws = platform.textDraws;
  std::vector<DrawnText> texts;
  for (size_t at = from; at < draws.size();) {
    const bool outlined = IsOutline(draws, at);
    const Draw& main = draws[outlined ? at + 4 : at];
    texts.push_back({main.text, main.font, main.points, main.colour,
                     outlined ? draws[at].colour : main.colour, main.x, main.y, outlined});
    at += outlined ? 5 : 1;
  }
  return texts;
}

// A text that was not drawn gives a default DrawnText.
DrawnText LastDrawn(const HeadlessPlatform& platform, const std::string& text) {
  const std::vector<DrawnText> texts = DrawnTexts(platform);
  for (auto it = texts.rbegin(); it != texts.rend(); ++it)
    if (it->text == text) return *it;
  return {};
}

}  // namespace gd::test

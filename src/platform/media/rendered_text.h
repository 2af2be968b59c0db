#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/raster.h"
#include "platform/surface.h"

namespace gd {

// A line of text rendered once as coverage (0..255 per pixel), kept with the runs of inked
// pixels row by row: a line of text is mostly the gaps between its glyphs, and the title prompt
// is drawn five times a tick.
struct RenderedText {
  struct Run {
    int y, x0, x1;
  };
  int w = 0, h = 0;
  std::vector<uint8_t> alpha;
  std::vector<Run> runs;

  // Fills runs from alpha.
  void FindRuns();
  // Blends the text in colour onto dst with its top-left at (x, y), clipped to dst.
  void Draw(Surface& dst, Colour colour, int x, int y) const;
};

// The last few hundred rendered texts by family, size in tenths of a point and text, so a text
// drawn every tick is shaped once.
class RenderedTextCache {
 public:
  using Render = std::function<RenderedText(const std::string& family, int sizeTenths,
                                            const std::string& text)>;
  explicit RenderedTextCache(Render render) : render_(std::move(render)) {}
  const RenderedText& Get(const std::string& family, int sizeTenths, const std::string& text);

 private:
  struct Key {
    std::string family;
    int sizeTenths;
    std::string text;
    auto operator<=>(const Key&) const = default;
  };
  Render render_;
  std::map<Key, RenderedText> cache_;
  std::list<Key> order_;
};

// A text with its one-pixel outline, ready to draw in one pass. Over the box one pixel larger
// than the text on every side, each pixel some layer inks (the four outline layers in the
// order of Platform::kOutlineOffsets, then the face) comes out as the last opaque layer's
// colour (or the pixel below when none is opaque) blended with each later layer that inks it:
// the same blends the five layers make drawn one by one, as what lies under an opaque layer
// never shows. Pixels that end opaque are filled in spans; the others are kept as chains of
// their blends, grouped by length so that each group is drawn without a branch per blend.
struct OutlinedText {
  enum class Fill : uint8_t { Face, Outline };
  struct Span {
    int y, x0, x1;
    Fill fill;
  };
  struct Chain {
    uint16_t x, y;
    uint8_t start;  // 0: the pixel below, 1: the outline colour, 2: the face colour
    uint8_t face;   // bit k: blend k is the face's
    uint8_t alpha[5];
  };
  int w = 0, h = 0;  // the box
  std::vector<Span> spans;
  std::vector<Chain> chains[6];  // by number of blends, 1 to 5

  explicit OutlinedText(const RenderedText& text);
  // The text in `colour` over its outline in `outline`, the text's top-left at (x, y).
  void Draw(Surface& dst, Colour colour, Colour outline, int x, int y) const;
  // The opaque spans alone, the box's top-left at (bx, by).
  void FillSpans(Surface& dst, Colour colour, Colour outline, int bx, int by) const;
};

// The finished pixels of a text drawn again and again in colours that come round (the
// title's prompt, every tick). A pixel some layer covers opaquely ends as a blend of the text's
// own colours only: those are worked out once for each pair of colours and then copied. A
// pixel no layer covers opaquely is a blend of what was under it. Drawn over itself, what is
// under it is what the previous colours left, so for each turn from one pair of colours to the
// next each such pixel remembers what it was drawn over and what that made: when it finds the
// same under it again, it takes what it made; otherwise it is blended afresh.
class FinishedFrames {
 public:
  explicit FinishedFrames(const OutlinedText& text);
  // As text.Draw(dst, colour, outline, x, y); false when the box lies over an edge of dst.
  bool Draw(Surface& dst, Colour colour, Colour outline, int x, int y);
  // The columns each row of the box inks, from the box's left: the rest of the box is left
  // as it was.
  const std::vector<RowSpan>& RowInk() const { return rowInk_; }
  size_t Reused() const { return reused_; }          // draws that copied kept pixels (tests)
  size_t Remembered() const { return remembered_; }  // blended pixels taken as made (tests)
  size_t KeptBytes() const;

 private:
  // Two colours a tick, 16 pairs in the prompt's round, and 31 turns from one to the next.
  static constexpr size_t kPairs = 32, kTurns = 32;
  struct Pair {
    Colour colour, outline;
    std::vector<Colour> pixels;  // of finished_, in its order
    uint64_t used;
  };
  struct Made {
    Colour under, made;
  };
  struct Turn {
    Colour fromColour, fromOutline, colour, outline;
    std::vector<Made> pixels;  // of over_, in its order
    uint64_t used;
  };
  const Pair& PairFor(Colour colour, Colour outline);
  // The turn from the colours drawn last to these, or a new one when none is kept (filled
  // by the draw that asked for it).
  Turn& TurnFor(Colour colour, Colour outline, bool& fresh);

  // The opaque spans' pixels (as chains of no blend from the face or the outline) and the
  // chains that start from an opaque layer, in the box's row order; then the chains that start
  // from the pixel below, in row order.
  std::vector<OutlinedText::Chain> finished_, over_;
  int boxW_ = 0, boxH_ = 0;
  std::vector<RowSpan> rowInk_;
  // Where each pixel lies from the box's top-left on a surface of that width.
  int stride_ = -1;
  std::vector<int32_t> finishedAt_, overAt_;
  std::vector<Pair> pairs_;
  std::vector<Turn> turns_;
  Colour lastColour_ = 0, lastOutline_ = 0;
  uint64_t draws_ = 0;
  size_t reused_ = 0, remembered_ = 0;
};

// The layers of texts drawn again: a text drawn once (most of the hall's and the options'
// texts until the screen changes) gets none, and is drawn layer by layer; one drawn twice
// among the last few (the title's prompt, every tick) has its layers worked out and kept.
class OutlinedTextCache {
 public:
  // Draws the text from its layers, or from a finished frame when it is the text drawn last
  // and its frame comes round; false when it is to be drawn layer by layer this time.
  bool Draw(const std::string& family, int sizeTenths, const std::string& text,
            const RenderedText& rendered, Surface& dst, Colour colour, Colour outline, int x,
            int y);
  // The bytes the finished frames hold (tests).
  size_t FrameBytes() const;
  // The text drawn last, when it was drawn from its finished frames wholly inside the surface:
  // its box on that surface and the columns it inked in each of the box's rows. Forgotten
  // once taken, and by any other text drawn.
  struct Inked {
    const Surface* dst = nullptr;
    Rect box;
    std::span<const RowSpan> rows;
  };
  Inked TakeInked();

 private:
  struct Key {
    std::string family;
    int sizeTenths;
    std::string text;
    auto operator<=>(const Key&) const = default;
  };
  struct Entry {
    explicit Entry(const RenderedText& rendered) : layers(rendered) {}
    OutlinedText layers;
    std::unique_ptr<FinishedFrames> frames;
  };
  std::map<Key, Entry> cache_;
  std::list<Key> order_, drawnOnce_;
  Entry* last_ = nullptr;  // the one text whose finished frames are kept
  Inked inked_;
};

// `over` laid on `under` with the given opacity, each channel rounded to the nearest.
Colour BlendAlpha(Colour under, Colour over, uint8_t alpha);

// Points in tenths, the key of a font size.
int PointTenths(double points);

}  // namespace gd

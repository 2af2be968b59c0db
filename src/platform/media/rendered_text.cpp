/*
 * Draws lines of text from coverage masks, doing less work the more often a text comes back.
 * RenderedTextCache hands out masks, and RenderedText::Draw blends one of them in one colour. For
 * outlined text, OutlinedTextCache::Draw returns false when it first meets a text, and the caller
 * then has to draw the layers one by one. When the text comes again, OutlinedText folds the layers
 * into one piece of work per pixel, and FinishedFrames, built from that, keeps the colours that
 * come out. Blends go through BlendAlpha on each route, so the routes agree.
 */
#include "platform/media/rendered_text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/platform.h"

namespace gd {
namespace {

constexpr size_t kCachedTexts = 256;
constexpr size_t kOutlinedTexts = 8, kDrawnOnce = 16;

}  // namespace

void RenderedText::FindRuns() {
  runs.clear();
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = &alpha[static_cast<size_t>(y * w)];
    for (int x = 0; x < w;) {
      if (row[x] == 0) {
        ++x;
        continue;
      }
      const int x0 = x;
      while (x < w && row[x] != 0) ++x;
      runs.push_back({y, x0, x});
    }
  }
}

void RenderedText::Draw(Surface& dst, Colour colour, int x, int y) const {
  for (const Run& run : runs) {
    const int row = y + run.y;
    if (row < 0 || row >= dst.h) continue;
    // The clip is in text columns: with x = -3 drawing starts at column 3, and with x = 95 on a
    // surface 100 wide it stops before column 5. A run wholly outside gives from >= to, and the
    // loop below does nothing.
    const int from = std::max(run.x0, -x), to = std::min(run.x1, dst.w - x);
    const uint8_t* a = &alpha[static_cast<size_t>(run.y * w)];
    Colour* out = &dst.px[dst.Index(0, row)] + x;
    for (int i = from; i < to; ++i)
      out[i] = a[i] == 255 ? colour : BlendAlpha(out[i], colour, a[i]);
  }
}

// A hit leaves order_ alone, so texts go out in the order they came in, not by last use. Map nodes
// do not move, so the reference holds until its entry is dropped, when the 256th new text after it
// is added.
const RenderedText& RenderedTextCache::Get(const std::string& family, int sizeTenths,
                                           const std::string& text) {
  Key key{family, sizeTenths, text};
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  RenderedText r = render_(family, sizeTenths, text);
  if (order_.size() >= kCachedTexts) {
    cache_.erase(order_.front());
    order_.pop_front();
  }
  order_.push_back(key);
  return cache_.emplace(std::move(key), std::move(r)).first->second;
}

// Each channel (under * (255 - alpha) + over * alpha + 127) / 255, all three at once in
// 16-bit lanes of one 64-bit number: no lane passes 65407, and (v + 1 + v / 256) / 256 is
// v / 255 for every v up to there.
Colour BlendAlpha(Colour under, Colour over, uint8_t alpha) {
  // Puts the channels 16 bits apart: 0x112233 becomes 0x001100220033. Bits above the low 24 are
  // dropped.
  auto spread = [](Colour c) {
    return (uint64_t{c} & 0xFF) | (uint64_t{c} & 0xFF00) << 8 | (uint64_t{c} & 0xFF0000) << 16;
  };
  constexpr uint64_t kLanes = 0x00FF00FF00FF;
  const uint64_t v = spread(under) * (255u - alpha) + spread(over) * alpha + 0x007F007F007F;
  // With under 0, over 255 and alpha 128 a lane holds 32767, and (32767 + 1 + 127) >> 8 is 128.
  // The masks take off the bits that each shift brings down from the lane above.
  const uint64_t q = (v + 0x000100010001 + (v >> 8 & kLanes)) >> 8 & kLanes;
  return static_cast<Colour>((q & 0xFF) | (q >> 8 & 0xFF00) | (q >> 16 & 0xFF0000));
}

OutlinedText::OutlinedText(const RenderedText& r) {
  // Chain keeps coordinates in 16 bits. A larger text leaves w and h at 0 and the lists empty, so
  // drawing it puts down nothing.
  if (r.w + 2 > 65535 || r.h + 2 > 65535) return;
  w = r.w + 2;
  h = r.h + 2;
  auto alphaAt = [&r](int x, int y) -> uint8_t {
    return x < 0 || y < 0 || x >= r.w || y >= r.h ? 0 : r.alpha[static_cast<size_t>(y * r.w + x)];
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Layer k of box pixel (x, y) is the text with its top-left at outline offset k; the
      // face is at (1, 1).
      uint8_t alpha[5];
      for (int k = 0; k < 4; ++k) {
        const auto& [ox, oy] = Platform::kOutlineOffsets[k];
        alpha[k] = alphaAt(x - 1 - ox, y - 1 - oy);
      }
      alpha[4] = alphaAt(x - 1, y - 1);
      // What lies under the last opaque layer cannot show, so the chain starts there. Coverages 0,
      // 255, 40, 0, 90 give from = 1, start 1, blends 40 and 90, and face = 2, since blend 1 is
      // the face's; the pixel goes to chains[2].
      int from = -1;
      for (int k = 0; k < 5; ++k)
        if (alpha[k] == 255) from = k;
      Chain c{static_cast<uint16_t>(x),
              static_cast<uint16_t>(y),
              static_cast<uint8_t>(from < 0    ? 0
                                   : from == 4 ? 2
                                               : 1),
              0,
              {}};
      int n = 0;
      for (int k = from + 1; k < 5; ++k) {
        if (!alpha[k]) continue;
        if (k == 4) c.face = static_cast<uint8_t>(c.face | 1 << n);
        c.alpha[n++] = alpha[k];
      }
      if (n > 0) {
        chains[n].push_back(c);
      } else if (from >= 0) {
        const Fill fill = from == 4 ? Fill::Face : Fill::Outline;
        if (!spans.empty() && spans.back().y == y && spans.back().x1 == x &&
            spans.back().fill == fill)
          ++spans.back().x1;
        else
          spans.push_back({y, x, x + 1, fill});
      }
    }
  }
}

namespace {
template <int N>
void DrawChains(Surface& dst, int bx, int by, const std::vector<OutlinedText::Chain>& chains,
                const Colour (&colours)[3]) {
  for (const auto& c : chains) {
    const int x = bx + c.x, y = by + c.y;
    if (x < 0 || y < 0 || x >= dst.w || y >= dst.h) continue;
    Colour& px = dst.px[dst.Index(x, y)];
    // colours[0] is never read: start 0 means the pixel already there, and a blend picks 1 or 2 by
    // its face bit.
    Colour v = c.start ? colours[c.start] : px;
    for (int k = 0; k < N; ++k) v = BlendAlpha(v, colours[1 + (c.face >> k & 1)], c.alpha[k]);
    px = v;
  }
}
}  // namespace

void OutlinedText::FillSpans(Surface& dst, Colour colour, Colour outline, int bx, int by) const {
  for (const Span& span : spans) {
    const int row = by + span.y;
    if (row < 0 || row >= dst.h) continue;
    const int from = std::max(span.x0, -bx), to = std::min(span.x1, dst.w - bx);
    // A span wholly off one side would hand std::fill a range that ends before it begins.
    if (from >= to) continue;
    Colour* out = &dst.px[dst.Index(0, row)] + bx;
    std::fill(out + from, out + to, span.fill == Fill::Face ? colour : outline);
  }
}

void OutlinedText::Draw(Surface& dst, Colour colour, Colour outline, int x, int y) const {
  // The box starts one pixel up and left of the text.
  const int bx = x - 1, by = y - 1;
  // A box pixel sits in one span or one chain at most, so the order of these passes does not
  // change the result.
  FillSpans(dst, colour, outline, bx, by);
  const Colour colours[3] = {0, outline, colour};
  DrawChains<1>(dst, bx, by, chains[1], colours);
  DrawChains<2>(dst, bx, by, chains[2], colours);
  DrawChains<3>(dst, bx, by, chains[3], colours);
  DrawChains<4>(dst, bx, by, chains[4], colours);
  DrawChains<5>(dst, bx, by, chains[5], colours);
}

namespace {

// The chain's blends over v.
Colour Blended(Colour v, const OutlinedText::Chain& c, const Colour (&colours)[3]) {
  // Kept coverages are never 0 and fill alpha from the front, so the first 0 ends the chain.
  for (int k = 0; k < 5 && c.alpha[k]; ++k)
    v = BlendAlpha(v, colours[1 + (c.face >> k & 1)], c.alpha[k]);
  return v;
}

bool InRowOrder(const OutlinedText::Chain& a, const OutlinedText::Chain& b) {
  return a.y != b.y ? a.y < b.y : a.x < b.x;
}

}  // namespace

FinishedFrames::FinishedFrames(const OutlinedText& text) {
  for (const OutlinedText::Span& span : text.spans) {
    const auto start = static_cast<uint8_t>(span.fill == OutlinedText::Fill::Face ? 2 : 1);
    for (int x = span.x0; x < span.x1; ++x)
      finished_.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(span.y), start, 0, {}});
  }
  for (int n = 1; n <= 5; ++n)
    for (const OutlinedText::Chain& c : text.chains[n]) (c.start ? finished_ : over_).push_back(c);
  // One sweep down the box for each kind of pixel, rather than one for each length of chain.
  std::sort(finished_.begin(), finished_.end(), InRowOrder);
  std::sort(over_.begin(), over_.end(), InRowOrder);
  rowInk_.assign(static_cast<size_t>(text.h), RowSpan{0, 0});
  for (const auto* chains : {&finished_, &over_})
    for (const OutlinedText::Chain& c : *chains) {
      boxW_ = std::max(boxW_, c.x + 1);
      boxH_ = std::max(boxH_, c.y + 1);
      RowSpan& row = rowInk_[c.y];
      // An empty span marks a row with no ink yet; without this step its 0 would stay as the left
      // edge.
      if (row.x0 == row.x1) row = {c.x, c.x + 1};
      row = {std::min(row.x0, int{c.x}), std::max(row.x1, c.x + 1)};
    }
}

namespace {
// The least recently used of a full list, or a new one at its end.
template <typename T>
T& Slot(std::vector<T>& kept, size_t most) {
  if (kept.size() < most) return kept.emplace_back();
  // A full list reuses a slot in place, old contents included, so the caller must overwrite it or
  // treat it as stale.
  return *std::min_element(kept.begin(), kept.end(),
                           [](const T& a, const T& b) { return a.used < b.used; });
}
}  // namespace

const FinishedFrames::Pair& FinishedFrames::PairFor(Colour colour, Colour outline) {
  auto pair = std::find_if(pairs_.begin(), pairs_.end(), [&](const Pair& p) {
    return p.colour == colour && p.outline == outline;
  });
  if (pair != pairs_.end()) {
    ++reused_;
    // draws_ goes up once per draw, here or below. TurnFor stamps its turn with the same number,
    // so PairFor has to run first.
    pair->used = ++draws_;
    return *pair;
  }
  const Colour colours[3] = {0, outline, colour};
  Pair& made = Slot(pairs_, kPairs);
  made.colour = colour;
  made.outline = outline;
  made.pixels.resize(finished_.size());
  for (size_t i = 0; i < finished_.size(); ++i)
    made.pixels[i] = Blended(colours[finished_[i].start], finished_[i], colours);
  made.used = ++draws_;
  return made;
}

FinishedFrames::Turn& FinishedFrames::TurnFor(Colour colour, Colour outline, bool& fresh) {
  auto turn = std::find_if(turns_.begin(), turns_.end(), [&](const Turn& t) {
    return t.colour == colour && t.outline == outline && t.fromColour == lastColour_ &&
           t.fromOutline == lastOutline_;
  });
  // fresh tells Draw that the pixel records are unset or belong to another turn, and must not be
  // compared.
  fresh = turn == turns_.end();
  Turn& t = fresh ? Slot(turns_, kTurns) : *turn;
  if (fresh) {
    t = {lastColour_, lastOutline_, colour, outline, std::move(t.pixels), 0};
    t.pixels.resize(over_.size());
  }
  t.used = draws_;
  return t;
}

bool FinishedFrames::Draw(Surface& dst, Colour colour, Colour outline, int x, int y) {
  const int bx = x - 1, by = y - 1;
  const Colour colours[3] = {0, outline, colour};
  const Pair& pair = PairFor(colour, outline);
  const bool inside = bx >= 0 && by >= 0 && bx + boxW_ <= dst.w && by + boxH_ <= dst.h;
  if (!inside) {
    // Over an edge: each pixel is cut to the surface.
    auto cut = [&](const OutlinedText::Chain& c) -> Colour* {
      const int px = bx + c.x, py = by + c.y;
      return px >= 0 && py >= 0 && px < dst.w && py < dst.h ? &dst.px[dst.Index(px, py)] : nullptr;
    };
    for (size_t i = 0; i < finished_.size(); ++i)
      if (Colour* px = cut(finished_[i])) *px = pair.pixels[i];
    for (const OutlinedText::Chain& c : over_)
      if (Colour* px = cut(c)) *px = Blended(*px, c, colours);
  } else {
    if (stride_ != dst.w) {
      stride_ = dst.w;
      auto offsets = [this](const std::vector<OutlinedText::Chain>& chains) {
        std::vector<int32_t> at(chains.size());
        for (size_t i = 0; i < chains.size(); ++i) at[i] = chains[i].y * stride_ + chains[i].x;
        return at;
      };
      finishedAt_ = offsets(finished_);
      overAt_ = offsets(over_);
    }
    Colour* base = &dst.px[dst.Index(bx, by)];
    const Colour* finished = pair.pixels.data();
    const int32_t* at = finishedAt_.data();
    for (size_t i = 0; i < finished_.size(); ++i) base[at[i]] = finished[i];
    bool fresh = false;
    Turn& turn = TurnFor(colour, outline, fresh);
    Made* made = turn.pixels.data();
    size_t remembered = 0;
    at = overAt_.data();
    for (size_t i = 0; i < over_.size(); ++i) {
      Colour& px = base[at[i]];
      // The result hangs on the pixel below and the turn's colours alone, so an equal pixel below
      // makes the kept result right, whatever was drawn in between. A mismatch blends and replaces
      // the record for next time.
      if (!fresh && px == made[i].under) {
        px = made[i].made;
        ++remembered;
      } else {
        const Colour v = Blended(px, over_[i], colours);
        made[i] = {px, v};
        px = v;
      }
    }
    remembered_ += remembered;
  }
  // Set on both paths, as the next draw looks up its turn by these, even after a draw cut at an
  // edge.
  lastColour_ = colour;
  lastOutline_ = outline;
  return inside;
}

size_t FinishedFrames::KeptBytes() const {
  size_t bytes = 0;
  for (const Pair& p : pairs_) bytes += p.pixels.size() * sizeof(Colour);
  for (const Turn& t : turns_) bytes += t.pixels.size() * sizeof(Made);
  return bytes;
}

bool OutlinedTextCache::Draw(const std::string& family, int sizeTenths, const std::string& text,
                             const RenderedText& rendered, Surface& dst, Colour colour,
                             Colour outline, int x, int y) {
  // Cleared first: its rows view a list inside the frames that may be freed just below, and a draw
  // that returns false must leave nothing to take.
  inked_ = {};
  Key key{family, sizeTenths, text};
  auto it = cache_.find(key);
  // Frames are kept for one text only, the one drawn over itself now: another text drawn
  // (the screen has changed) lets them go.
  if (last_ && (it == cache_.end() || last_ != &it->second)) {
    // last_ points into cache_, so it must be let go before an eviction below can erase its entry.
    last_->frames.reset();
    last_ = nullptr;
  }
  if (it == cache_.end()) {
    // At a first meeting just the key is noted. It stays on this list after the layers are built,
    // so a text evicted soon after is rebuilt at once.
    if (std::find(drawnOnce_.begin(), drawnOnce_.end(), key) == drawnOnce_.end()) {
      if (drawnOnce_.size() >= kDrawnOnce) drawnOnce_.pop_front();
      drawnOnce_.push_back(std::move(key));
      return false;
    }
    if (order_.size() >= kOutlinedTexts) {
      cache_.erase(order_.front());
      order_.pop_front();
    }
    order_.push_back(key);
    it = cache_.emplace(std::move(key), Entry(rendered)).first;
  }
  Entry& entry = it->second;
  last_ = &entry;
  if (!entry.frames) entry.frames = std::make_unique<FinishedFrames>(entry.layers);
  if (entry.frames->Draw(dst, colour, outline, x, y))
    inked_ = {&dst, {x - 1, y - 1, entry.layers.w, entry.layers.h}, entry.frames->RowInk()};
  return true;
}

// The rows view the frames' own list, which is freed when another text is drawn.
OutlinedTextCache::Inked OutlinedTextCache::TakeInked() { return std::exchange(inked_, {}); }

size_t OutlinedTextCache::FrameBytes() const {
  size_t bytes = 0;
  for (const auto& [key, entry] : cache_)
    if (entry.frames) bytes += entry.frames->KeptBytes();
  return bytes;
}

// Rounds rather than cuts, halves away from zero: 10.25 gives 103.
int PointTenths(double points) { return static_cast<int>(std::lround(points * 10)); }

}  // namespace gd

#include "solver/route.h"

#include "play/hero.h"
#include "play/setup.h"
#include "state/keys.h"

namespace gd {
namespace {

constexpr int kRecordBytes = 32;
constexpr int kEnterCode = 15;  // 16·(5·3 + 0): Enter is stored alone

int ActionNumber(int16_t act) { return act == VkZ ? 1 : (act == VkX ? 2 : 0); }

bool AtCell(int16_t x, int16_t y) { return x % 32 == 0 && y % 32 == 0; }

}  // namespace

Route RouteFromDemo(std::span<const uint8_t> bytes) {
  static constexpr int16_t kActions[] = {0, VkZ, VkX};
  Route route;
  for (size_t i = 1; i < bytes.size(); ++i) {
    const int b = bytes[i];
    if (b / 16 == kEnterCode) break;
    const int d = (b / 16) % 5;
    const RouteInput input{static_cast<int16_t>(d != 0 ? d + 36 : 0), kActions[b / 80]};
    route.insert(route.end(), static_cast<size_t>(b % 16 + 1), input);
  }
  return route;
}

std::vector<uint8_t> DemoFromRoute(const Route& route) {
  std::vector<uint8_t> out{16 * kEnterCode};  // the lead-in, as a recording writes it
  for (size_t i = 0; i < route.size();) {
    size_t n = 1;
    while (n < 16 && i + n < route.size() && route[i + n] == route[i]) ++n;
    const RouteInput& in = route[i];
    const int d = in.dir != 0 ? in.dir - 36 : 0;
    out.push_back(
        static_cast<uint8_t>(16 * (5 * ActionNumber(in.act) + d) + static_cast<int>(n) - 1));
    i += n;
  }
  out.push_back(16 * kEnterCode);
  while (out.size() % kRecordBytes != 0) out.push_back(0);
  return out;
}

bool StartRoutePlay(Game& game) {
  GameState& s = game.state;
  if (!SetupStage(game, ModePlay)) return false;
  // As a recorded demo plays: no stone is remembered for taking back, and the recorder,
  // with no file open, stores nothing.
  s.DemoMode = 1;
  s.OptSound = false;
  // Slots past BlockLife that setup did not free hold stale numbers; no rule reads them (the
  // ring never reaches them and no cell names them), and a search keeps the ring's stones only.
  for (size_t slot = 0; slot < kRingSize; ++slot) {
    if (s.RingX[slot] >= 0 &&
        s.RingSlot.At(s.RingY[slot], s.RingX[slot]) != static_cast<int>(slot)) {
      s.RingX[slot] = s.RingY[slot] = -1;
    }
  }
  return true;
}

bool ReadsInputNext(const GameState& s) {
  const ActorRec& h = s.Hero;
  if (s.GameMode != ModePlay || !AtCell(h.X, h.Y)) return false;
  const int col = h.X / 32, row = h.Y / 32;
  const int16_t t = s.Board.At(row, col);
  if (!GivesSupport(s.Board.At(row + 1, col)) && !GivesSupport(t)) return false;
  const int jewelHere = (t >= Jewel && t <= JewelLadder) ? 1 : 0;
  return s.JewelsLeft - jewelHere != 0;
}

RoutePlay PlayRoute(Game& game, const Route& route, int maxTicks) {
  GameState& s = game.state;
  RoutePlay play;
  play.readTicks.reserve(route.size());
  size_t next = 0;
  while (play.ticks < maxTicks) {
    if (ReadsInputNext(s)) {
      if (next == route.size()) {
        play.end = RouteEnd::RanOut;
        ++play.ticks;  // the give-up is read at this tick
        return play;
      }
      s.KeyDir = route[next].dir;
      s.KeyAct = route[next].act;
      ++next;
      play.readTicks.push_back(play.ticks + 1);
    }
    HeroTick(game);
    s.KeyDir = s.KeyAct = 0;
    ++play.ticks;
    if (s.GameMode != ModePlay) {
      play.end = s.GameMode == ModeClear ? RouteEnd::Clear : RouteEnd::Caught;
      return play;
    }
  }
  return play;
}

}  // namespace gd

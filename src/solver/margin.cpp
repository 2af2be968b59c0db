/*
 * Tests how much timing error a route survives by rewriting it once per slip and replaying each
 * variant from a fresh stage. HumanSlips lists the slips, ApplySlip builds the changed route and
 * PlayRoute judges it, with any end but a clear counted as a failure. SlipName and InputName put a
 * slip into words.
 */
#include "solver/margin.h"

#include "state/keys.h"

namespace gd {
namespace {

constexpr int kStartLate[] = {1, 2, 3, 5, 10};
constexpr int kKeyLate[] = {1, 2, 3};

std::string Ticks(int n) { return std::to_string(n) + (n == 1 ? " tick" : " ticks"); }

}  // namespace

std::vector<Slip> HumanSlips(const Route& route) {
  std::vector<Slip> slips;
  for (int n : kStartLate) slips.push_back({SlipKind::StartLate, n, 0});
  RouteInput before;
  for (size_t i = 0; i < route.size(); ++i) {
    const RouteInput& in = route[i];
    const bool keyEvent = !(in == before) && !in.Idle() && in.act != VkEnter;
    // Updated even for inputs skipped below, so right, idle, right counts as two key events.
    before = in;
    if (!keyEvent) continue;
    const int at = static_cast<int>(i);
    for (int n : kKeyLate) slips.push_back({SlipKind::KeyLate, n, at});
    if (i > 0 && route[i - 1].Idle()) slips.push_back({SlipKind::KeyEarly, 1, at});
  }
  return slips;
}

Route ApplySlip(const Route& route, const Slip& slip) {
  Route slipped = route;
  const auto at = slipped.begin() + slip.input;
  if (slip.kind == SlipKind::KeyEarly) {
    // Needs slip.input of at least 1; HumanSlips gives KeyEarly only where an idle input comes
    // just before, so idle, right becomes right.
    slipped.erase(at - 1);
  } else {
    slipped.insert(at, static_cast<size_t>(slip.ticks), RouteInput{});
  }
  return slipped;
}

std::string InputName(const RouteInput& input) {
  std::string name;
  switch (input.dir) {
    case VkLeft: name = "left"; break;
    case VkUp: name = "up"; break;
    case VkRight: name = "right"; break;
    case VkDown: name = "down"; break;
    default: break;
  }
  if (input.act == VkZ || input.act == VkX) {
    if (!name.empty()) name += '+';
    name += input.act == VkZ ? 'Z' : 'X';
  }
  return name.empty() ? "none" : name;
}

std::string SlipName(const Slip& slip, const Route& route, const std::vector<int>& readTicks) {
  if (slip.kind == SlipKind::StartLate) return "start " + Ticks(slip.ticks) + " late";
  const auto at = static_cast<size_t>(slip.input);
  std::string name = "input " + std::to_string(slip.input + 1) + " (";
  // A play that ended early read fewer inputs, so the tick is left out for one it never reached.
  if (at < readTicks.size()) name += "tick " + std::to_string(readTicks[at]) + ", ";
  name += InputName(route[at]) + ") " + Ticks(slip.ticks);
  return name + (slip.kind == SlipKind::KeyEarly ? " early" : " late");
}

Margin MeasureMargin(Game& game, const Route& route, int maxTicks, int stopAfter) {
  Margin margin;
  for (const Slip& slip : HumanSlips(route)) {
    ++margin.slips;
    if (!StartRoutePlay(game)) break;
    RoutePlay play = PlayRoute(game, ApplySlip(route, slip), maxTicks);
    if (play.end == RouteEnd::Clear) continue;
    margin.failures.push_back({slip, std::move(play)});
    // Tested after the push, so a stopAfter of 0 still records one failure.
    if (static_cast<int>(margin.failures.size()) >= stopAfter) break;
  }
  return margin;
}

// Ten inputs give 10 * 32 + 100 = 420 ticks.
int RouteTickCap(size_t inputs) { return static_cast<int>(inputs) * 32 + 100; }

}  // namespace gd

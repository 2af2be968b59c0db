#include "platform/headless/headless_platform.h"

#include "shell/core.h"

namespace gd {

void HeadlessPlatform::ApplyLayout(const WindowLayout& l) {
  layout = l;
  ++layoutCount;
  log.push_back("layout " + std::to_string(l.clientW) + "x" + std::to_string(l.clientH));
}

void HeadlessPlatform::ShowPict(const Surface&, std::span<const Rect> rects) {
  ++showCount;
  lastShown.assign(rects.begin(), rects.end());
}

std::optional<Surface> HeadlessPlatform::DecodePng(std::span<const unsigned char> bytes) {
  return DecodePngBytes(bytes);
}

FontRenderer& HeadlessPlatform::Fonts() {
  if (!fonts_) fonts_.emplace();
  return *fonts_;
}

TextSize HeadlessPlatform::MeasureText(const std::string& font, double points,
                                       const std::string& text) {
  if (!realText) return {static_cast<int>(text.size()) * 6, 12};
  return Fonts().Measure(font, points, text);
}

void HeadlessPlatform::DrawText(Surface& dst, const std::string& font, double points,
                                Colour colour, int x, int y, const std::string& text) {
  textDraws.emplace_back(points, text);
  if (realText) Fonts().Draw(dst, font, points, colour, x, y, text);
}

void HeadlessPlatform::SetTimer(TimerId id, int intervalMs, bool enabled) {
  TimerState& t = timers[id == TimerId::Timer1 ? 0 : 1];
  t.interval = intervalMs;
  t.enabled = enabled;
  t.due = nowMs + intervalMs;
  log.push_back(std::string(id == TimerId::Timer1 ? "Timer1 " : "Timer2 ") +
                (enabled ? "on " + std::to_string(intervalMs) : "off"));
  if (id == TimerId::Timer1 && enabled) timer1Settings.push_back(intervalMs);
}

bool HeadlessPlatform::JoyPoll(uint32_t& x, uint32_t& y, uint32_t& buttons) {
  if (!joyPresent || !joyPollOk) return false;
  x = joyX;
  y = joyY;
  buttons = joyButtons;
  return true;
}

void HeadlessPlatform::MessageBox(const std::string& text, MessageKind kind) {
  messages.push_back(kind == MessageKind::Warning ? "warning: " + text : text);
}

bool HeadlessPlatform::AskYesNo(const std::string& text) {
  messages.push_back("ask: " + text);
  if (yesNoAnswers.empty()) return false;
  const bool answer = yesNoAnswers.front();
  yesNoAnswers.pop_front();
  return answer;
}

std::optional<std::string> HeadlessPlatform::FileDialog(const FileDialogRequest& request) {
  fileRequests.push_back(request);
  if (fileAnswers.empty()) return std::nullopt;
  auto answer = fileAnswers.front();
  fileAnswers.pop_front();
  return answer;
}

bool HeadlessPlatform::MidiOpen(const std::string& path) {
  midiLog.push_back("open " + path);
  log.push_back("midi open");
  midiOpen = FileExists(path);
  midiPlaying = false;
  return midiOpen;
}

void HeadlessPlatform::MidiPlayFromStart() {
  midiLog.push_back("play");
  if (midiOpen) midiPlaying = true;
}

void HeadlessPlatform::MidiClose() {
  midiLog.push_back("close");
  log.push_back("midi close");
  midiOpen = false;
  midiPlaying = false;
}

bool FinishCloseIfAsked(Game& game, HeadlessPlatform& platform) {
  if (!platform.closeRequested || game.closing) return false;
  ShutDown(game);
  return true;
}

bool RunNextTimer(Game& game, HeadlessPlatform& platform) {
  int next = -1;
  for (int i = 0; i < 2; ++i) {
    const auto& t = platform.timers[i];
    if (!t.enabled || t.interval <= 0) continue;
    if (next < 0 || t.due < platform.timers[next].due) next = i;
  }
  if (next < 0 || game.closing) return false;
  auto& t = platform.timers[next];
  if (t.due > platform.nowMs) platform.nowMs = t.due;
  t.due = platform.nowMs + t.interval;
  if (next == 0)
    Timer1Tick(game);
  else
    Timer2Tick(game);
  FinishCloseIfAsked(game, platform);
  return true;
}

void RunFor(Game& game, HeadlessPlatform& platform, int64_t ms) {
  const int64_t end = platform.nowMs + ms;
  for (;;) {
    int64_t due = -1;
    for (const auto& t : platform.timers)
      if (t.enabled && t.interval > 0 && (due < 0 || t.due < due)) due = t.due;
    if (due < 0 || due > end || game.closing) break;
    RunNextTimer(game, platform);
  }
  platform.nowMs = end;
}

void RunTicks(Game& game, HeadlessPlatform& platform, int n) {
  for (int done = 0; done < n;) {
    const bool timer1Next = platform.timers[0].enabled && platform.timers[0].interval > 0 &&
                            (!platform.timers[1].enabled ||
                             platform.timers[0].due <= platform.timers[1].due);
    if (!RunNextTimer(game, platform)) return;
    if (timer1Next) ++done;
  }
}

void PressKey(Game& game, HeadlessPlatform& platform, int16_t key, int16_t shift) {
  if (game.closing) return;
  PictKeyDown(game, key, shift);
  FinishCloseIfAsked(game, platform);
}

void ReleaseKey(Game& game, HeadlessPlatform& platform, int16_t key, int16_t shift) {
  if (game.closing) return;
  PictKeyUp(game, key, shift);
  FinishCloseIfAsked(game, platform);
}

}  // namespace gd

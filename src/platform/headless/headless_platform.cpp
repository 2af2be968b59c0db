/*
 * Stands in for a real window, clock, sound device and user by recording the game's calls and
 * answering them from fields that a test sets beforehand. Layout changes, timer settings and music
 * calls share one log, which keeps their order relative to each other. Questions and file requests
 * take their answers from the front of a queue, one for each call. Drawing is recorded first and
 * reaches the real font renderer only while realText is on. Setting a timer here only stores its
 * state and due time; it starts nothing.
 */
#include "platform/headless/headless_platform.h"

#include "platform/files.h"

namespace gd {

void HeadlessPlatform::ApplyLayout(const WindowLayout& l) {
  layout = l;
  ++layoutCount;
  log.push_back("layout " + std::to_string(l.clientW) + "x" + std::to_string(l.clientH));
}

void HeadlessPlatform::ShowPict(const Surface&, std::span<const Rect> rects) {
  ++showCount;
  // Replaces the previous list, so only the latest call's rectangles remain.
  lastShown.assign(rects.begin(), rects.end());
}

std::optional<Surface> HeadlessPlatform::DecodePng(std::span<const unsigned char> bytes) {
  return DecodePngBytes(bytes);
}

FontRenderer& HeadlessPlatform::Fonts() {
  // Created on first use, so drawing and measuring with realText off never start the font library.
  if (!fonts_) fonts_.emplace();
  return *fonts_;
}

TextSize HeadlessPlatform::MeasureText(const std::string& font, double points,
                                       const std::string& text) {
  // Counts bytes, not characters: "abc" measures 18 x 12, and so does a single three-byte UTF-8
  // character.
  if (!realText) return {static_cast<int>(text.size()) * 6, 12};
  return Fonts().Measure(font, points, text);
}

void HeadlessPlatform::DrawText(Surface& dst, const std::string& font, double points, Colour colour,
                                int x, int y, const std::string& text) {
  textDraws.push_back({font, points, colour, x, y, text});
  const TextSize size = MeasureText(font, points, text);
  // Recorded even when nothing is drawn, with the same size that MeasureText gives the game.
  textRects.push_back({x, y, size.w, size.h});
  if (realText) Fonts().Draw(dst, font, points, colour, x, y, text);
}

void HeadlessPlatform::DrawOutlinedText(Surface& dst, const std::string& font, double points,
                                        Colour colour, Colour outline, int x, int y,
                                        const std::string& text) {
  if (!outlineInOnePass)
    return Platform::DrawOutlinedText(dst, font, points, colour, outline, x, y, text);
  // Recorded as the five texts it stands for (the outline at the four diagonals, then the face),
  // so that a test sees where and in what colour each layer went.
  for (const auto& [ox, oy] : Platform::kOutlineOffsets)
    textDraws.push_back({font, points, outline, x + ox, y + oy, text});
  textDraws.push_back({font, points, colour, x, y, text});
  const TextSize size = MeasureText(font, points, text);
  // The diagonal offsets reach one pixel past the text on each side: a 30 x 12 text at (10, 20) is
  // recorded as 32 x 14 at (9, 19).
  textRects.push_back({x - 1, y - 1, size.w + 2, size.h + 2});  // the five layers' box
  if (realText) Fonts().DrawOutlined(dst, font, points, colour, outline, x, y, text);
}

void HeadlessPlatform::SetTimer(TimerId id, int intervalMs, bool enabled) {
  TimerState& t = timers[id == TimerId::Timer1 ? 0 : 1];
  t.interval = intervalMs;
  t.enabled = enabled;
  // Counted from the current virtual time, so setting a running timer again restarts its wait: at
  // 500 ms an interval of 200 is due at 700.
  t.due = nowMs + intervalMs;
  log.push_back(std::string(id == TimerId::Timer1 ? "Timer1 " : "Timer2 ") +
                (enabled ? "on " + std::to_string(intervalMs) : "off"));
  if (id == TimerId::Timer1 && enabled) timer1Settings.push_back(intervalMs);
}

bool HeadlessPlatform::JoyPoll(uint32_t& x, uint32_t& y, uint32_t& buttons) {
  // On failure the three outputs are left untouched.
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
  // Logged before the queue is looked at, so a question without a scripted answer still shows up.
  messages.push_back("ask: " + text);
  if (yesNoAnswers.empty()) return false;
  const bool answer = yesNoAnswers.front();
  yesNoAnswers.pop_front();
  return answer;
}

std::optional<std::string> HeadlessPlatform::FileDialog(const FileDialogRequest& request) {
  fileRequests.push_back(request);
  if (fileAnswers.empty()) return std::nullopt;
  // The queued answer may itself be empty, which scripts a cancelled dialog followed by further
  // answers.
  auto answer = fileAnswers.front();
  fileAnswers.pop_front();
  return answer;
}

bool HeadlessPlatform::MidiOpen(const std::string& path) {
  midiLog.push_back("open " + path);
  log.push_back("midi open");
  // Any regular file opens, as its content is not examined. Since playing stays off until
  // MidiPlayFromStart, MidiStopped is true right after a successful open.
  midiOpen = FileExists(path);
  midiPlaying = false;
  return midiOpen;
}

void HeadlessPlatform::MidiPlayFromStart() {
  // The request is logged even with nothing open, but playing then stays off.
  midiLog.push_back("play");
  if (midiOpen) midiPlaying = true;
}

void HeadlessPlatform::MidiClose() {
  midiLog.push_back("close");
  log.push_back("midi close");
  midiOpen = false;
  midiPlaying = false;
}

}  // namespace gd

/*
 * Starts and stops a mode's background music and plays numbered sound effects through the
 * platform. A piece is opened, then started by the same watchdog that Timer2 uses to restart a
 * looped one, so a piece plays once simply because that timer stays off.
 */
#include "audio/sound.h"

#include <cstdio>

namespace gd {
namespace {

enum class MusicRule { None, Once, Loop };

MusicRule RuleOf(int16_t mode) {
  switch (mode) {
    case ModeIntro:
    case ModeClear:
    case ModeMiss: return MusicRule::Once;
    case ModeEdit:
    case ModePick:
    case ModeOption: return MusicRule::None;
    default: return mode >= ModeTitle && mode <= ModeFinal ? MusicRule::Loop : MusicRule::None;
  }
}

std::string NumberedFile(const GameState& s, char letter, int n, const char* extension) {
  char name[16];
  // Pads to at least two digits: W with 5 gives W05.wav. The longest 16-bit number still fits the
  // buffer.
  std::snprintf(name, sizeof name, "%c%02d%s", letter, n, extension);
  return s.DataPath + name;
}

}  // namespace

void PlayModeMusic(Game& game, int16_t n) {
  // Off before any early return, so the last loop's timer cannot restart a piece meant to play
  // once.
  game.platform.SetTimer(TimerId::Timer2, 100, false);
  if (!game.state.OptMusic) return;
  const MusicRule rule = RuleOf(n);
  if (rule == MusicRule::None) return;
  game.platform.MidiOpen(NumberedFile(game.state, 'M', n, ".mid"));
  MusicWatchdog(game);
  if (rule == MusicRule::Loop) game.platform.SetTimer(TimerId::Timer2, 100, true);
}

void StopMusic(Game& game) {
  game.platform.MidiClose();
  game.platform.SetTimer(TimerId::Timer2, 100, false);
}

void MusicWatchdog(Game& game) {
  if (game.platform.MidiStopped()) game.platform.MidiPlayFromStart();
}

void PlaySfx(Game& game, int16_t n) {
  if (!game.state.OptSound) return;
  game.platform.PlaySound(NumberedFile(game.state, 'W', n, ".wav"));
}

}  // namespace gd

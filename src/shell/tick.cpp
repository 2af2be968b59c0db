#include "shell/tick.h"

#include <cstdlib>

#include "editor/editor.h"
#include "editor/verify.h"
#include "gfx/hud.h"
#include "gfx/scene.h"
#include "gfx/sprites.h"
#include "gfx/text.h"
#include "hall/hall.h"
#include "platform/raster.h"
#include "play/hero.h"
#include "play/results.h"
#include "play/setup.h"
#include "shell/core.h"
#include "shell/help.h"
#include "shell/layout.h"
#include "shell/modes.h"
#include "state/hall_codes.h"
#include "state/keys.h"
#include "state/narrow.h"
#include "state/seam.h"

namespace gd {
namespace {

constexpr uint32_t kAxisLow = 0x6000, kAxisHigh = 0xC000;

int16_t JoyDirection(const JoyInfoRec& j) {
  int16_t d = 0;
  if (j.Y < kAxisLow) d = VkUp;
  if (j.Y > kAxisHigh) d = VkDown;
  if (j.X < kAxisLow) d = VkLeft;
  if (j.X > kAxisHigh) d = VkRight;
  return d;
}

int16_t JoyButton(uint32_t buttons) {
  int16_t b = 0;
  if (buttons & kJoyButton1) b = VkZ;
  if (buttons & kJoyButton2) b = VkX;
  return b;
}

// Departure [pad-keys]: a pad's Start, Back and Y go through the key-down handler in every mode:
// Start pauses a play and chooses elsewhere, Back is Esc, Y takes the last stone back.
// Returns false when the program is closing.
bool PadButtonKeys(Game& game, uint32_t pressed) {
  GameState& s = game.state;
  const std::pair<uint32_t, int16_t> keys[] = {
      {kPadStart, s.GameMode == ModePlay ? VkF3 : VkZ}, {kPadBack, VkEsc}, {kPadY, VkBack}};
  for (const auto& [bit, key] : keys) {
    if ((pressed & bit) == 0) continue;
    const bool quits = key == VkEsc && s.GameMode == ModeTitle;
    PictKeyDown(game, key, 0);
    if (quits || game.closing || (key == VkZ && s.GameMode == ModeTitle && s.TitleChoice == 3))
      return false;
  }
  return true;
}

// While the help is open the pad only closes it; the buttons that did count as up until they
// are let go, so the press goes no further.
void WatchPadUnderHelp(Game& game) {
  GameState& s = game.state;
  JoyInfoRec& j = s.JoyInfo;
  const uint32_t before = j.Buttons;
  if (!game.platform.JoyPoll(j.X, j.Y, j.Buttons)) return;
  if ((j.Buttons & ~before) == 0) return;
  game.padHeldByHelp = j.Buttons;
  CloseHelp(game);
}

void TitleStep(Game& game) {
  GameState& s = game.state;
  s.ModeTick = I16((s.ModeTick + 1) % 31);
  const int v = 255 - std::abs(s.ModeTick - 15) * 16;
  const std::string prompt =
      std::string("- Push Zkey or Xkey ") + (s.JoyActive ? "or 1buton or 2button -" : "-");
  DrawOutlinedText(game, prompt, s.JoyActive ? 16 : 18, Rgb(v, v, 255), Rgb(255 - v, 255 - v, 255),
                   344, 0, false);
}

void IntroStep(Game& game) {
  GameState& s = game.state;
  const int t = s.ModeTick;
  s.ModeTick = I16(t + 1);
  const int v = 256 - std::abs(t - 15) * 16;
  const int o = v >= 192 ? (v - 192) * 2 : 0;
  DrawOutlinedText(game, StageTitle(s, true), 24, Rgb(v, v, v), Rgb(o, o, o), 0, 0, false);
  // Departure [intro-refused]: a stage that set-up refuses shows its message once and the
  // walker is back in the hall, where the message came on every tick before.
  if (s.ModeTick >= 32 && !SetupStage(game, ModePlay)) SetMode(game, ModeHall, WalkHop);
}

void ClearStep(Game& game) {
  GameState& s = game.state;
  const int t = s.ModeTick;
  if (t < 34) {
    s.ModeTick = I16(t + 1);
    if (s.AnimStep < 16) ++s.AnimStep;
    for (int i = 0; i <= s.MonsterLast && i < kMaxMonsters; ++i) {
      MonsterRec& m = s.Monsters[static_cast<size_t>(i)];
      if (m.Y >= 384) continue;
      RedrawUnderActor(game, m.X, m.Y);
      m.Y = I16(m.Y + s.AnimStep);
      if (s.ModeTick > 32) s.ModeTick = 32;
    }
    for (int i = 0; i <= s.MonsterLast && i < kMaxMonsters; ++i) {
      const MonsterRec& m = s.Monsters[static_cast<size_t>(i)];
      DrawActor(game, kSheetMonster, m.X, m.Y, kPoseSingle, 0);
    }
    const int c = s.ModeTick < 32 ? 256 - std::abs(s.ModeTick - 16) * 16 : 0;
    DrawClearResults(game, I16(c));
    return;
  }
  if (t < 99) return;
  if (InTestPlay(s))
    SetMode(game, ModeEdit, 0);
  else
    SetMode(game, ModeHall, HallEntryAfterClear(s));
}

void MissStep(Game& game) {
  GameState& s = game.state;
  if (s.AnimStep < 16) ++s.AnimStep;
  ++s.ModeTick;
  const int16_t blink = I16((s.ModeTick / 2) % 2);
  RedrawUnderActor(game, s.Hero.X, s.Hero.Y);
  // Kept on purpose [miss-overdraw]: each frame is drawn over the last, without the cell under it.
  for (int i = 0; i <= s.MonsterLast && i < kMaxMonsters; ++i) {
    const MonsterRec& m = s.Monsters[static_cast<size_t>(i)];
    DrawActor(game, kSheetMonster, m.X, m.Y, kPoseFront, blink);
  }
  s.Hero.Y = I16(s.Hero.Y + s.AnimStep);
  DrawStatusLine(game);
  DrawActor(game, kSheetHero, s.Hero.X, s.Hero.Y, kPoseSingle, 0);
  if (s.Hero.Y < 384 && s.ModeTick < 32) return;
  if (InTestPlay(s)) {
    SetMode(game, ModeEdit, 0);
    return;
  }
  --s.Lives;
  SetMode(game, s.Lives >= 0 ? ModeIntro : ModeGameOver, 0);
}

void EndingStep(Game& game) {
  GameState& s = game.state;
  s.ModeTick = I16((s.ModeTick + 1) % 2);
  if (game.drawing) {
    const double sc = s.ScreenScale;
    MarkDrawn(game,
              FillBox(game.Pict, static_cast<int>(224 * sc), static_cast<int>(318 * sc),
                      static_cast<int>(256 * sc) - 1, static_cast<int>(352 * sc) - 1, kBlack));
  }
  DrawActor(game, kSheetHero, 224, I16(320 - 2 * s.ModeTick), kPoseCheer, s.ModeTick);
}

void ModeStep(Game& game) {
  GameState& s = game.state;
  switch (s.GameMode) {
    case ModeTitle: TitleStep(game); break;
    case ModeHall: HallTick(game); break;
    case ModeIntro: IntroStep(game); break;
    case ModePlay:
      if (s.Paused) break;
      HeroTick(game);
      DrawQuotaHud(game, true);
      break;
    case ModeClear: ClearStep(game); break;
    case ModeMiss: MissStep(game); break;
    case ModeEdit:
      PollVerify(game);
      if (s.KeyDir != 0 || s.KeyAct != 0 || s.KeyMask != 0) EditorTick(game);
      break;
    case ModePick:
      if (s.ModeTick < 30 && ++s.ModeTick == 30) Paint(game);
      break;
    case ModeGameOver:
      if (s.ModeTick < 5) ++s.ModeTick;
      break;
    case ModeEnding: EndingStep(game); break;
    case ModeScene: SceneStep(game); break;
    default: break;
  }
}

}  // namespace

bool PollJoystick(Game& game) {
  GameState& s = game.state;
  if (!s.JoyActive) return true;
  JoyInfoRec& j = s.JoyInfo;
  const uint32_t before = j.Buttons & ~game.padHeldByHelp;
  if (!game.platform.JoyPoll(j.X, j.Y, j.Buttons)) return true;
  game.padHeldByHelp &= j.Buttons;
  const uint32_t held = j.Buttons & ~game.padHeldByHelp;
  if (!PadButtonKeys(game, held & ~before)) return false;
  const int16_t d = JoyDirection(j), b = JoyButton(held);
  if (s.GameMode == ModePlay && s.DemoMode != 2) {
    s.JoyDir = d;
    s.JoyAct = b;
    return true;
  }
  if (b == 0) {
    s.JoyBtnHeld = false;
  } else if (!s.JoyBtnHeld) {
    PictKeyDown(game, b, 0);
    s.JoyBtnHeld = true;
    if (s.GameMode == ModeTitle && s.TitleChoice == 3) return false;
  }
  if (d != 0) {
    if (s.JoyRepeat < 2) PictKeyDown(game, d, 0);
    // One key at once, none on the next 9 ticks, then one on every tick.
    if (s.JoyRepeat == 0)
      s.JoyRepeat = 10;
    else if (s.JoyRepeat > 1)
      --s.JoyRepeat;
  } else {
    s.JoyRepeat = 0;
  }
  return true;
}

void RunTick(Game& game) {
  GameState& s = game.state;
  if (!s.JoyActive && s.OptJoystick) {
    // Departure [pad-plug]: a pad plugged in while the game runs is taken up as one present at
    // start-up would be.
    InitJoystick(game);
    if (s.JoyActive && s.GameMode == ModeTitle && !s.HelpOpen) Paint(game);
  }
  if (s.HelpOpen) {
    if (s.JoyActive) WatchPadUnderHelp(game);
    return;
  }
  if (!PollJoystick(game)) return;
  if (game.closing) return;
  ModeStep(game);
}

}  // namespace gd

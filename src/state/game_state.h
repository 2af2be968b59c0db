#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "state/grid.h"
#include "state/key_map.h"
#include "state/tiles.h"

namespace gd {

// Departure [whole-seconds]: dates are whole seconds, not fractions of a day; the game only
// reads the clock, adds and subtracts.
using DateTime = int64_t;

enum GameModeNo : int16_t {
  ModeTitle = 0,
  ModeHall = 1,
  ModeIntro = 2,
  ModePlay = 3,
  ModeClear = 4,
  ModeMiss = 5,
  ModeEdit = 6,
  ModePick = 7,
  ModeOption = 8,
  ModeGameOver = 9,
  ModeEnding = 10,
  ModeScene = 11,
  ModeFinal = 12,
};

inline constexpr int kStageCount = 111;  // 0 the editor's stage, 1..10 lessons, 11..110 main
inline constexpr int kStageLines = 13;   // header line, then rows 0..11
inline constexpr int kHallTextCount = 24;
inline constexpr int kRingSize = 201;  // slots 0..200; BlockLife of them are used
inline constexpr int kMaxMonsters = 5;

struct ActorRec {
  int16_t X = 0, Y = 0, Facing = 0, Frame = 0;
  bool operator==(const ActorRec&) const = default;
};

struct MonsterRec {
  int16_t X = 0, Y = 0, Dir = 0, DX = 0, DY = 0, Face = 0, Frame = 0;
  bool operator==(const MonsterRec&) const = default;
};

// The platform's extended joystick position record: size, flags, X, Y, Z, R, U, V,
// buttons, button number, point of view, two reserved.
struct JoyInfoRec {
  uint32_t Size = 0, Flags = 0, X = 32768, Y = 32768, Z = 0, R = 0, U = 0, V = 0;
  uint32_t Buttons = 0, ButtonNumber = 0, Pov = 0, Reserved1 = 0, Reserved2 = 0;
};

inline constexpr int kStageRows = 12;  // rows 0..11 of a stage
inline constexpr int kStageCols = 15;  // columns 0..14

using BoardGrid = Grid<-1, kStageRows + 1, kStageCols, Wall>;  // row -1 is all Wall
using StageGrid = Grid<0, kStageRows, kStageCols, Wall>;
using SlotGrid = Grid<0, kStageRows, kStageCols, -1>;
using HallGrid = Grid<6, 6, kStageCols, 0>;

// Every field the game keeps, by the subsystem that owns it.
struct GameState {
  // Shell: mode, counters, joystick, latches, options, scale.
  int16_t GameMode = ModeTitle;
  int16_t ModeTick = 0;
  int16_t AnimStep = 0;
  int16_t TitleChoice = 0;
  int16_t SubState = 0;
  std::string DataPath;   // the game's data files, read only
  std::string WritePath;  // the save file and DemoData.dat; empty: DataPath (see SaveFolder)
  JoyInfoRec JoyInfo;
  bool JoyActive = false;
  bool JoyBtnHeld = false;
  int16_t JoyRepeat = 0;
  int16_t JoyDir = 0;
  int16_t JoyAct = 0;
  int16_t KeyDir = 0;
  int16_t KeyAct = 0;
  bool OptJoystick = false;
  bool OptMusic = false;
  bool OptSound = false;
  float ScreenScale = 1.0f;
  int16_t Lives = 0;
  int16_t EnemySpeed = 0;
  int16_t BlockLife = 0;

  // Stage play: stage text and grids, actors, the stone ring, the clock, results.
  std::array<std::array<std::string, kStageLines>, kStageCount> StageText;
  StageGrid StageDef;
  BoardGrid Board;
  int16_t StageNo = 0;
  ActorRec Hero;
  std::array<MonsterRec, kMaxMonsters> Monsters;
  int16_t MonsterLast = 0;
  int16_t JewelsLeft = 0;
  int16_t RingPos = 0;
  std::array<int16_t, kRingSize> RingX{};
  std::array<int16_t, kRingSize> RingY{};
  SlotGrid RingSlot;
  int16_t LastStoneX = 0, LastStoneY = 0;
  bool Paused = false;
  DateTime StartTime = 0, EndTime = 0, Deadline = 0, PauseMark = 0;
  int16_t StoneCount = 0;
  int16_t QuotaStones = 0;
  int16_t QuotaTime = 0;
  int16_t QuotaMode = 0;
  int16_t StageResult = 0;
  std::array<int16_t, kStageCount> ClearState{};
  int16_t ClearedCount = 0, QuotaCount = 0, LessonCount = 0;
  int16_t HeroDX = 0, HeroDY = 0;
  bool HeroAnim = false;

  // Castle hall: position, floor layout, sign texts, last drawn walker cell.
  int16_t Floor = 0, DoorCol = 0, HallRow = 0;
  HallGrid HallMap;
  std::array<std::string, kHallTextCount> HallText;
  int16_t WalkerCellX = 0, WalkerCellY = 0;

  // Presentation: scene script and sprites, what the HUD last drew.
  std::string SceneScript, SceneSprites;
  DateTime ClockNow = 0;
  std::string HudClock;
  int16_t HudStones = 0;
  bool HudAlert = false;

  // Stage editor and picker.
  int16_t CursorX = 0, CursorY = 0;
  int16_t KeyMask = 0, PlaceMask = 0;
  bool ScrollMode = false;
  int16_t PickStage = 0;
  std::string StageFile, DemoFile;
  bool StageDirty = false;

  // Beyond the original: the help shown over any screen; fullscreen and the play keys (the
  // settings file).
  bool HelpOpen = false;
  DateTime HelpMark = 0;  // when the help opened: a play's clock skips the time it was open
  bool Fullscreen = false;
  KeyMapRec KeyMap = DefaultKeyMap();
  // The options' key page: the row (-1 closed, 0..8 an action, 9 the defaults), the first or
  // second key, whether a key is being asked for, and the last refusal (0 none, 1 a key of the
  // game's own, 2 + action: the key is that action's).
  int16_t KeyPageRow = -1;
  int16_t KeyPageSlot = 0;
  bool KeyPageAsking = false;
  int16_t KeyPageNote = 0;

  // Demo recording and playback.
  int16_t DemoMode = 0;
  std::array<uint8_t, 32> DemoBuf{};
  int16_t DemoRec = 0, DemoPos = 0, DemoRun = 0, DemoSpeed = 0, DemoDir = 0, DemoAct = 0;
};

// The folder of the save file and DemoData.dat. The simulator and most tests keep everything
// in one folder and set only DataPath.
inline const std::string& SaveFolder(const GameState& s) {
  return s.WritePath.empty() ? s.DataPath : s.WritePath;
}

}  // namespace gd

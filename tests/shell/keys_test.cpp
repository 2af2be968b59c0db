#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "gfx/help.h"
#include "play/stage_text.h"
#include "shell/core.h"
#include "shell/key_page.h"
#include "shell/keyboard.h"
#include "state/key_map.h"
#include "state/keys.h"
#include "state/seam.h"
#include "store/settings.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

using test::EnterPlay;
using test::StartedGame;

// A key of an English layout: its label and its place are the same.
constexpr KeyboardKey Key(int16_t vk) { return {vk, vk}; }
constexpr int16_t VkA = 65, VkQ = 81, VkS = 83, VkY = 89;

void Tap(StartedGame& g, KeyboardKey key) {
  KeyboardKeyDown(g.game, key, 0);
  KeyboardKeyUp(g.game, key, 0);
  FinishCloseIfAsked(g.game, g.platform);
}

// The key page from the title: OPTION with the left stone's key, whatever it is, then Tab.
void OpenThePage(StartedGame& g) {
  g.s().TitleChoice = 2;
  Tap(g, Key(g.s().KeyMap[ActStoneLeft][0]));
  Tap(g, Key(VkTab));
  ASSERT_TRUE(KeyPageOpen(g.s()));
}

TEST(KeyMap, BindsRefusesAndRestores) {
  KeyMapRec map = DefaultKeyMap();
  struct Case {
    int action, slot;
    int16_t place;
    BindResult result;
    int takenBy;
  } cases[] = {
      {ActStoneRight, 1, VkQ, BindResult::Bound, -1},
      {ActUp, 1, VkQ, BindResult::Taken, ActStoneRight},  // a key taken twice
      {ActStoneRight, 0, VkX, BindResult::Bound, -1},     // where it already is
      {ActStoneRight, 1, VkX, BindResult::Taken, ActStoneRight},
      {ActLeft, 1, VkEsc, BindResult::Reserved, -1},
      {ActLeft, 1, VkF1, BindResult::Reserved, -1},
      {ActLeft, 1, VkF2, BindResult::Reserved, -1},
      {ActLeft, 1, VkF11, BindResult::Reserved, -1},
      {ActLeft, 1, VkTab, BindResult::Reserved, -1},
      {ActLeft, 1, 250, BindResult::Reserved, -1},  // a place the game has no name for
      {ActLeft, 0, VkA, BindResult::Bound, -1},
  };
  for (const Case& c : cases) {
    int takenBy = -2;
    EXPECT_EQ(BindKey(map, c.action, c.slot, c.place, takenBy), c.result) << c.place;
    EXPECT_EQ(takenBy, c.takenBy) << c.place;
  }
  EXPECT_EQ(map[ActStoneRight][1], VkQ);
  EXPECT_EQ(map[ActUp][1], 0);
  EXPECT_EQ(map[ActLeft][0], VkA);
  EXPECT_EQ(ActionOfPlace(map, VkLeft), -1);  // the arrow was replaced
  EXPECT_TRUE(IsUsableKeyMap(map));
  EXPECT_NE(map, DefaultKeyMap());
}

TEST(KeyMap, EachActionGivesItsOwnCode) {
  const int16_t codes[] = {37, 38, 39, 40, 90, 88, 8, 13, 114};
  const KeyMapRec map = DefaultKeyMap();
  for (int a = 0; a < kActionCount; ++a) {
    EXPECT_EQ(ActionCode(a), codes[a]);
    EXPECT_EQ(map[static_cast<size_t>(a)][0], codes[a]);  // each in its own place
    EXPECT_EQ(PlaceFromName(PlaceName(codes[a])), codes[a]);
  }
}

// Outside the editor a key counts by its place; a play key's letter elsewhere means nothing. In
// the editor every key is its label.
TEST(Keyboard, ThePlaceCountsOutsideTheEditorAndTheLabelInIt) {
  StartedGame g;
  const KeyboardKey zPlaceOnGerman{VkY, VkZ}, zLabelOnGerman{VkZ, VkY};
  const KeyboardKey sOnDvorak{VkS, 186};  // Dvorak prints S where English has the semicolon
  struct Case {
    int16_t mode;
    KeyboardKey key;
    int16_t code;
  } cases[] = {
      {ModePlay, Key(VkZ), VkZ},
      {ModePlay, zPlaceOnGerman, VkZ},
      {ModePlay, zLabelOnGerman, 0},
      {ModeTitle, zPlaceOnGerman, VkZ},
      {ModeHall, zLabelOnGerman, 0},
      {ModeOption, zPlaceOnGerman, VkZ},
      {ModeEdit, zLabelOnGerman, VkZ},
      {ModeEdit, zPlaceOnGerman, VkY},
      {ModeEdit, sOnDvorak, VkS},
      {ModePick, zLabelOnGerman, VkZ},
      {ModePlay, Key(VkEsc), VkEsc},
      {ModePlay, Key(VkF1), VkF1},
      {ModeIntro, Key(VkR), VkR},
      {ModePlay, Key(VkBack), VkBack},
      {ModePlay, {VkEnter, VkEnter}, VkEnter},
  };
  for (const Case& c : cases) {
    g.s().GameMode = c.mode;
    EXPECT_EQ(GameKeyCodeOf(g.s(), c.key), c.code)
        << "mode " << c.mode << " label " << c.key.label << " place " << c.key.place;
  }
}

TEST(Keyboard, TheEditorsLetterCommandsKeepTheirLetters) {
  StartedGame g;
  g.s().TitleChoice = 1;
  Tap(g, Key(VkZ));
  ASSERT_EQ(g.s().GameMode, ModeEdit);
  KeyboardKeyDown(g.game, {VkS, 186}, 0);  // the key labelled S, wherever it is
  EXPECT_EQ(g.s().KeyAct, VkS);
}

// The key page: asks for each key in turn, refuses a key already taken and the game's own,
// ends the question on Esc, and every change reaches the settings file.
TEST(KeyPage, RemapsInTurnRefusesAndKeepsTheChoice) {
  StartedGame g;
  g.platform.configFolder = g.folder.Path() + "config/";
  OpenThePage(g);
  for (int i = 0; i < ActStoneRight; ++i) Tap(g, Key(VkDown));
  Tap(g, Key(VkRight));  // the second key
  Tap(g, Key(VkEnter));
  ASSERT_TRUE(g.s().KeyPageAsking);
  Tap(g, Key(VkQ));
  EXPECT_EQ(g.s().KeyMap[ActStoneRight][1], VkQ);
  EXPECT_EQ(g.s().KeyPageRow, ActTakeBack);  // and on to the next action
  EXPECT_TRUE(g.s().KeyPageAsking);
  Tap(g, Key(VkX));  // the first key of STONE RIGHT: refused, the question stays
  EXPECT_EQ(g.s().KeyPageNote, 2 + ActStoneRight);
  EXPECT_EQ(g.s().KeyMap[ActTakeBack][1], 0);
  Tap(g, Key(VkF1));  // the game's own
  EXPECT_EQ(g.s().KeyPageNote, 1);
  EXPECT_FALSE(g.s().HelpOpen);
  Tap(g, Key(VkA));
  EXPECT_EQ(g.s().KeyMap[ActTakeBack][1], VkA);
  Tap(g, Key(VkEsc));  // ends the question, not the page
  EXPECT_FALSE(g.s().KeyPageAsking);
  EXPECT_TRUE(KeyPageOpen(g.s()));

  const auto lines = ReadTextLines(g.platform.configFolder + kSettingsFileName);
  ASSERT_TRUE(lines);
  const auto read = ParseSettings(*lines);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->keys, g.s().KeyMap);

  Tap(g, Key(VkEsc));  // back to the options' four lines
  EXPECT_EQ(g.s().GameMode, ModeOption);
  EXPECT_FALSE(KeyPageOpen(g.s()));
  EXPECT_EQ(g.s().SubState, 0);
  Tap(g, Key(VkEsc));
  EXPECT_EQ(g.s().GameMode, ModeTitle);
}

TEST(KeyPage, ClearsASecondKeyAndRestoresTheDefaults) {
  StartedGame g;
  g.platform.configFolder = g.folder.Path() + "config/";
  g.s().KeyMap[ActLeft][1] = VkA;
  g.s().KeyMap[ActStoneLeft][0] = VkQ;
  OpenThePage(g);
  Tap(g, Key(VkDelete));  // on the first key: every action keeps one
  EXPECT_EQ(g.s().KeyMap[ActLeft][0], VkLeft);
  Tap(g, Key(VkRight));
  Tap(g, Key(VkDelete));
  EXPECT_EQ(g.s().KeyMap[ActLeft][1], 0);
  Tap(g, Key(VkUp));  // round to the last line
  EXPECT_EQ(g.s().KeyPageRow, kKeyPageDefaultsRow);
  Tap(g, Key(VkEnter));
  EXPECT_EQ(g.s().KeyMap, DefaultKeyMap());
  const auto read = ParseSettings(*ReadTextLines(g.platform.configFolder + kSettingsFileName));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->keys, DefaultKeyMap());
}

// The key that asked, held on, is no answer.
TEST(KeyPage, TheAutoRepeatOfTheAskingKeyIsNoAnswer) {
  StartedGame g;
  OpenThePage(g);
  KeyboardKeyDown(g.game, Key(VkEnter), 0);
  ASSERT_TRUE(g.s().KeyPageAsking);
  const KeyboardKey repeat{VkEnter, VkEnter, true};
  KeyboardKeyDown(g.game, repeat, 0);
  KeyboardKeyDown(g.game, repeat, 0);
  EXPECT_TRUE(g.s().KeyPageAsking);
  EXPECT_EQ(g.s().KeyPageNote, 0);
  EXPECT_EQ(g.s().KeyPageRow, ActLeft);
  KeyboardKeyUp(g.game, Key(VkEnter), 0);
  KeyboardKeyDown(g.game, Key(VkA), 0);
  EXPECT_EQ(g.s().KeyMap[ActLeft][0], VkA);
  KeyboardKeyDown(g.game, {VkA, VkA, true}, 0);  // held on: not the next action's answer too
  EXPECT_EQ(g.s().KeyMap[ActUp][0], VkUp);
  EXPECT_EQ(g.s().KeyPageNote, 0);
}

// Chosen keys act as the ones they stand for, with the same codes; the keys they replaced no
// longer do. The help shows the keys in force.
TEST(Keyboard, ARemappedKeyActsAndTheHelpNamesIt) {
  StartedGame g;
  g.s().KeyMap[ActLeft][1] = VkA;
  g.s().KeyMap[ActStoneRight][0] = VkQ;
  EnterPlay(g);
  KeyboardKeyDown(g.game, Key(VkA), 0);
  EXPECT_EQ(g.s().KeyDir, VkLeft);
  KeyboardKeyUp(g.game, Key(VkA), 0);
  EXPECT_EQ(g.s().KeyDir, 0);
  KeyboardKeyDown(g.game, Key(VkX), 0);  // no longer a play key
  EXPECT_EQ(g.s().KeyAct, 0);
  KeyboardKeyUp(g.game, Key(VkX), 0);
  KeyboardKeyDown(g.game, Key(VkQ), 0);
  EXPECT_EQ(g.s().KeyAct, VkX);
  g.Ticks(4);
  EXPECT_EQ(g.s().StoneCount, 1);
  KeyboardKeyUp(g.game, Key(VkQ), 0);

  bool left = false, right = false;
  for (const HelpRow& row : HelpFor(g.game).rows) {
    left = left || row.keys.find("←・A") != std::string::npos;
    right = right || row.keys == "Q";
  }
  EXPECT_TRUE(left);
  EXPECT_TRUE(right);
}

// A key let go after the game has moved on releases what its press latched.
TEST(Keyboard, AReleaseGivesWhatThePressGave) {
  StartedGame g;
  g.s().KeyMap[ActRight][1] = VkS;
  EnterPlay(g);
  KeyboardKeyDown(g.game, Key(VkS), 0);
  EXPECT_EQ(g.s().KeyDir, VkRight);
  g.s().KeyMap[ActRight][1] = 0;  // as if the binding had changed meanwhile
  KeyboardKeyUp(g.game, Key(VkS), 0);
  EXPECT_EQ(g.s().KeyDir, 0);
}

TEST(KeySettings, ReadsKeysAndRefusesKeysThatCannotBeUsed) {
  const auto good = ParseSettings({"left = Left, A", "stone-right=X,Keypad1", "pause = P"});
  ASSERT_TRUE(good);
  EXPECT_EQ(good->keys[ActLeft], (std::array<int16_t, 2>{VkLeft, VkA}));
  EXPECT_EQ(good->keys[ActStoneRight], (std::array<int16_t, 2>{VkX, 97}));
  EXPECT_EQ(good->keys[ActPause][0], 80);
  EXPECT_EQ(good->keys[ActUp][0], VkUp);  // not named: its default
  const std::vector<std::string> damaged[] = {
      {"stone-left = Nope"}, {"left = Z"},  // Z is still the left stone's
      {"left = Esc"},        {"up = Tab"},  {"left = A, B, C"},  {"left = "},
      {"left = , A"},        {"left = A,"}, {"down = Up, Down"},  // Up is still up's
  };
  for (const auto& lines : damaged) EXPECT_FALSE(ParseSettings(lines)) << lines[0];
  Settings settings;
  settings.keys[ActDown][1] = 83;
  settings.keys[ActGiveUp][0] = 186;
  EXPECT_EQ(ParseSettings(SettingsLines(settings)), settings);
}

TEST(KeySettings, ADamagedKeyLineKeepsEveryDefaultAndTheFileAsItWas) {
  test::TempProgramFolder folder;
  const std::string config = folder.Path() + "config/";
  std::filesystem::create_directories(config);
  const std::string text = "fullscreen = yes\nleft = A\nright = A\n";
  std::ofstream(config + kSettingsFileName, std::ios::binary) << text;
  HeadlessPlatform platform;
  platform.programFolder = folder.Path();
  platform.configFolder = config;
  Game game(platform);
  ASSERT_TRUE(StartUp(game));
  EXPECT_EQ(game.state.KeyMap, DefaultKeyMap());
  EXPECT_FALSE(game.state.Fullscreen);
  ShutDown(game);
  const auto bytes = ReadFileBytes(config + kSettingsFileName, 1024);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), text);
}

}  // namespace
}  // namespace gd

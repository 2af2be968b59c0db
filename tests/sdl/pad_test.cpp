#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/sdl/sdl_platform.h"
#include "play/stage_text.h"
#include "shell/core.h"
#include "state/hall_codes.h"
#include "state/keys.h"
#include "state/seam.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

// A pad as SDL's virtual devices give it: a game controller with every button and axis of the
// standard layout, or a plain joystick SDL knows no layout for.
SDL_VirtualJoystickDesc PadDesc(bool controller) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
  desc.naxes = controller ? SDL_CONTROLLER_AXIS_MAX : 2;
  desc.nbuttons = controller ? SDL_CONTROLLER_BUTTON_MAX : 4;
  desc.vendor_id = 0x1209;
  desc.product_id = controller ? 0x0001 : 0x0002;
  desc.name = controller ? "Test Pad" : "Test Stick";
  return desc;
}

// The GUID SDL gives the plain virtual joystick, for mappings written before SDL starts.
std::string PlainStickGuid() {
  SDL_Init(SDL_INIT_JOYSTICK);
  const SDL_VirtualJoystickDesc desc = PadDesc(false);
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  char guid[64] = {};
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
  SDL_JoystickDetachVirtual(index);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  return guid;
}

class SdlPad : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    unsetenv("SDL_GAMECONTROLLERCONFIG");
  }
  void TearDown() override {
    if (game_) ShutDown(*game_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    game_.reset();
    platform_.reset();
    unsetenv("SDL_GAMECONTROLLERCONFIG");
  }
  void Start() {
    // The dummy window never has the focus, without which SDL drops joystick input. SDL_Quit
    // forgets the hint.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    platform_.emplace();
    ASSERT_TRUE(platform_->Ready()) << SDL_GetError();
    platform_->SetProgramFolder(folder_.Path());
    game_.emplace(*platform_);
    ASSERT_TRUE(StartUp(*game_));
  }
  void Plug(bool controller) {
    const SDL_VirtualJoystickDesc desc = PadDesc(controller);
    device_ = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device_, 0) << SDL_GetError();
    stick_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_));
    if (!stick_) stick_ = SDL_JoystickOpen(device_);  // held open here to press its buttons
    ASSERT_NE(stick_, nullptr);
  }
  void Unplug() {
    SDL_JoystickDetachVirtual(device_);
    device_ = -1;
  }
  void Button(int button, bool down) {
    SDL_JoystickSetVirtualButton(stick_, button, down ? SDL_PRESSED : SDL_RELEASED);
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Timer1Tick(*game_);
  }
  // Lesson 1 from its intro into play.
  void PlayLessonOne() {
    s().StageNo = 1;
    StageTextToDef(*game_);
    SetMode(*game_, ModeIntro, 0);
    Ticks(32);
  }
  void WriteMappings(const std::string& text) {
    std::filesystem::create_directories(config_ + "/glimmerdeep");
    std::ofstream(config_ + "/glimmerdeep/" + SdlPlatform::kPadMappingsFile) << text << "\n";
  }
  GameState& s() { return game_->state; }

  test::TempProgramFolder folder_;
  std::string config_ = folder_.Path() + "config";
  std::optional<SdlPlatform> platform_;
  std::optional<Game> game_;
  int device_ = -1;
  SDL_Joystick* stick_ = nullptr;
};

TEST_F(SdlPad, APressOnTheTitleChoosesTheItem) {
  Start();
  Plug(true);
  Ticks(1);  // plugged in after start-up: the next tick takes it up
  ASSERT_TRUE(s().JoyActive);
  s().TitleChoice = 2;  // OPTION
  Button(SDL_CONTROLLER_BUTTON_A, true);
  Ticks(1);
  EXPECT_EQ(s().GameMode, ModeOption);
  Button(SDL_CONTROLLER_BUTTON_A, false);
  Button(SDL_CONTROLLER_BUTTON_BACK, true);  // Back is Esc: to the title
  Ticks(1);
  EXPECT_EQ(s().GameMode, ModeTitle);
}

TEST_F(SdlPad, TheDpadWalksInTheHall) {
  Plug(true);
  Start();
  ASSERT_TRUE(s().JoyActive);
  Button(SDL_CONTROLLER_BUTTON_A, true);  // START
  Ticks(1);
  ASSERT_EQ(s().GameMode, ModeHall);
  Button(SDL_CONTROLLER_BUTTON_A, false);
  Ticks(40);  // the walker settles
  const int16_t column = s().DoorCol;
  Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  Ticks(1);
  EXPECT_EQ(s().DoorCol, column + 1);
  EXPECT_EQ(s().SubState, WalkRight);
}

TEST_F(SdlPad, UnpluggingDuringPlayStopsHer) {
  Plug(true);
  Start();
  PlayLessonOne();
  ASSERT_EQ(s().GameMode, ModePlay);
  Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  Ticks(6);
  EXPECT_EQ(s().JoyDir, VkRight);
  const int16_t startX = s().Hero.X;
  EXPECT_GT(startX, 32);
  Unplug();
  Ticks(1);
  EXPECT_EQ(s().JoyDir, 0);
  EXPECT_EQ(s().JoyAct, 0);
  Ticks(8);  // she finishes the cell she is crossing, then stands
  const int16_t stopX = s().Hero.X;
  EXPECT_EQ(stopX % 32, 0);
  Ticks(20);
  EXPECT_EQ(s().Hero.X, stopX);
  EXPECT_EQ(s().GameMode, ModePlay);  // nothing else is lost
}

TEST_F(SdlPad, StartPausesAPlayAndYTakesTheStoneBack) {
  Plug(true);
  Start();
  PlayLessonOne();
  ASSERT_EQ(s().GameMode, ModePlay);
  Button(SDL_CONTROLLER_BUTTON_B, true);  // X: a stone to her right
  Ticks(2);
  Button(SDL_CONTROLLER_BUTTON_B, false);
  Ticks(1);
  ASSERT_EQ(s().StoneCount, 1);
  Button(SDL_CONTROLLER_BUTTON_Y, true);
  Ticks(1);
  EXPECT_EQ(s().StoneCount, 0);
  Button(SDL_CONTROLLER_BUTTON_START, true);
  Ticks(1);
  EXPECT_TRUE(s().Paused);
  Ticks(3);  // held: one press, one pause
  EXPECT_TRUE(s().Paused);
  Button(SDL_CONTROLLER_BUTTON_START, false);
  Ticks(1);
  Button(SDL_CONTROLLER_BUTTON_START, true);
  Ticks(1);
  EXPECT_FALSE(s().Paused);
}

TEST_F(SdlPad, APlainJoystickWorksAsTheOriginalsDid) {
  Plug(false);
  Start();
  ASSERT_TRUE(s().JoyActive);
  SDL_JoystickSetVirtualAxis(stick_, 1, 32767);  // down: the next title item
  Ticks(1);
  EXPECT_EQ(s().TitleChoice, 1);
  SDL_JoystickSetVirtualAxis(stick_, 1, 0);
  Button(2, true);  // a third button means nothing to it
  Ticks(1);
  EXPECT_EQ(s().GameMode, ModeTitle);
  Button(1, true);  // its second button is X
  Ticks(1);
  EXPECT_EQ(s().GameMode, ModeEdit);
}

// A mapping from the environment and one from the player's file both make the plain stick a
// pad; the environment's wins where both name it.
TEST_F(SdlPad, MappingsComeFromTheEnvironmentAndThePlayersFile) {
  const std::string guid = PlainStickGuid();
  struct Case {
    const char* env;
    const char* file;
    int aButton;
  } cases[] = {
      {",Env Stick,a:b3,b:b2,leftx:a0,lefty:a1,", nullptr, 3},
      {nullptr, ",File Stick,a:b2,b:b3,leftx:a0,lefty:a1,platform:Linux,", 2},
      {",Env Stick,a:b3,b:b2,leftx:a0,lefty:a1,", ",File Stick,a:b2,b:b3,platform:Linux,", 3}};
  for (const Case& c : cases) {
    if (c.env) setenv("SDL_GAMECONTROLLERCONFIG", (guid + c.env).c_str(), 1);
    WriteMappings(c.file ? guid + c.file : "");
    Start();
    Plug(false);
    Ticks(1);
    ASSERT_TRUE(s().JoyActive);
    s().TitleChoice = 2;
    Button(c.aButton, true);
    Ticks(1);
    EXPECT_EQ(s().GameMode, ModeOption) << "A on button " << c.aButton;
    TearDown();
  }
}

}  // namespace
}  // namespace gd

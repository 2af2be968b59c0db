#include <gtest/gtest.h>

#include "platform/sdl/sdl_platform.h"
#include "shell/core.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

// A button of SDL's virtual joystick chooses the selected title item.
TEST(SdlJoystick, AButtonOnTheTitleChoosesTheMenuItem) {
  // The dummy window never has the focus, without which SDL drops joystick input.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SdlPlatform platform;
  ASSERT_TRUE(platform.Ready()) << SDL_GetError();
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 2, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  test::TempProgramFolder folder;
  platform.SetProgramFolder(folder.Path());
  Game game(platform);
  ASSERT_TRUE(StartUp(game));
  ASSERT_TRUE(game.state.JoyActive);
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(joystick, nullptr);

  game.state.TitleChoice = 2;  // OPTION
  SDL_JoystickSetVirtualButton(joystick, 0, SDL_PRESSED);
  Timer1Tick(game);
  EXPECT_EQ(game.state.GameMode, ModeOption);

  SDL_JoystickSetVirtualButton(joystick, 0, SDL_RELEASED);
  SDL_JoystickSetVirtualAxis(joystick, 1, 32767);  // down: the next option line
  Timer1Tick(game);
  EXPECT_EQ(game.state.SubState, 1);
  ShutDown(game);
  SDL_JoystickDetachVirtual(index);
}

}  // namespace
}  // namespace gd

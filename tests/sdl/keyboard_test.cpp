#include <gtest/gtest.h>

#include "platform/sdl/sdl_platform.h"
#include "shell/keyboard.h"
#include "state/keys.h"

namespace gd {
namespace {

SDL_KeyboardEvent Keysym(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_KeyboardEvent e{};
  e.type = SDL_KEYDOWN;
  e.keysym.scancode = scancode;
  e.keysym.sym = sym;
  e.keysym.mod = mod;
  return e;
}

// The keys SDL reports on two layouts: where English has Z and X, and what is printed there.
// By default the stone keys are those places, so they sit side by side on both.
TEST(SdlKeyboard, TheStoneKeysAreTheirPlacesOnEveryLayout) {
  struct Case {
    const char* layout;
    SDL_Scancode scancode;
    SDL_Keycode printed;
    int16_t inPlay, inEditor;
  } cases[] = {
      {"English", SDL_SCANCODE_Z, SDLK_z, VkZ, VkZ},
      {"English", SDL_SCANCODE_X, SDLK_x, VkX, VkX},
      {"German", SDL_SCANCODE_Z, SDLK_y, VkZ, 89},  // Y is printed where English has Z
      {"German", SDL_SCANCODE_Y, SDLK_z, 0, VkZ},   // and Z where English has Y
      {"German", SDL_SCANCODE_X, SDLK_x, VkX, VkX},
      {"French", SDL_SCANCODE_Z, SDLK_w, VkZ, 87},
      {"French", SDL_SCANCODE_W, SDLK_z, 0, VkZ},
      {"French", SDL_SCANCODE_Q, SDLK_a, 65, 65},
      {"French", SDL_SCANCODE_LEFT, SDLK_LEFT, VkLeft, VkLeft},
      {"French", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, VkBack, VkBack},
      {"French", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, VkEnter, VkEnter},
      {"French", SDL_SCANCODE_F3, SDLK_F3, VkF3, VkF3},
  };
  GameState play, editor;
  play.GameMode = ModePlay;
  editor.GameMode = ModeEdit;
  for (const Case& c : cases) {
    const KeyboardKey key = KeyboardKeyOf(Keysym(c.scancode, c.printed));
    EXPECT_EQ(GameKeyCodeOf(play, key), c.inPlay)
        << c.layout << " " << SDL_GetScancodeName(c.scancode);
    EXPECT_EQ(GameKeyCodeOf(editor, key), c.inEditor)
        << c.layout << " " << SDL_GetKeyName(c.printed);
  }
}

TEST(SdlKeyboard, AltEnterIsTheFullscreenKeyNeverEnter) {
  for (const Uint16 alt : {KMOD_LALT, KMOD_RALT}) {
    const KeyboardKey key = KeyboardKeyOf(Keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, alt));
    EXPECT_EQ(key.label, VkF11);
    EXPECT_EQ(key.place, VkF11);
  }
  EXPECT_EQ(KeyboardKeyOf(Keysym(SDL_SCANCODE_RETURN, SDLK_RETURN)).label, VkEnter);
}

TEST(SdlKeyboard, KeysAreNamedAsTheLayoutPrintsThem) {
  SdlPlatform platform;
  ASSERT_TRUE(platform.Ready()) << SDL_GetError();
  EXPECT_EQ(platform.KeyName(VkZ), "Z");  // the dummy driver's layout is English
  EXPECT_EQ(platform.KeyName(186), ";");
  EXPECT_EQ(platform.KeyName(VkEnter), "");  // the game's own name, "Enter"
  EXPECT_EQ(platform.KeyName(VkSpace), "");
  EXPECT_EQ(platform.KeyName(97), "");  // the keypad's 1 is "Keypad1", not "1"
}

}  // namespace
}  // namespace gd

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <xinput.h>

#include "platform/win32/win32_platform.h"
#include "state/key_map.h"

namespace gd {
namespace {

TEST(Win32Keys, GameKeysKeepTheirNumbersOthersAreDropped) {
  EXPECT_EQ(GameKeyOf('Z'), 90);
  EXPECT_EQ(GameKeyOf('7'), '7');
  EXPECT_EQ(GameKeyOf(VK_NUMPAD7), '7');  // the keypad's digits are the digits
  EXPECT_EQ(GameKeyOf(VK_F2), 113);
  EXPECT_EQ(GameKeyOf(VK_SHIFT), 16);
  EXPECT_EQ(GameKeyOf(VK_RETURN), 13);
  // The help, fullscreen and the key page's keys.
  EXPECT_EQ(GameKeyOf(VK_F1), 112);
  EXPECT_EQ(GameKeyOf(VK_F11), 122);
  EXPECT_EQ(GameKeyOf(VK_TAB), 9);
  EXPECT_EQ(GameKeyOf(VK_DELETE), 46);
  EXPECT_EQ(GameKeyOf(VK_F5), 0);
  EXPECT_EQ(GameKeyOf(VK_CONTROL), 0);
}

TEST(Win32Keys, ScanCodesGiveTheEnglishKeyAtThatPlace) {
  struct Case {
    unsigned scan;
    bool extended;
    int16_t place;
  };
  const Case cases[] = {
      {0x10, false, 'Q'},
      {0x19, false, 'P'},
      {0x1E, false, 'A'},
      {0x26, false, 'L'},
      {0x2C, false, 'Z'},
      {0x2D, false, 'X'},
      {0x32, false, 'M'},
      {0x02, false, '1'},
      {0x0B, false, '0'},
      {0x3B, false, 112},
      {0x44, false, 121},
      {0x57, false, 122},
      {0x58, false, 123},
      {0x01, false, 27},
      {0x0E, false, 8},
      {0x0F, false, 9},
      {0x1C, false, 13},
      {0x1C, true, 13},
      {0x39, false, 32},
      {0x2A, false, 160},
      {0x36, false, 161},
      {0x1D, false, 162},
      {0x1D, true, 163},
      {0x27, false, 186},
      {0x56, false, 226},
      // The arrows and editing keys are the extended keys at the keypad's scan codes; the
      // keypad's own keys are the same codes without the flag, whatever Num Lock says.
      {0x4B, true, 37},
      {0x48, true, 38},
      {0x4D, true, 39},
      {0x50, true, 40},
      {0x53, true, 46},
      {0x52, true, 45},
      {0x4B, false, 100},
      {0x52, false, 96},
      {0x53, false, 110},
      {0x35, true, 111},
      {0x35, false, 191},
      // No place: Caps Lock, Num Lock, an extended Q.
      {0x3A, false, 0},
      {0x45, false, 0},
      {0x10, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlaceOfScanCode(c.scan, c.extended), c.place)
        << std::hex << "scan 0x" << c.scan << (c.extended ? " extended" : "");
}

// Every place the keyboard can give is one the settings file can name and the key names can
// find again: a place without a name would be lost from the file, one without a scan code
// would show no name of the layout's.
TEST(Win32Keys, EveryPlaceIsNamedAndFoundAgain) {
  std::set<int16_t> places;
  for (unsigned scan = 1; scan < 0x80; ++scan) {
    for (const bool extended : {false, true}) {
      const int16_t place = PlaceOfScanCode(scan, extended);
      if (place == 0) continue;
      EXPECT_TRUE(places.insert(place).second || place == 13)
          << "two keys at place " << place << " (scan 0x" << std::hex << scan << ")";
      EXPECT_EQ(PlaceFromName(PlaceName(place)), place) << "place " << place << " has no name";
      const auto back = ScanCodeOfPlace(place);
      ASSERT_TRUE(back.has_value()) << "place " << place;
      EXPECT_EQ(PlaceOfScanCode(back->first, back->second), place);
    }
  }
  // As many as the Linux build knows: the letters, the digits, F1 to F12, the keypad's 1 to 9
  // and 39 other keys.
  EXPECT_EQ(places.size(), 26u + 10u + 12u + 9u + 39u);
  EXPECT_FALSE(ScanCodeOfPlace(0).has_value());
  EXPECT_FALSE(ScanCodeOfPlace(VK_PAUSE).has_value());
}

// A key message's lParam: the scan code in bits 16..23, the extended flag in bit 24, Alt in bit
// 29 and the key already down (the auto-repeat) in bit 30.
LPARAM KeyMessage(unsigned scan, bool extended = false, bool alt = false, bool repeat = false) {
  return static_cast<LPARAM>(1u | scan << 16 | (extended ? 1u << 24 : 0u) | (alt ? 1u << 29 : 0u) |
                             (repeat ? 1u << 30 : 0u));
}

TEST(Win32Keys, AKeyMessageGivesLabelPlaceAndRepeat) {
  // On a German layout the key at Z's place prints Y: the label follows the layout, the
  // place does not.
  KeyboardKey k = KeyboardKeyOf('Y', KeyMessage(0x2C));
  EXPECT_EQ(k.label, 'Y');
  EXPECT_EQ(k.place, 'Z');
  EXPECT_FALSE(k.repeat);
  k = KeyboardKeyOf('Z', KeyMessage(0x15, false, false, true));
  EXPECT_EQ(k.label, 'Z');
  EXPECT_EQ(k.place, 'Y');
  EXPECT_TRUE(k.repeat);
  k = KeyboardKeyOf(VK_LEFT, KeyMessage(0x4B, true));
  EXPECT_EQ(k.label, 37);
  EXPECT_EQ(k.place, 37);
  // A key the game has no label for still has its place (it may be bound on the key page).
  k = KeyboardKeyOf(VK_OEM_COMMA, KeyMessage(0x33));
  EXPECT_EQ(k.label, 0);
  EXPECT_EQ(k.place, 188);
}

TEST(Win32Keys, AltEnterIsTheFullscreenKeyNeverEnter) {
  KeyboardKey k = KeyboardKeyOf(VK_RETURN, KeyMessage(0x1C, false, true));
  EXPECT_EQ(k.label, 122);
  EXPECT_EQ(k.place, 122);
  k = KeyboardKeyOf(VK_RETURN, KeyMessage(0x1C, true, true, true));  // the keypad's, held
  EXPECT_EQ(k.label, 122);
  EXPECT_TRUE(k.repeat);
  k = KeyboardKeyOf(VK_RETURN, KeyMessage(0x1C));
  EXPECT_EQ(k.label, 13);
  EXPECT_EQ(k.place, 13);
}

// An XInput pad reads as the Linux build reads a game controller: the stick's up is the
// joystick's 0, the d-pad wins over the stick, A and B are buttons 1 and 2.
TEST(Win32Pad, XInputPadReadsAsTheJoystick) {
  struct Case {
    WORD buttons;
    SHORT lx, ly;
    uint32_t x, y, bits;
  };
  const Case cases[] = {
      {0, 0, 0, 32768, 32767, 0},
      {0, -32768, 32767, 0, 0, 0},  // stick fully left and up
      {0, 32767, -32768, 65535, 65535, 0},
      {XINPUT_GAMEPAD_DPAD_LEFT | XINPUT_GAMEPAD_DPAD_DOWN, 32767, 32767, 0, 65535, 0},
      {XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_B, 0, 0, 32768, 32767, kJoyButton1 | kJoyButton2},
      {XINPUT_GAMEPAD_START | XINPUT_GAMEPAD_BACK | XINPUT_GAMEPAD_Y | XINPUT_GAMEPAD_X, 0, 0,
       32768, 32767, kPadStart | kPadBack | kPadY},
  };
  for (const Case& c : cases) {
    const PadReading r = ReadXInputPad(c.buttons, c.lx, c.ly);
    EXPECT_EQ(r.x, c.x) << "buttons " << c.buttons << " stick " << c.lx << "," << c.ly;
    EXPECT_EQ(r.y, c.y) << "buttons " << c.buttons << " stick " << c.lx << "," << c.ly;
    EXPECT_EQ(r.buttons, c.bits) << "buttons " << c.buttons;
  }
}

}  // namespace
}  // namespace gd

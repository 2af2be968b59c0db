// The pad: an XInput pad (what most pads on Windows are) when one is connected, laid out as the
// Linux build lays out a game controller, else the multimedia joystick API's joystick 0.
#include <xinput.h>

#include "platform/win32/win32_platform.h"

namespace gd {
namespace {

constexpr DWORD kXInputPads = 4;
constexpr int64_t kSearchEveryMs = 500;

}  // namespace

// Departure [pads]: the d-pad and the left stick are the stick, A and B the two buttons; Start,
// Back and Y have bits of their own.
PadReading ReadXInputPad(WORD buttons, SHORT thumbLX, SHORT thumbLY) {
  PadReading r;
  r.x = static_cast<uint32_t>(thumbLX + 32768);
  r.y = static_cast<uint32_t>(32767 - thumbLY);  // XInput counts up, the joystick down
  if (buttons & XINPUT_GAMEPAD_DPAD_LEFT) r.x = 0;
  if (buttons & XINPUT_GAMEPAD_DPAD_RIGHT) r.x = 65535;
  if (buttons & XINPUT_GAMEPAD_DPAD_UP) r.y = 0;
  if (buttons & XINPUT_GAMEPAD_DPAD_DOWN) r.y = 65535;
  r.buttons = ((buttons & XINPUT_GAMEPAD_A) ? kJoyButton1 : 0u) |
              ((buttons & XINPUT_GAMEPAD_B) ? kJoyButton2 : 0u) |
              ((buttons & XINPUT_GAMEPAD_START) ? kPadStart : 0u) |
              ((buttons & XINPUT_GAMEPAD_BACK) ? kPadBack : 0u) |
              ((buttons & XINPUT_GAMEPAD_Y) ? kPadY : 0u);
  return r;
}

// Whether a pad is there now: an XInput one, or joystick 0. XInput is the system's own DLL,
// looked up once, so the program needs nothing beside it where a system has none.
bool Win32Platform::JoyCapture() {
  if (!xinputLooked_) {
    xinputLooked_ = true;
    for (const wchar_t* dll : {L"xinput1_4.dll", L"xinput9_1_0.dll", L"xinput1_3.dll"}) {
      HMODULE module = LoadLibraryW(dll);
      if (!module) continue;
      // Through a plain pointer, as a FARPROC stands for any function.
      xinputGetState_ = reinterpret_cast<XInputGetStateCall>(
          reinterpret_cast<void*>(GetProcAddress(module, "XInputGetState")));
      if (xinputGetState_) break;
    }
  }
  // Asking for pads that are not there is slow with XInput: while none is found, once in a
  // while is soon enough.
  const int64_t now = NowMs();
  if (searchedMs_ != 0 && now - searchedMs_ < kSearchEveryMs) return false;
  searchedMs_ = now;
  bool present = false;
  for (DWORD i = 0; i < kXInputPads && xinputGetState_ && !present; ++i) {
    XINPUT_STATE state{};
    present = xinputGetState_(i, &state) == ERROR_SUCCESS;
  }
  if (!present) {
    JOYINFOEX info{};
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNALL;
    present = joyGetPosEx(JOYSTICKID1, &info) == JOYERR_NOERROR;
  }
  padCaptured_ = padCaptured_ || present;
  if (present) searchedMs_ = 0;
  return present;
}

bool Win32Platform::JoyPoll(uint32_t& x, uint32_t& y, uint32_t& buttons) {
  if (!padCaptured_) return false;
  for (DWORD i = 0; i < kXInputPads && xinputGetState_; ++i) {
    XINPUT_STATE state{};
    if (xinputGetState_(i, &state) != ERROR_SUCCESS) continue;
    const PadReading r =
        ReadXInputPad(state.Gamepad.wButtons, state.Gamepad.sThumbLX, state.Gamepad.sThumbLY);
    x = r.x;
    y = r.y;
    buttons = r.buttons;
    return true;
  }
  JOYINFOEX info{};
  info.dwSize = sizeof info;
  info.dwFlags = JOY_RETURNALL;
  if (joyGetPosEx(JOYSTICKID1, &info) == JOYERR_NOERROR) {
    x = info.dwXpos;
    y = info.dwYpos;
    // Only its first two buttons: the bits above are a pad's Start, Back and Y.
    buttons = info.dwButtons & (kJoyButton1 | kJoyButton2);
    return true;
  }
  // Departure [pad-unplug]: a pad pulled out holds nothing down (a failed poll would keep her
  // walking); the next one plugged in takes its place.
  x = y = 32768;
  buttons = 0;
  return true;
}

}  // namespace gd

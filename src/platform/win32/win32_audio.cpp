// Music through the MCI sequencer and sounds through PlaySoundW, both played by the system in
// the background. Without a MIDI device (or a sound device) the calls fail and the game plays
// on silently.
#include <cwchar>

#include "platform/win32/wide.h"
#include "platform/win32/win32_platform.h"

namespace gd {
namespace {

MCIERROR SendMci(const std::wstring& command, wchar_t* reply = nullptr, UINT replyLength = 0) {
  return mciSendStringW(command.c_str(), reply, replyLength, nullptr);
}

}  // namespace

// A Windows file name cannot hold a double quote, so the name cannot end the quoted argument.
bool Win32Platform::MidiOpen(const std::string& path) {
  MidiClose();
  midiOpen_ = SendMci(L"open \"" + WidePath(path) + L"\" type sequencer alias Midi") == 0;
  return midiOpen_;
}

bool Win32Platform::MidiStopped() {
  if (!midiOpen_) return false;
  wchar_t reply[16] = {};
  return SendMci(L"status Midi mode", reply, 16) == 0 && std::wcsncmp(reply, L"stopped", 7) == 0;
}

void Win32Platform::MidiPlayFromStart() {
  if (midiOpen_) SendMci(L"play Midi from 0");
}

void Win32Platform::MidiClose() {
  if (!midiOpen_) return;
  SendMci(L"close Midi");
  midiOpen_ = false;
}

// A new sound replaces one still playing; a missing file plays nothing, not the system's beep.
void Win32Platform::PlaySound(const std::string& path) {
  PlaySoundW(WidePath(path).c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

}  // namespace gd

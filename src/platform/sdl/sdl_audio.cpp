#include <filesystem>

#include "platform/sdl/sdl_platform.h"

namespace gd {
namespace {

// Debian's General MIDI sound fonts, in order of preference.
constexpr const char* kSoundFonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

}  // namespace

void SdlPlatform::OpenAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  // The effects are made at 22050 Hz and the small sound font holds little above it; at this
  // rate the synthesiser does half the work of 44.1 kHz for the same sound.
  if (Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return;
  audioOpen_ = true;
  Mix_AllocateChannels(1);  // one sound at a time: a new one replaces the one playing
  // The effects are mastered louder than the synthesiser plays the music; this evens them out.
  Mix_Volume(0, MIX_MAX_VOLUME / 2);
  for (const char* font : kSoundFonts) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(font, ec)) {
      Mix_SetSoundFonts(font);
      break;
    }
  }
}

// Loading a piece starts a synthesiser with the whole sound font (tens of milliseconds), so a
// piece once loaded is kept: opening it again for the next mode costs nothing.
bool SdlPlatform::MidiOpen(const std::string& path) {
  MidiClose();
  if (!audioOpen_) return false;
  auto it = pieces_.find(path);
  if (it == pieces_.end()) it = pieces_.emplace(path, Mix_LoadMUS(path.c_str())).first;
  music_ = it->second;
  return music_ != nullptr;
}

bool SdlPlatform::MidiStopped() { return music_ && !Mix_PlayingMusic(); }

void SdlPlatform::MidiPlayFromStart() {
  if (music_) Mix_PlayMusic(music_, 1);
}

void SdlPlatform::MidiClose() {
  if (!music_) return;
  Mix_HaltMusic();
  music_ = nullptr;
}

void SdlPlatform::PlaySound(const std::string& path) {
  if (!audioOpen_) return;
  auto it = sounds_.find(path);
  if (it == sounds_.end()) it = sounds_.emplace(path, Mix_LoadWAV(path.c_str())).first;
  if (it->second) Mix_PlayChannel(0, it->second, 0);
}

}  // namespace gd

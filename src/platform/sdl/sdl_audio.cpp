#include <filesystem>

#include "platform/files.h"
#include "platform/sdl/sdl_platform.h"

namespace gd {
namespace {

// Debian's General MIDI sound fonts, in order of preference.
constexpr const char* kSoundFonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};
constexpr int kSoundChannel = 0;
// Departure [file-caps]: every file read is a regular file (links followed) within a cap of its
// kind, so a link to /dev/zero or a FIFO among the sounds cannot hang the game. The largest
// General MIDI font Debian ships is some 150 MB; the game's pieces are a few KB, its effects
// under 50 KB (a second of sound at 22050 Hz is 88 KB).
constexpr uint64_t kSoundFontLimit = 512u << 20;
constexpr size_t kMidiFileLimit = 1u << 20;
constexpr size_t kSoundFileLimit = 8u << 20;

// The sound fonts are links on Debian: followed, they must end at a regular file.
std::string FirstSoundFont() {
  for (const char* font : kSoundFonts) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(font, ec)) continue;
    const auto size = std::filesystem::file_size(font, ec);
    if (!ec && size <= kSoundFontLimit) return font;
  }
  return "";
}

// A sound effect read whole within its cap; nothing for a file that is not one.
Mix_Chunk* LoadSound(const std::string& path) {
  const auto bytes = ReadWholeFile(path, kSoundFileLimit);
  if (!bytes || bytes->empty()) return nullptr;
  return Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
}

}  // namespace

void SdlPlatform::OpenAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  // The effects are made at 22050 Hz and the small sound font holds little above it.
  if (Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || channels < 1 ||
      channels > 2) {
    Mix_CloseAudio();
    return;
  }
  audioOpen_ = true;
  Mix_AllocateChannels(1);  // one sound at a time (a new one replaces it); music has the hook
  // The effects are mastered louder than the synthesiser plays the music; this evens them out.
  Mix_Volume(kSoundChannel, MIX_MAX_VOLUME / 3);
  music_ = std::make_unique<MusicPlayer>(FirstSoundFont(), rate, channels, kMidiFileLimit);
}

void SdlPlatform::SetFolders(GameFolders folders) {
  folders_ = std::move(folders);
  if (music_) music_->KeepMadeMusicIn(folders_.cache.empty() ? "" : folders_.cache + "music/");
}

void SdlPlatform::CloseAudio() {
  music_.reset();
  for (auto& [path, chunk] : sounds_)
    if (chunk) Mix_FreeChunk(chunk);
  sounds_.clear();
  if (audioOpen_) Mix_CloseAudio();
  audioOpen_ = false;
}

// Departure [music-ahead]: a piece is synthesised ahead of its playing on a worker and kept
// while it may be played again soon, so opening it for the next mode costs nothing; the
// sequencer's open, stopped, play-from-start and close behave as before.
bool SdlPlatform::MidiOpen(const std::string& path) { return music_ && music_->Open(path); }
bool SdlPlatform::MidiStopped() { return music_ && music_->Stopped(); }
void SdlPlatform::MidiPlayFromStart() {
  if (music_) music_->PlayFromStart();
}
void SdlPlatform::MidiClose() {
  if (music_) music_->Close();
}

void SdlPlatform::PlaySound(const std::string& path) {
  if (!audioOpen_) return;
  auto it = sounds_.find(path);
  if (it == sounds_.end()) it = sounds_.emplace(path, LoadSound(path)).first;
  if (it->second) Mix_PlayChannel(kSoundChannel, it->second, 0);
}

}  // namespace gd

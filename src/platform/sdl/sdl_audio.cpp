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
constexpr int kSoundChannel = 0, kMusicChannel = 1;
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

bool IsReady(std::future<std::vector<int16_t>>& made) {
  return made.valid() && made.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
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
  audioChannels_ = channels;
  Mix_AllocateChannels(2);  // one sound at a time (a new one replaces it) and the music
  // The effects are mastered louder than the synthesiser plays the music; this evens them out.
  Mix_Volume(kSoundChannel, MIX_MAX_VOLUME / 3);
  renderer_ = std::make_unique<MidiRenderer>(FirstSoundFont(), rate);
  wakeEvent_ = SDL_RegisterEvents(1);
}

void SdlPlatform::CloseAudio() {
  MidiClose();
  for (auto& [path, piece] : pieces_) {
    if (piece.made.valid()) piece.made.wait();
    if (piece.chunk) Mix_FreeChunk(piece.chunk);
  }
  pieces_.clear();
  for (auto& [path, chunk] : sounds_)
    if (chunk) Mix_FreeChunk(chunk);
  sounds_.clear();
  if (audioOpen_) Mix_CloseAudio();
  audioOpen_ = false;
}

// Departure [music-ahead]: a piece is synthesised on a worker the first time it is opened (a
// few hundred milliseconds for a long loop) and kept, so opening it again for the next mode
// costs nothing; the sequencer's open, stopped, play-from-start and close behave as before.
bool SdlPlatform::MidiOpen(const std::string& path) {
  MidiClose();
  if (!audioOpen_ || !renderer_->HasSoundFont()) return false;
  auto it = pieces_.find(path);
  if (it == pieces_.end()) {
    auto bytes = ReadWholeFile(path, kMidiFileLimit);
    if (!bytes || !LooksLikeMidi(*bytes)) return false;
    Piece& piece = pieces_[path];
    MidiRenderer* renderer = renderer_.get();
    const uint32_t wake = wakeEvent_;
    piece.made = std::async(std::launch::async, [renderer, midi = std::move(*bytes), wake] {
      std::vector<int16_t> samples = renderer->Render(midi);
      SDL_Event e{};
      e.type = wake;
      SDL_PushEvent(&e);
      return samples;
    });
    it = pieces_.find(path);
  }
  music_ = &it->second;
  musicWanted_ = false;
  return true;
}

// Takes a finished piece's samples into a chunk; false while it is still being made.
bool SdlPlatform::Collect(Piece& piece) {
  if (piece.chunk || !piece.made.valid()) return true;
  if (!IsReady(piece.made)) return false;
  std::vector<int16_t> stereo = piece.made.get();
  if (audioChannels_ == 1) {
    piece.samples.resize(stereo.size() / 2);
    for (size_t i = 0; i < piece.samples.size(); ++i) {
      piece.samples[i] = static_cast<int16_t>((stereo[2 * i] + stereo[2 * i + 1]) / 2);
    }
  } else {
    piece.samples = std::move(stereo);
  }
  if (!piece.samples.empty()) {
    piece.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(piece.samples.data()),
                                    static_cast<Uint32>(piece.samples.size() * sizeof(int16_t)));
  }
  return true;
}

void SdlPlatform::StartWantedMusic() {
  if (music_ && musicWanted_ && Collect(*music_) && music_->chunk) {
    Mix_PlayChannel(kMusicChannel, music_->chunk, 0);
  }
}

void SdlPlatform::PumpMusic() {
  if (music_ && musicWanted_ && !music_->chunk && IsReady(music_->made)) StartWantedMusic();
}

// Freshly opened, a piece counts as stopped until it is played; while it is still being
// made after a play, it counts as playing. A piece found finished here is started here, so
// it never reads stopped before it has played.
bool SdlPlatform::MidiStopped() {
  if (!music_) return false;
  if (!musicWanted_) return true;
  PumpMusic();
  if (!music_->chunk && music_->made.valid()) return false;
  return !Mix_Playing(kMusicChannel);
}

void SdlPlatform::MidiPlayFromStart() {
  if (!music_) return;
  musicWanted_ = true;
  StartWantedMusic();
}

void SdlPlatform::MidiClose() {
  if (!music_) return;
  if (audioOpen_) Mix_HaltChannel(kMusicChannel);
  music_ = nullptr;
  musicWanted_ = false;
}

void SdlPlatform::PlaySound(const std::string& path) {
  if (!audioOpen_) return;
  auto it = sounds_.find(path);
  if (it == sounds_.end()) it = sounds_.emplace(path, LoadSound(path)).first;
  if (it->second) Mix_PlayChannel(kSoundChannel, it->second, 0);
}

}  // namespace gd

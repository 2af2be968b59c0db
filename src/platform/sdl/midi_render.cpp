#include "platform/sdl/midi_render.h"

#include <dlfcn.h>
#include <fluidsynth.h>
#include <malloc.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/media/sound_font.h"

namespace gd {
namespace {

constexpr int kBlockFrames = 1024;
// SDL_mixer drives FluidSynth at a gain of 1.2, which clips the louder pieces; at 0.8 the
// loudest peak of the shipped pieces stays just under full scale.
constexpr double kGain = 0.8;
// No piece is longer than this; a file that never ends stops here.
constexpr int kMostSeconds = 600;
// The shipped pieces sound at most 65 voices at once; FluidSynth's 256 would hold twice the
// memory for voices that never sound.
constexpr int kVoices = 128;

// The cut-down font of the piece being made, served to FluidSynth's loader from memory.
constexpr const char* kMemoryFontName = "glimmerdeep:piece-font";
thread_local const std::string* tMemoryFont = nullptr;

struct MemoryFile {
  const std::string* bytes;
  size_t at = 0;
};

void* OpenMemory(const char* name) {
  if (!tMemoryFont || std::strcmp(name, kMemoryFontName) != 0) return nullptr;
  return new MemoryFile{tMemoryFont};
}
int ReadMemory(void* buf, fluid_long_long_t count, void* handle) {
  auto* f = static_cast<MemoryFile*>(handle);
  if (count < 0 || static_cast<size_t>(count) > f->bytes->size() - f->at) return FLUID_FAILED;
  std::memcpy(buf, f->bytes->data() + f->at, static_cast<size_t>(count));
  f->at += static_cast<size_t>(count);
  return FLUID_OK;
}
int SeekMemory(void* handle, fluid_long_long_t offset, int origin) {
  auto* f = static_cast<MemoryFile*>(handle);
  const long long base = origin == SEEK_SET   ? 0
                         : origin == SEEK_CUR ? static_cast<long long>(f->at)
                                              : static_cast<long long>(f->bytes->size());
  const long long to = base + offset;
  if (to < 0 || to > static_cast<long long>(f->bytes->size())) return FLUID_FAILED;
  f->at = static_cast<size_t>(to);
  return FLUID_OK;
}
fluid_long_long_t TellMemory(void* handle) {
  return static_cast<fluid_long_long_t>(static_cast<MemoryFile*>(handle)->at);
}
int CloseMemory(void* handle) {
  delete static_cast<MemoryFile*>(handle);
  return FLUID_OK;
}

// The part of the font the piece plays; nothing (the whole font then) when the piece or the
// font cannot be followed.
std::optional<std::string> PieceFont(const std::vector<uint8_t>& midi,
                                     const std::string& soundFont) {
  const std::optional<PresetKeys> played = PresetsPlayed(midi);
  if (!played) return std::nullopt;
  std::ifstream font(soundFont, std::ios::binary);
  return SubsetSoundFont(font, *played);
}

// FluidSynth loads a font's samples with OpenMP tasks on every core, which costs far more
// than the few samples of one piece take to read; the worker asks for one thread.
void OneOpenMpThread() {
  using SetThreads = void (*)(int);
  if (void* f = dlsym(RTLD_DEFAULT, "omp_set_num_threads")) reinterpret_cast<SetThreads>(f)(1);
}

struct Synth {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  ~Synth() {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
    // What FluidSynth held goes back to the system, not only to the heap.
    malloc_trim(0);
  }
};

}  // namespace

MidiRenderer::MidiRenderer(std::string soundFont, int sampleRate, bool wholeFont)
    : soundFont_(std::move(soundFont)), sampleRate_(sampleRate), wholeFont_(wholeFont) {
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
}

bool MidiRenderer::Render(const std::vector<uint8_t>& midiFile, const Take& take) {
  std::lock_guard<std::mutex> lock(busy_);
  if (soundFont_.empty()) return false;
  OneOpenMpThread();
  Synth s;
  s.settings = new_fluid_settings();
  if (!s.settings) return false;
  fluid_settings_setnum(s.settings, "synth.sample-rate", sampleRate_);
  fluid_settings_setnum(s.settings, "synth.gain", kGain);
  // The player follows the samples written, not the clock on the wall.
  fluid_settings_setstr(s.settings, "player.timing-source", "sample");
  if (!wholeFont_) fluid_settings_setint(s.settings, "synth.polyphony", kVoices);
  s.synth = new_fluid_synth(s.settings);
  if (!s.synth) return false;
  int font = FLUID_FAILED;
  std::optional<std::string> piece;
  if (!wholeFont_) piece = PieceFont(midiFile, soundFont_);
  if (piece) {
    fluid_sfloader_t* loader = new_fluid_defsfloader(s.settings);
    if (loader) {
      fluid_sfloader_set_callbacks(loader, OpenMemory, ReadMemory, SeekMemory, TellMemory,
                                   CloseMemory);
      fluid_synth_add_sfloader(s.synth, loader);
      tMemoryFont = &*piece;
      font = fluid_synth_sfload(s.synth, kMemoryFontName, 1);
      tMemoryFont = nullptr;
    }
  }
  if (font == FLUID_FAILED) font = fluid_synth_sfload(s.synth, soundFont_.c_str(), 1);
  if (font == FLUID_FAILED) return false;
  fluid_synth_system_reset(s.synth);

  fluid_player_t* player = new_fluid_player(s.synth);
  if (!player) return false;
  bool played = false;
  if (fluid_player_add_mem(player, midiFile.data(), midiFile.size()) == FLUID_OK &&
      fluid_player_play(player) == FLUID_OK) {
    played = true;
    const int64_t most = int64_t{sampleRate_} * kMostSeconds;
    int16_t block[kBlockFrames * 2];
    for (int64_t made = 0; fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && made < most;
         made += kBlockFrames) {
      if (fluid_synth_write_s16(s.synth, kBlockFrames, block, 0, 2, block, 1, 2) != FLUID_OK ||
          !take(block, kBlockFrames))
        break;
    }
  }
  fluid_player_stop(player);
  delete_fluid_player(player);
  return played;
}

std::string MidiRenderer::Identity() const {
  std::error_code ec;
  const auto size = std::filesystem::file_size(soundFont_, ec);
  const auto changed = std::filesystem::last_write_time(soundFont_, ec).time_since_epoch().count();
  return "fluidsynth " + std::string(fluid_version_str()) + "; font " + soundFont_ + " " +
         std::to_string(size) + " " + std::to_string(changed) + "; rate " +
         std::to_string(sampleRate_) + "; gain " + std::to_string(kGain) + "; voices " +
         (wholeFont_ ? "font's own, whole font" : std::to_string(kVoices) + ", piece's part") +
         "; blocks " + std::to_string(kBlockFrames);
}

bool LooksLikeMidi(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= 4 && bytes[0] == 'M' && bytes[1] == 'T' && bytes[2] == 'h' &&
         bytes[3] == 'd';
}

}  // namespace gd

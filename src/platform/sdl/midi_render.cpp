#include "platform/sdl/midi_render.h"

#include <fluidsynth.h>

namespace gd {
namespace {

constexpr int kBlockFrames = 1024;
// SDL_mixer drives FluidSynth at a gain of 1.2, which clips the louder pieces; at 0.8 the
// loudest peak of the shipped pieces stays just under full scale.
constexpr double kGain = 0.8;
// No piece is longer than this; a file that never ends stops here.
constexpr int kMostSeconds = 600;

}  // namespace

struct MidiRenderer::Synth {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  int font = -1;
  bool tried = false;
};

MidiRenderer::MidiRenderer(std::string soundFont, int sampleRate)
    : synth_(std::make_unique<Synth>()),
      soundFont_(std::move(soundFont)),
      sampleRate_(sampleRate) {}

MidiRenderer::~MidiRenderer() {
  if (synth_->synth) delete_fluid_synth(synth_->synth);
  if (synth_->settings) delete_fluid_settings(synth_->settings);
}

// Loading the sound font takes tens of milliseconds, so it waits for the first piece, which
// is made on a worker thread while the first screen is already shown.
bool MidiRenderer::Load() {
  Synth& s = *synth_;
  if (s.tried) return s.font >= 0;
  s.tried = true;
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  s.settings = new_fluid_settings();
  if (!s.settings) return false;
  fluid_settings_setnum(s.settings, "synth.sample-rate", sampleRate_);
  fluid_settings_setnum(s.settings, "synth.gain", kGain);
  // The player follows the samples written, not the clock on the wall.
  fluid_settings_setstr(s.settings, "player.timing-source", "sample");
  s.synth = new_fluid_synth(s.settings);
  if (s.synth) s.font = fluid_synth_sfload(s.synth, soundFont_.c_str(), 1);
  return s.font >= 0;
}

std::vector<int16_t> MidiRenderer::Render(const std::vector<uint8_t>& midiFile) {
  std::vector<int16_t> samples;
  std::lock_guard<std::mutex> lock(busy_);
  if (soundFont_.empty() || !Load()) return samples;
  fluid_synth_t* synth = synth_->synth;
  fluid_synth_system_reset(synth);
  fluid_player_t* player = new_fluid_player(synth);
  if (!player) return samples;
  if (fluid_player_add_mem(player, midiFile.data(), midiFile.size()) == FLUID_OK &&
      fluid_player_play(player) == FLUID_OK) {
    const size_t most = static_cast<size_t>(sampleRate_) * kMostSeconds * 2;
    int16_t block[kBlockFrames * 2];
    while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && samples.size() < most) {
      if (fluid_synth_write_s16(synth, kBlockFrames, block, 0, 2, block, 1, 2) != FLUID_OK) break;
      samples.insert(samples.end(), block, block + kBlockFrames * 2);
    }
  }
  fluid_player_stop(player);
  delete_fluid_player(player);
  return samples;
}

bool LooksLikeMidi(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= 4 && bytes[0] == 'M' && bytes[1] == 'T' && bytes[2] == 'h' &&
         bytes[3] == 'd';
}

}  // namespace gd

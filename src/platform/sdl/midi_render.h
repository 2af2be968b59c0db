#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace gd {

// Plays a MIDI file through FluidSynth ahead of time into 16-bit stereo samples. A piece of
// music is synthesised once, a little faster than a hundred times its length, and then costs
// the mixer nothing more than a sound effect; synthesising it live would keep FluidSynth
// busy for as long as the piece plays.
class MidiRenderer {
 public:
  MidiRenderer(std::string soundFont, int sampleRate);
  ~MidiRenderer();
  MidiRenderer(const MidiRenderer&) = delete;
  MidiRenderer& operator=(const MidiRenderer&) = delete;

  bool HasSoundFont() const { return !soundFont_.empty(); }
  // Interleaved left and right samples from the first event to the last of a MIDI file's
  // bytes; empty when they cannot be played. Safe to call from several threads: one piece is
  // made at a time.
  std::vector<int16_t> Render(const std::vector<uint8_t>& midiFile);

 private:
  bool Load();
  struct Synth;
  std::unique_ptr<Synth> synth_;
  std::string soundFont_;
  int sampleRate_;
  std::mutex busy_;
};

// Whether the bytes start as a standard MIDI file does.
bool LooksLikeMidi(const std::vector<uint8_t>& bytes);

}  // namespace gd

#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace gd {

// Plays a MIDI file through FluidSynth ahead of time into 16-bit stereo samples, a little
// faster than fifty times its length, so that the mixer then plays it like a sound effect;
// synthesising it live would keep FluidSynth busy for as long as the piece plays.
//
// Each piece gets a synthesiser of its own, loaded with only the part of the sound font the
// piece plays, and freed once the piece is made: the whole font held in FluidSynth's form
// would take more memory than the game itself.
class MidiRenderer {
 public:
  // `wholeFont` makes every piece as FluidSynth would by itself, from the whole font with
  // its own number of voices (to compare with).
  MidiRenderer(std::string soundFont, int sampleRate, bool wholeFont = false);

  bool HasSoundFont() const { return !soundFont_.empty(); }
  // Hands the piece (a MIDI file's bytes) to `take` in blocks of interleaved left and right
  // samples, from the first event to the last; `take` returns false to stop early. False
  // when the bytes cannot be played. One piece is made at a time; a caller from another
  // thread waits its turn.
  using Take = std::function<bool(const int16_t* samples, int frames)>;
  bool Render(const std::vector<uint8_t>& midiFile, const Take& take);
  // All that the samples of a piece depend on but its bytes: the font (its path, size and
  // time of change), the rate, the synthesiser's version and its settings.
  std::string Identity() const;

 private:
  std::string soundFont_;
  int sampleRate_;
  bool wholeFont_;
  std::mutex busy_;
};

// Whether the bytes start as a standard MIDI file does.
bool LooksLikeMidi(const std::vector<uint8_t>& bytes);

}  // namespace gd

// Any bytes as a MIDI file (the presets and keys it plays) and as a sound font (cut down to
// every preset and key): a font cut down once must read again, and cut down to the same.
#include <cstdlib>
#include <span>
#include <sstream>

#include "platform/media/sound_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  std::optional<gd::PresetKeys> wanted = gd::PresetsPlayed(bytes);
  if (!wanted) wanted.emplace();
  std::bitset<128> all;
  all.set();
  for (int program = 0; program < 128; program += 7) (*wanted)[{0, program}] |= all;
  (*wanted)[{128, 0}] |= all;
  std::istringstream font(std::string(reinterpret_cast<const char*>(data), size));
  const std::optional<std::string> part = gd::SubsetSoundFont(font, *wanted);
  if (!part) return 0;
  std::istringstream again(*part);
  const std::optional<std::string> partOfPart = gd::SubsetSoundFont(again, *wanted);
  if (!partOfPart || *partOfPart != *part) std::abort();
  return 0;
}

#pragma once
#include <bitset>
#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace gd {

// The presets a piece of music sounds, as (bank, program), and the keys it plays on each.
using PresetKeys = std::map<std::pair<int, int>, std::bitset<128>>;

// What a standard MIDI file plays: channel 10 plays the drum bank (128), every other channel
// bank 0, each with the programs it is given over time (program 0 until the first change).
// Nothing when the file is not a standard MIDI file the scan can follow: a bank select or a
// system exclusive message other than "GM on" can change what a channel plays.
std::optional<PresetKeys> PresetsPlayed(std::span<const uint8_t> midi);

// A SoundFont 2 file holding only what can sound the given keys of the given presets: those
// presets (a missing one replaced as the synthesiser replaces it: the drum kit by kit 0, any
// other by the same program of bank 0, then by bank 0 program 0), their zones whose key
// ranges meet the keys, the instruments and samples those zones use, byte for byte. A
// synthesiser plays the same notes from it as from the whole font, from a fraction of the
// memory. Nothing when the font cannot be read as SoundFont 2 with 16-bit samples.
std::optional<std::string> SubsetSoundFont(std::istream& font, const PresetKeys& wanted);

}  // namespace gd

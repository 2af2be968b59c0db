/*
 * Checks that cutting the sound font down to the presets a piece plays leaves its samples
 * unchanged and yields a much smaller font. One test renders each piece with two renderers and
 * compares the results; the other goes straight from MIDI bytes to presets played to the cut font.
 * Both read the font from one fixed path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/media/sound_font.h"
#include "platform/sdl/midi_render.h"

namespace gd {
namespace {

const std::string kFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

std::vector<int16_t> Rendered(MidiRenderer& renderer, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> midi((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  std::vector<int16_t> samples;
  renderer.Render(midi, [&](const int16_t* s, int frames) {
    // A frame is a left and a right sample, so 512 frames append 1024 values.
    samples.insert(samples.end(), s, s + 2 * frames);
    return true;
  });
  return samples;
}

// Each piece gets only the part of the sound font it plays and fewer voices than FluidSynth
// would give it; what it sounds like must not change by a single sample.
TEST(MusicFont, EveryPieceSoundsTheSameFromItsPartOfTheFont) {
  ASSERT_TRUE(std::filesystem::exists(kFont));
  MidiRenderer part(kFont, 22050), whole(kFont, 22050, true);
  int pieces = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(GD_SOURCE_DIR) + "/Dat")) {
    const std::string name = entry.path().filename().string();
    // Seven characters in all: M05.mid passes, M100.mid does not.
    if (name.size() != 7 || name[0] != 'M' || entry.path().extension() != ".mid") continue;
    SCOPED_TRACE(name);
    const std::vector<int16_t> fromPart = Rendered(part, entry.path().string());
    // More than half a second of stereo, so two empty renderings cannot pass as equal.
    EXPECT_GT(fromPart.size(), 22050u);
    EXPECT_TRUE(fromPart == Rendered(whole, entry.path().string()));
    ++pieces;
  }
  // Without the count, a folder with no matching names would pass.
  EXPECT_EQ(pieces, 10);
}

TEST(MusicFont, APiecesPartOfTheFontIsSmall) {
  std::ifstream midiFile(std::string(GD_SOURCE_DIR) + "/Dat/M03.mid", std::ios::binary);
  const std::string midi((std::istreambuf_iterator<char>(midiFile)),
                         std::istreambuf_iterator<char>());
  const auto played = PresetsPlayed({reinterpret_cast<const uint8_t*>(midi.data()), midi.size()});
  // Stops here on failure, since the result is dereferenced below.
  ASSERT_TRUE(played);
  EXPECT_TRUE(played->contains({128, 0}));  // its drums
  std::ifstream font(kFont, std::ios::binary);
  const auto part = SubsetSoundFont(font, *played);
  ASSERT_TRUE(part);
  EXPECT_LT(part->size(), std::filesystem::file_size(kFont) / 4);
}

}  // namespace
}  // namespace gd

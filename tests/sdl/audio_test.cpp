#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sdl/sdl_platform.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

// SDL's disk driver writes what would have gone to the speakers into a file.
struct DiskAudio {
  explicit DiskAudio(const std::string& path) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  }
  ~DiskAudio() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

int64_t LoudSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  int64_t loud = 0;
  int16_t sample = 0;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
    loud += sample > 500 || sample < -500;
  return loud;
}

TEST(SdlAudio, TheTitleMusicSoundsAndAMissingPieceIsSilent) {
  test::TempProgramFolder folder;
  const std::string out = folder.Path() + "audio.raw";
  DiskAudio disk(out);
  {
    SdlPlatform platform;
    ASSERT_TRUE(platform.Ready());
    ASSERT_TRUE(platform.MidiOpen(std::string(GD_SOURCE_DIR) + "/Dat/M00.mid"));
    EXPECT_TRUE(platform.MidiStopped());  // freshly opened: stopped until played
    platform.MidiPlayFromStart();
    EXPECT_FALSE(platform.MidiStopped());  // still being synthesised, or playing
    // A loaded machine synthesises slowly: wait for the first sound, not for a fixed time.
    for (int waited = 0; waited < 15000 && LoudSamples(out) <= 1000; waited += 250) SDL_Delay(250);
    EXPECT_FALSE(platform.MidiStopped());
    platform.MidiClose();
  }
  EXPECT_GT(LoudSamples(out), 1000);

  std::filesystem::remove(out);
  {
    SdlPlatform platform;
    EXPECT_FALSE(platform.MidiOpen(folder.Dat("M99.mid")));
    EXPECT_FALSE(platform.MidiStopped());  // nothing open: never "stopped", never played
    platform.MidiPlayFromStart();
    platform.PlaySound(folder.Dat("W99.wav"));
    SDL_Delay(300);
    platform.MidiClose();
  }
  EXPECT_EQ(LoudSamples(out), 0);
}

// The watchdog restarts a loop when it reads stopped, so a piece must read stopped once its
// last note has played, and a piece heard before must start again at once.
TEST(SdlAudio, APieceThatEndsReadsStoppedAndPlaysAgainAtOnce) {
  test::TempProgramFolder folder;
  const std::string out = folder.Path() + "audio.raw";
  DiskAudio disk(out);
  SdlPlatform platform;
  ASSERT_TRUE(platform.Ready());
  const std::string shortest = std::string(GD_SOURCE_DIR) + "/Dat/M05.mid";
  ASSERT_TRUE(platform.MidiOpen(shortest));
  platform.MidiPlayFromStart();
  SDL_Delay(1000);  // made meanwhile, with no loop to start it: asking starts it
  EXPECT_FALSE(platform.MidiStopped());
  for (int waited = 0; waited < 20000 && !platform.MidiStopped(); waited += 50) SDL_Delay(50);
  ASSERT_TRUE(platform.MidiStopped());
  const int64_t heard = LoudSamples(out);
  EXPECT_GT(heard, 1000);

  ASSERT_TRUE(platform.MidiOpen(shortest));
  EXPECT_TRUE(platform.MidiStopped());
  platform.MidiPlayFromStart();  // no loop runs: the kept piece needs none
  SDL_Delay(600);
  EXPECT_FALSE(platform.MidiStopped());
  platform.MidiClose();
  EXPECT_GT(LoudSamples(out), heard + 1000);
}

// The hall's and the title's loops are too long to keep beside another: each is made again
// when it comes round and sounds again. (Its first blocks play while the rest is made, so on
// a quiet machine it is heard within a few blocks; the wait allows a loaded one.)
TEST(SdlAudio, ALoopMadeAgainSoundsAgain) {
  test::TempProgramFolder folder;
  const std::string out = folder.Path() + "audio.raw";
  DiskAudio disk(out);
  SdlPlatform platform;
  ASSERT_TRUE(platform.Ready());
  const std::string title = std::string(GD_SOURCE_DIR) + "/Dat/M00.mid";
  const std::string hall = std::string(GD_SOURCE_DIR) + "/Dat/M01.mid";
  for (const std::string& piece : {title, hall, title}) {
    SCOPED_TRACE(piece);
    ASSERT_TRUE(platform.MidiOpen(piece));
    const int64_t before = LoudSamples(out);
    platform.MidiPlayFromStart();
    for (int waited = 0; waited < 15000 && LoudSamples(out) <= before + 500; waited += 50)
      SDL_Delay(50);
    EXPECT_FALSE(platform.MidiStopped());
    EXPECT_GT(LoudSamples(out), before + 500);
    SDL_Delay(1500);  // made to its end meanwhile
  }
  platform.MidiClose();
}

}  // namespace
}  // namespace gd

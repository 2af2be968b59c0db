#include "platform/sdl/music_cache.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/files.h"
#include "platform/sdl/midi_render.h"
#include "platform/sdl/music_player.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

namespace fs = std::filesystem;

const std::string kSmallFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

std::vector<uint8_t> Piece(const std::string& name) {
  return *ReadWholeFile(std::string(GD_SOURCE_DIR) + "/Dat/" + name, 1 << 20);
}

std::vector<int16_t> Made(MidiRenderer& renderer, const std::vector<uint8_t>& midi,
                          MusicCache::Writer& kept) {
  std::vector<int16_t> samples;
  renderer.Render(midi, [&](const int16_t* s, int frames) {
    samples.insert(samples.end(), s, s + 2 * frames);
    kept.Add(s, static_cast<size_t>(frames));
    return true;
  });
  return samples;
}

// Empty when the cache has nothing it will hand over.
std::vector<int16_t> Loaded(const MusicCache& cache, const std::vector<uint8_t>& midi) {
  std::vector<int16_t> samples;
  const bool loaded = cache.Load(midi, [&](const int16_t* s, size_t frames) {
    samples.insert(samples.end(), s, s + 2 * frames);
    return true;
  });
  if (!loaded) {
    EXPECT_TRUE(samples.empty()) << "refused after handing samples over";
  }
  return samples;
}

std::vector<fs::path> Files(const std::string& folder) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
  return files;
}

// A piece kept plays back to the sample as it was made; a file damaged in any way, or made
// for another font or with other settings, is not played, and what is made instead is kept
// over it.
TEST(MusicCache, AKeptPieceIsTheSameToTheSampleAndADamagedOneIsNotPlayed) {
  test::TempProgramFolder folder;
  const std::string kept = folder.Path() + "cache/music/";
  MidiRenderer renderer(kSmallFont, 22050);
  const MusicCache cache(kept, renderer.Identity());
  const std::vector<uint8_t> midi = Piece("M05.mid");
  EXPECT_TRUE(Loaded(cache, midi).empty());

  MusicCache::Writer writer = cache.Start(midi);
  const std::vector<int16_t> made = Made(renderer, midi, writer);
  ASSERT_GT(made.size(), 22050u);
  ASSERT_TRUE(writer.Keep(cache));
  ASSERT_EQ(Files(kept).size(), 1u);  // no temporary left
  EXPECT_TRUE(Loaded(cache, midi) == made);

  // Another font, rate or synthesiser: another piece.
  EXPECT_TRUE(Loaded(MusicCache(kept, renderer.Identity() + " other"), midi).empty());
  EXPECT_TRUE(Loaded(cache, Piece("M02.mid")).empty());

  const fs::path file = Files(kept).front();
  const auto whole = *ReadWholeFile(file.string(), 64 << 20);
  struct Damage {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Damage> damages = {{"cut short", {whole.begin(), whole.end() - 3}},
                                 {"one sample changed", whole},
                                 {"its header only", {whole.begin(), whole.begin() + 32}},
                                 {"empty", {}},
                                 {"longer", whole}};
  damages[1].bytes[whole.size() / 2] ^= 0x40;
  damages[4].bytes.insert(damages[4].bytes.end(), 4, 0);
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    ASSERT_TRUE(WriteFileBytes(file.string(), d.bytes));
    EXPECT_TRUE(Loaded(cache, midi).empty());
  }
  MusicCache::Writer again = cache.Start(midi);
  Made(renderer, midi, again);
  ASSERT_TRUE(again.Keep(cache));
  EXPECT_TRUE(Loaded(cache, midi) == made);

  // A piece cut short is not kept.
  {
    MusicCache::Writer cut = cache.Start(Piece("M02.mid"));
    cut.Add(made.data(), 100);
  }
  EXPECT_EQ(Files(kept).size(), 1u);
}

// Full, the folder lets go of the pieces heard longest ago, never of the one just made.
TEST(MusicCache, AFullFolderLetsThePiecesHeardLongestAgoGo) {
  test::TempProgramFolder folder;
  const std::string kept = folder.Path() + "music/";
  MidiRenderer renderer(kSmallFont, 22050);
  const std::vector<uint8_t> pieces[] = {Piece("M05.mid"), Piece("M02.mid"), Piece("M04.mid")};
  // Room for the two short pieces, not for the third beside them.
  const MusicCache cache(kept, renderer.Identity(), 2 * 1024 * 1024);
  for (const auto& midi : pieces) {
    MusicCache::Writer writer = cache.Start(midi);
    Made(renderer, midi, writer);
    ASSERT_TRUE(writer.Keep(cache));
    if (&midi == &pieces[1]) {
      EXPECT_FALSE(Loaded(cache, pieces[0]).empty());  // heard again
    }
  }
  EXPECT_FALSE(Loaded(cache, pieces[0]).empty());
  EXPECT_TRUE(Loaded(cache, pieces[1]).empty());
  EXPECT_FALSE(Loaded(cache, pieces[2]).empty());
}

// The player takes a piece from the folder instead of making it again, on a later start too,
// and one it cannot keep (a folder it may not write) it simply makes each time.
TEST(MusicCache, ThePlayerMakesAPieceOnceAndPlaysItFromTheFolderAfter) {
  test::TempProgramFolder folder;
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
  ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  const std::string piece = std::string(GD_SOURCE_DIR) + "/Dat/M05.mid";
  auto played = [&](const std::string& cacheFolder) {
    MusicPlayer player(kSmallFont, 22050, 2, 1 << 20);
    player.KeepMadeMusicIn(cacheFolder);
    EXPECT_TRUE(player.Open(piece));
    player.PlayFromStart();
    for (int waited = 0; waited < 20000 && !player.OpenPieceMade(); waited += 20) SDL_Delay(20);
    EXPECT_GT(player.KeptBytes(), 300000u);  // 4.6 s of samples at 22050 Hz
    return player.Synthesised();
  };
  const std::string kept = folder.Path() + "cache/";
  EXPECT_EQ(played(kept), 1u);
  EXPECT_EQ(played(kept), 0u);
  const std::string locked = folder.Path() + "locked/";
  fs::create_directories(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  const bool writable = std::ofstream(locked + "probe").is_open();  // root may write anyway
  EXPECT_EQ(played(locked), 1u);
  EXPECT_EQ(played(locked), writable ? 0u : 1u);
  fs::permissions(locked, fs::perms::owner_all);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
}  // namespace gd

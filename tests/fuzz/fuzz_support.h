#pragma once
// What every fuzz target shares: one headless game per process in a private data folder.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless/headless_platform.h"
#include "sim/sim_run.h"
#include "state/game.h"

namespace gd::fuzz {

struct Harness {
  Harness() {
    folder =
        std::filesystem::temp_directory_path() / ("glimmerdeep-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Dat");
    platform.realText = false;
    platform.programFolder = folder.string() + "/";
  }
  // A fresh test-play game over the same platform, drawing off.
  Game& Fresh(int16_t enemySpeed = 4, int16_t blockLife = 100) {
    game = std::make_unique<Game>(platform);
    game->drawing = false;
    game->state.DataPath = folder.string() + "/Dat/";
    SimOptions options;
    options.enemySpeed = enemySpeed;
    options.blockLife = blockLife;
    PrepareSimGame(*game, options);
    platform.messages.clear();
    platform.sounds.clear();
    return *game;
  }
  std::string Write(const std::string& name, const uint8_t* data, size_t size) const {
    const std::string path = (folder / "Dat" / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
  }

  std::filesystem::path folder;
  HeadlessPlatform platform;
  std::unique_ptr<Game> game;
};

inline Harness& TheHarness() {
  static Harness harness;  // one per fuzzing process
  return harness;
}

}  // namespace gd::fuzz

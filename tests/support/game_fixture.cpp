#include "support/game_fixture.h"

#include <filesystem>
#include <random>

#include "shell/core.h"

namespace gd::test {
namespace fs = std::filesystem;

TempProgramFolder::TempProgramFolder() {
  std::random_device seed;
  const fs::path dir = fs::temp_directory_path() /
                       ("glimmerdeep-test-" + std::to_string(seed()) + "-" + std::to_string(seed()));
  fs::create_directories(dir / "Dat");
  for (const char* name : {"data1.dat", "data2.dat"}) {
    const fs::path from = fs::path(GD_SOURCE_DIR) / "Dat" / name;
    if (fs::exists(from)) fs::copy_file(from, dir / "Dat" / name);
  }
  path_ = dir.string() + "/";
}

TempProgramFolder::~TempProgramFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

StartedGame::StartedGame(bool realText) {
  platform.realText = realText;
  platform.programFolder = folder.Path();
  started = StartUp(game);
}

}  // namespace gd::test

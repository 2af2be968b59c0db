/*
 * Gives a test its own program folder, copied from the repository's Dat, and starts a whole game
 * in it. StartedGame declares the folder before the platform and the game, so it is removed only
 * after both are gone. EnterPlay then takes a started game on to play.
 */
#include "support/game_fixture.h"

#include <filesystem>
#include <random>

#include "play/stage_text.h"
#include "shell/core.h"
#include "state/seam.h"

namespace gd::test {
namespace fs = std::filesystem;

TempProgramFolder::TempProgramFolder() {
  std::random_device seed;
  const fs::path dir = fs::temp_directory_path() / ("glimmerdeep-test-" + std::to_string(seed()) +
                                                    "-" + std::to_string(seed()));
  fs::create_directories(dir / "Dat");
  for (const auto& entry : fs::directory_iterator(fs::path(GD_SOURCE_DIR) / "Dat")) {
    const std::string name = entry.path().filename().string();
    // These two files stay behind, so a test starts the same whether or not the source tree holds
    // them.
    if (entry.is_regular_file() && name != "Glimdeep.dat" && name != "DemoData.dat")
      fs::copy_file(entry.path(), dir / "Dat" / name);
  }
  path_ = dir.string() + "/";
}

TempProgramFolder::~TempProgramFolder() {
  // With an error code a failed removal is ignored instead of throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

StartedGame::StartedGame(bool realText) {
  platform.realText = realText;
  platform.programFolder = folder.Path();
  started = StartUp(game);
}

void EnterPlay(StartedGame& g) {
  g.s().StageNo = 1;
  StageTextToDef(g.game);
  SetMode(g.game, ModeIntro, 0);
  g.Ticks(32);
  ASSERT_EQ(g.s().GameMode, ModePlay);
}

}  // namespace gd::test

/*
 * Sets up a game from a few rows of stage text and drives it straight through the timer and key
 * handlers. The constructor turns the rows into a stage definition, Start sets the stage up, and
 * Tick or Play then advances it. Bordered and OnFloor build rows in the form the constructor
 * takes.
 */
#include "support/stage_fixture.h"

#include <filesystem>
#include <random>

#include "play/setup.h"
#include "play/stage_text.h"
#include "shell/core.h"
#include "shell/modes.h"
#include "sim/sim_run.h"

namespace gd::test {

TempFolder::TempFolder() {
  std::random_device seed;
  const auto base = std::filesystem::temp_directory_path();
  // create_directory returns false for a name already taken, so another is tried; after 100
  // failures path_ stays empty.
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const auto dir = base / ("gd-test-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    std::error_code ec;
    if (std::filesystem::create_directory(dir, ec)) path_ = dir.string() + "/";
  }
}

TempFolder::~TempFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

StageGame::StageGame(const std::vector<std::string>& rows, int16_t enemySpeed, int16_t blockLife) {
  platform.realText = false;
  platform.programFolder = folder.Path();
  SimOptions options;
  options.enemySpeed = enemySpeed;
  options.blockLife = blockLife;
  PrepareSimGame(game, options);
  game.state.DataPath = folder.Path();
  // Stage rows count from 1. Missing rows are cleared and any past the twelfth are ignored.
  for (size_t i = 0; i < 12; ++i) game.state.StageText[0][i + 1] = i < rows.size() ? rows[i] : "";
  StageTextToDef(game);
}

bool StageGame::Start() { return SetupStage(game, ModePlay); }

void StageGame::Tick(int n) {
  for (int i = 0; i < n; ++i) Timer1Tick(game);
}

int StageGame::Play(int n) {
  int ticks = 0;
  // The mode is checked before each tick, so the tick that ends play is counted: leaving ModePlay
  // on the third returns 3.
  for (; ticks < n && game.state.GameMode == ModePlay; ++ticks) Timer1Tick(game);
  return ticks;
}

void StageGame::Down(int16_t key) { PictKeyDown(game, key, 0); }
void StageGame::Up(int16_t key) { PictKeyUp(game, key, 0); }

std::vector<int> StageGame::TakeSounds() {
  std::vector<int> numbers;
  // soundsSeen_ outlives the call, so each sound is returned once. A path ending in W07.wav gives
  // 7, one under six characters -1.
  for (; soundsSeen_ < platform.sounds.size(); ++soundsSeen_) {
    const std::string& path = platform.sounds[soundsSeen_];
    // "...Wnn.wav"
    numbers.push_back(path.size() >= 6 ? std::stoi(path.substr(path.size() - 6, 2)) : -1);
  }
  return numbers;
}

std::vector<std::string> OnFloor(const std::string& bottom, std::vector<std::string> above) {
  // Pads or cuts to ten rows, so that bottom lands at index 10, the last interior row.
  above.resize(10);
  above.push_back(bottom);
  return Bordered(above);
}

std::vector<std::string> Bordered(const std::vector<std::string>& interior) {
  std::vector<std::string> rows;
  for (size_t r = 0; r < 11; ++r) {
    std::string inside = r < interior.size() ? interior[r] : "";
    // Longer rows are cut to 13 characters, so each comes out 15 wide, like the floor.
    inside.resize(13, ' ');
    rows.push_back("B" + inside + "B");
  }
  rows.push_back(std::string(15, 'B'));
  return rows;
}

}  // namespace gd::test

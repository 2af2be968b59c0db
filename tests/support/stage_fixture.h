#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "state/game.h"

namespace gd::test {

// A private folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }  // ends in "/"

 private:
  std::string path_;
};

// A game on the headless backend, set up as a test play from the editor (TitleChoice 1,
// StageNo 0, QuotaMode 3, sounds on, drawing off), with a stage given as up to 12 rows of
// stage text. DataPath is a private folder, so demo files stay apart.
struct StageGame {
  explicit StageGame(const std::vector<std::string>& rows, int16_t enemySpeed = 4,
                     int16_t blockLife = 100);

  GameState& S() { return game.state; }
  int16_t Cell(int row, int col) const { return game.state.Board.At(row, col); }
  // SetupStage(ModePlay); false when the stage was refused.
  bool Start();
  void Tick(int n = 1);
  // Ticks while in ModePlay, at most n times; returns the ticks run.
  int Play(int n);
  void Down(int16_t key);
  void Up(int16_t key);
  // The sound numbers played since the last call.
  std::vector<int> TakeSounds();

  TempFolder folder;
  HeadlessPlatform platform;
  Game game{platform};

 private:
  size_t soundsSeen_ = 0;
};

// The interior with its last row (row 10, just above the floor) given.
std::vector<std::string> OnFloor(const std::string& bottom, std::vector<std::string> above = {});

// Names the cases of a parameterised test by their `name` field.
struct CaseName {
  template <typename P>
  std::string operator()(const ::testing::TestParamInfo<P>& param) const {
    return param.param.name;
  }
};

// A bordered stage: rows of the interior (up to 13 characters each, up to 11 rows, padded
// with spaces), wrapped in Wall on the left, right and bottom.
std::vector<std::string> Bordered(const std::vector<std::string>& interior);

// The solver tests' own stage files.
inline const std::string kSolverStages = std::string(GD_SOURCE_DIR) + "/tests/solver/stages/";

}  // namespace gd::test

#pragma once
#include <string>

#include "sim/driver.h"
#include "state/game.h"

namespace gd::test {

// A private program folder with a copy of the repository's data folder, removed afterwards.
class TempProgramFolder {
 public:
  TempProgramFolder();
  ~TempProgramFolder();
  const std::string& Path() const { return path_; }  // ends in '/'
  std::string Dat(const std::string& name) const { return path_ + "Dat/" + name; }

 private:
  std::string path_;
};

// A whole game started up on the headless backend in its own folder.
struct StartedGame {
  explicit StartedGame(bool realText = false);
  TempProgramFolder folder;
  HeadlessPlatform platform;
  Game game{platform};
  bool started = false;

  GameState& s() { return game.state; }
  void Press(int16_t key, int16_t shift = 0) { PressKey(game, platform, key, shift); }
  void Release(int16_t key, int16_t shift = 0) { ReleaseKey(game, platform, key, shift); }
  void Ticks(int n) { RunTicks(game, platform, n); }
};

// Stage 1 from its intro to play (a failed check of the mode ends the test).
void EnterPlay(StartedGame& g);

}  // namespace gd::test

#pragma once
#include <cstdint>

#include "state/game.h"

namespace gd {

// The five messages of an unplayable stage, in the order they are checked.
inline constexpr const char* kNoHeroMessage = "主人公を置いてください";
inline constexpr const char* kTwoHeroesMessage = "主人公は1つしか置けません";
inline constexpr const char* kNoJewelMessage = "宝石を最低1つは置いてください";
inline constexpr const char* kTooManyMonstersMessage = "魔物は5匹までしか置けません";
inline constexpr const char* kTooManyStonesMessage = "岩+魔方陣小は100個以上置けません";

// Builds Board, the actors, JewelsLeft and the stone ring from StageDef. An unplayable stage
// shows its message and returns false, leaving what the scan wrote. With a nonzero mode a
// playable stage ends by switching to that mode; with 0 it is only built and checked.
bool SetupStage(Game& game, int16_t mode);

}  // namespace gd

#pragma once
#include <cstdint>
#include <string_view>

namespace gd {

// Cell codes of StageDef and Board. 18..26 mark actor starts and live only in StageDef.
enum TileCode : int16_t {
  Blank = 0,
  CircleS = 1,
  CircleL = 2,
  Jewel = 3,
  JewelCircleS = 4,
  JewelCircleL = 5,
  JewelLadder = 6,
  Ladder = 7,
  Rock = 8,
  RockJewel = 9,
  RockLadder = 10,
  RockCircleL = 11,
  RockCircleS = 12,
  Crumble1 = 13,
  Crumble2 = 14,
  Crumble3 = 15,
  Crumble4 = 16,
  Wall = 17,
  MonsterTile = 18,  // 18..22: a monster starts here, on Blank, Ladder, Jewel, CircleS, CircleL
  HeroTile = 23,     // 23..26: the heroine starts here, on Blank, Ladder, CircleS, CircleL
  LastTileCode = 26,
};

// Character n of a set is the character of code n. Crumbling stages have no load character
// (a space is found first at code 0) and are saved as a whole stone on a small circle.
inline constexpr std::string_view LoadCharset = " =-+/*^HIKLJM    BEFGNOPQRS";
inline constexpr std::string_view SaveCharset = " =-+/*^HIKLJMMMMMBEFGNOPQRS";

// The cell an actor start leaves on the board (and the editor draws under it); Blank for
// any other code.
constexpr int16_t UnderActorStart(int code) {
  constexpr int16_t kUnderMonster[] = {Blank, Ladder, Jewel, CircleS, CircleL};
  constexpr int16_t kUnderHero[] = {Blank, Ladder, CircleS, CircleL};
  if (code >= MonsterTile && code < HeroTile) return kUnderMonster[code - MonsterTile];
  if (code >= HeroTile && code <= LastTileCode) return kUnderHero[code - HeroTile];
  return Blank;
}

constexpr bool IsPassable(int code) { return code < 8; }
constexpr bool GivesSupport(int code) { return code > 5; }

}  // namespace gd

#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace gd {

// The play keys a player may choose: each action has a first key and may have a second one.
// Whatever key is pressed, the game is given the action's own key code, so demos, key scripts
// and every rule see the same codes as ever.
enum PlayActionNo : int16_t {
  ActLeft = 0,
  ActUp = 1,
  ActRight = 2,
  ActDown = 3,
  ActStoneLeft = 4,
  ActStoneRight = 5,
  ActTakeBack = 6,
  ActGiveUp = 7,
  ActPause = 8,
};
inline constexpr int kActionCount = 9;
inline constexpr int kKeysPerAction = 2;

// Keys are named by their place on the keyboard: the virtual-key number the key in that place
// has on an English layout (Z is 90 wherever the player's layout prints another letter on it).
// 0 is no key.
using KeyMapRec = std::array<std::array<int16_t, kKeysPerAction>, kActionCount>;

// 37..40, 90, 88, 8, 13, 114: the key code of each action.
int16_t ActionCode(int action);
// The arrows, Z, X, Backspace, Enter and F3 in their own places, no second keys.
KeyMapRec DefaultKeyMap();
// The action bound to a place, or -1.
int ActionOfPlace(const KeyMapRec& map, int16_t place);
// Esc, F1, F2, F11 and Tab belong to the game and are never bound.
bool IsReservedPlace(int16_t place);

enum class BindResult { Bound, Reserved, Taken };
// Binds a place to one key of an action, unless it is reserved or bound to another key of any
// action (takenBy then names that action). Binding a key to where it already is succeeds.
BindResult BindKey(KeyMapRec& map, int action, int slot, int16_t place, int& takenBy);
// True when no place is bound twice, none is reserved and every action has a first key.
bool IsUsableKeyMap(const KeyMapRec& map);

// The name of a place as the settings file writes it ("Z", "Left", "Keypad1", "Comma"...), and
// back; empty or 0 for a place the game does not know.
std::string_view PlaceName(int16_t place);
int16_t PlaceFromName(std::string_view name);
// The settings file's name of an action ("stone-left").
std::string_view ActionSettingName(int action);

}  // namespace gd

/*
 * Translates between keyboard places, play actions, key codes and setting names, and guards
 * changes to the key map. A place looked up with ActionOfPlace gives an action number, which
 * ActionCode turns into a key code. The tables here are fixed; the map itself belongs to the
 * caller and is passed in. BindKey and IsUsableKeyMap enforce the same rules, one for a single
 * change and the other for a whole map.
 */
#include "state/key_map.h"

#include "state/keys.h"

namespace gd {
namespace {

// Indexed by PlayActionNo, as is kActionNames, so the order of both must follow that enum.
constexpr int16_t kActionCodes[kActionCount] = {VkLeft, VkUp,   VkRight, VkDown, VkZ,
                                                VkX,    VkBack, VkEnter, VkF3};

constexpr const char* kActionNames[kActionCount] = {
    "left", "up", "right", "down", "stone-left", "stone-right", "take-back", "give-up", "pause"};

struct PlaceEntry {
  int16_t place;
  const char* name;
};

// Every place that may be bound or named, by its English-layout virtual-key number.
constexpr PlaceEntry kPlaces[] = {
    {8, "Backspace"},
    {9, "Tab"},
    {13, "Enter"},
    {27, "Esc"},
    {32, "Space"},
    {33, "PageUp"},
    {34, "PageDown"},
    {35, "End"},
    {36, "Home"},
    {37, "Left"},
    {38, "Up"},
    {39, "Right"},
    {40, "Down"},
    {45, "Insert"},
    {46, "Delete"},
    {48, "0"},
    {49, "1"},
    {50, "2"},
    {51, "3"},
    {52, "4"},
    {53, "5"},
    {54, "6"},
    {55, "7"},
    {56, "8"},
    {57, "9"},
    {65, "A"},
    {66, "B"},
    {67, "C"},
    {68, "D"},
    {69, "E"},
    {70, "F"},
    {71, "G"},
    {72, "H"},
    {73, "I"},
    {74, "J"},
    {75, "K"},
    {76, "L"},
    {77, "M"},
    {78, "N"},
    {79, "O"},
    {80, "P"},
    {81, "Q"},
    {82, "R"},
    {83, "S"},
    {84, "T"},
    {85, "U"},
    {86, "V"},
    {87, "W"},
    {88, "X"},
    {89, "Y"},
    {90, "Z"},
    {96, "Keypad0"},
    {97, "Keypad1"},
    {98, "Keypad2"},
    {99, "Keypad3"},
    {100, "Keypad4"},
    {101, "Keypad5"},
    {102, "Keypad6"},
    {103, "Keypad7"},
    {104, "Keypad8"},
    {105, "Keypad9"},
    {106, "KeypadMultiply"},
    {107, "KeypadPlus"},
    {109, "KeypadMinus"},
    {110, "KeypadPeriod"},
    {111, "KeypadDivide"},
    {112, "F1"},
    {113, "F2"},
    {114, "F3"},
    {115, "F4"},
    {116, "F5"},
    {117, "F6"},
    {118, "F7"},
    {119, "F8"},
    {120, "F9"},
    {121, "F10"},
    {122, "F11"},
    {123, "F12"},
    {160, "LeftShift"},
    {161, "RightShift"},
    {162, "LeftCtrl"},
    {163, "RightCtrl"},
    {164, "LeftAlt"},
    {165, "RightAlt"},
    {186, "Semicolon"},
    {187, "Equals"},
    {188, "Comma"},
    {189, "Minus"},
    {190, "Period"},
    {191, "Slash"},
    {192, "Grave"},
    {219, "LeftBracket"},
    {220, "Backslash"},
    {221, "RightBracket"},
    {222, "Apostrophe"},
    {226, "Key102"},
};

}  // namespace

int16_t ActionCode(int action) {
  return action >= 0 && action < kActionCount ? kActionCodes[action] : 0;
}

KeyMapRec DefaultKeyMap() {
  KeyMapRec map{};
  // The codes double as places here, since both are virtual-key numbers; the 0 leaves the second
  // key unset.
  for (int a = 0; a < kActionCount; ++a) map[static_cast<size_t>(a)] = {kActionCodes[a], 0};
  return map;
}

int ActionOfPlace(const KeyMapRec& map, int16_t place) {
  // Unset second keys hold 0, so without this test place 0 would match the first action that has
  // no second key.
  if (place == 0) return -1;
  for (int a = 0; a < kActionCount; ++a)
    for (const int16_t bound : map[static_cast<size_t>(a)])
      if (bound == place) return a;
  return -1;
}

bool IsReservedPlace(int16_t place) {
  return place == VkEsc || place == VkF1 || place == VkF2 || place == VkF11 || place == VkTab;
}

// The caller must pass an action and a slot within the map, as neither is checked. The map changes
// only when a free place is bound.
BindResult BindKey(KeyMapRec& map, int action, int slot, int16_t place, int& takenBy) {
  takenBy = -1;
  // Reserved places such as Tab have names too, so both tests are needed. Place 0 has no name, so
  // a key cannot be cleared this way.
  if (IsReservedPlace(place) || PlaceName(place).empty()) return BindResult::Reserved;
  int16_t& cell = map[static_cast<size_t>(action)][static_cast<size_t>(slot)];
  // Must come before the owner search, which would find this very cell and report the place as
  // taken.
  if (cell == place) return BindResult::Bound;
  // The owner may be the same action: with Z as its first key, binding Z to its second gives
  // Taken.
  if (const int owner = ActionOfPlace(map, place); owner >= 0) {
    takenBy = owner;
    return BindResult::Taken;
  }
  cell = place;
  return BindResult::Bound;
}

bool IsUsableKeyMap(const KeyMapRec& map) {
  for (int a = 0; a < kActionCount; ++a) {
    const auto& keys = map[static_cast<size_t>(a)];
    if (keys[0] == 0) return false;
    for (int k = 0; k < kKeysPerAction; ++k) {
      const int16_t place = keys[static_cast<size_t>(k)];
      if (place == 0) continue;
      if (IsReservedPlace(place) || PlaceName(place).empty()) return false;
      // The count includes the cell being checked, so a sound place gives exactly 1; Z under two
      // actions gives 2.
      int count = 0;
      for (const auto& other : map)
        for (const int16_t bound : other) count += bound == place;
      if (count != 1) return false;
    }
  }
  return true;
}

std::string_view PlaceName(int16_t place) {
  for (const PlaceEntry& e : kPlaces)
    if (e.place == place) return e.name;
  return {};
}

// The match is exact, including case: "Left" gives 37 but "left" gives 0.
int16_t PlaceFromName(std::string_view name) {
  for (const PlaceEntry& e : kPlaces)
    if (name == e.name) return e.place;
  return 0;
}

std::string_view ActionSettingName(int action) {
  return action >= 0 && action < kActionCount ? kActionNames[action] : std::string_view{};
}

}  // namespace gd

#pragma once
#include <cstdint>

namespace gd {

// The bits of a key event's Shift argument: Shift, and Ctrl for the editor's undo and redo.
// Departure [ctrl-bit]: the Ctrl bit is new; only the editor reads it.
inline constexpr int16_t kShiftBit = 1;
inline constexpr int16_t kCtrlBit = 2;

// The platform's virtual-key numbers.
enum KeyCodeNo : int16_t {
  VkBack = 8,
  VkTab = 9,
  VkEnter = 13,
  VkEsc = 27,
  VkSpace = 32,
  VkLeft = 37,
  VkUp = 38,
  VkRight = 39,
  VkDown = 40,
  VkDelete = 46,
  Vk0 = 48,
  VkA = 65,
  VkR = 82,
  VkX = 88,
  VkZ = 90,
  VkF1 = 112,
  VkF2 = 113,
  VkF3 = 114,
  VkF11 = 122,
};

}  // namespace gd

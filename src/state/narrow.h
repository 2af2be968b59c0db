#pragma once
#include <cstdint>

namespace gd {

// The one place where a wider integer is narrowed into one of the game's 16-bit fields.
// The game's arithmetic stays in range; this keeps -Wconversion quiet without hiding intent.
template <typename T>
constexpr int16_t I16(T value) {
  return static_cast<int16_t>(value);
}

constexpr int16_t kTrue = -1;  // flags stored as numbers use -1 for true

}  // namespace gd

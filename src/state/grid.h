#pragma once
#include <array>
#include <cstdint>

namespace gd {

// A grid of 16-bit cells over rows FirstRow..FirstRow+Rows-1 and columns 0..Cols-1.
// Departure [grid-outside]: reads outside the grid give Outside; writes outside it are
// dropped, so no stage (with or without its border) and no actor can reach memory beyond it.
template <int FirstRow, int Rows, int Cols, int16_t Outside>
struct Grid {
  std::array<int16_t, Rows * Cols> cells{};

  static constexpr bool Inside(int row, int col) {
    return row >= FirstRow && row < FirstRow + Rows && col >= 0 && col < Cols;
  }
  int16_t At(int row, int col) const {
    return Inside(row, col) ? cells[static_cast<size_t>((row - FirstRow) * Cols + col)] : Outside;
  }
  void Set(int row, int col, int16_t value) {
    if (Inside(row, col)) cells[static_cast<size_t>((row - FirstRow) * Cols + col)] = value;
  }
  void Fill(int16_t value) { cells.fill(value); }
  bool operator==(const Grid&) const = default;
};

}  // namespace gd

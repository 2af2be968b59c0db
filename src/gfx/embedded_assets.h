#pragma once
#include <cstddef>
#include <span>

namespace gd {

struct EmbeddedAsset {
  const char* name;
  const unsigned char* bytes;
  size_t size;
};

// The six pictures as PNG bytes, compiled into the program from assets/.
std::span<const EmbeddedAsset> EmbeddedAssets();

}  // namespace gd

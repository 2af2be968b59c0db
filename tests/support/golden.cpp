/*
 * Compares a drawn picture with a stored PNG and puts all that is known of a difference into one
 * failure message. The environment is checked first, since a rewrite needs no readable golden
 * file. Then the file is read, the sizes are compared and only then the pixels, because the loop
 * reads both pictures at the same coordinates. Alpha plays no part in the comparison.
 */
#include "support/golden.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/media/media.h"

namespace gd::test {
namespace fs = std::filesystem;
namespace {

std::string Hex(Colour c) {
  // Room for the hash sign, six digits and the closing NUL; the mask below keeps the number to six
  // digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(c & 0xFFFFFF));
  return text;
}

std::optional<Surface> ReadPng(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives no picture, which MatchesGolden reports as a missing golden
  // one.
  if (!in) return std::nullopt;
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
  return DecodePngBytes(bytes);
}

// Where the picture as drawn is left when it differs from its golden one.
std::string KeepDrawn(const Surface& picture, const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / "glimmerdeep-golden";
  std::error_code ec;
  // The error is not checked here: without the folder WritePng fails, and the message says so in
  // place of the path.
  fs::create_directories(dir, ec);
  const std::string path = (dir / (name + ".png")).string();
  return WritePng(picture, path) ? path : "(could not be written)";
}

}  // namespace

::testing::AssertionResult MatchesGolden(const Surface& picture, const std::string& name) {
  const fs::path golden = fs::path(GD_SOURCE_DIR) / "tests" / "golden" / (name + ".png");
  // Only the presence of the variable counts, so even a value of 0 rewrites the file, and the test
  // passes without comparing.
  if (std::getenv("GD_UPDATE_GOLDEN") != nullptr) {
    if (!WritePng(picture, golden.string()))
      return ::testing::AssertionFailure() << "could not write " << golden;
    return ::testing::AssertionSuccess() << "rewrote " << golden;
  }
  const auto expected = ReadPng(golden);
  const std::string rewrite = "; GD_UPDATE_GOLDEN=1 rewrites " + golden.string();
  if (!expected) return ::testing::AssertionFailure() << "no golden picture " << golden << rewrite;
  if (expected->w != picture.w || expected->h != picture.h) {
    return ::testing::AssertionFailure()
           << name << ": drawn " << picture.w << " x " << picture.h << ", golden " << expected->w
           << " x " << expected->h << "; as drawn: " << KeepDrawn(picture, name) << rewrite;
  }
  // The box starts inside out, so the first difference sets all four edges: in a 10 x 8 picture x
  // runs from 10 to -1, and a difference at (3, 2) makes it 3..3 and y 2..2.
  int count = 0, x0 = picture.w, y0 = picture.h, x1 = -1, y1 = -1, fx = 0, fy = 0;
  for (int y = 0; y < picture.h; ++y) {
    for (int x = 0; x < picture.w; ++x) {
      if ((picture.Get(x, y) & 0xFFFFFF) == (expected->Get(x, y) & 0xFFFFFF)) continue;
      // Tests the count before raising it, so fx and fy keep the topmost difference, the leftmost
      // in its row.
      if (count++ == 0) fx = x, fy = y;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << name << ": " << count << " pixels differ, within x " << x0 << ".." << x1 << ", y " << y0
         << ".." << y1 << " (device pixels); the first at (" << fx << ", " << fy << ") is "
         << Hex(picture.Get(fx, fy)) << ", golden " << Hex(expected->Get(fx, fy))
         << "; as drawn: " << KeepDrawn(picture, name) << rewrite;
}

Surface Crop(const Surface& picture, const Rect& r) {
  Surface part(r.w, r.h);
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) part.Set(x, y, picture.Get(r.x + x, r.y + y));
  return part;
}

}  // namespace gd::test

/*
 * Converts text between CP932 and UTF-8 with iconv, putting a replacement where a byte sequence
 * cannot be converted. Pure ASCII is returned as it is. The rest goes through one loop, to which
 * each direction gives its replacement and its skip rule.
 */
#include "platform/encoding.h"

#include <iconv.h>

#include <cerrno>

namespace gd {
namespace {

bool IsAscii(std::string_view text) {
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  }
  return true;
}

// Converts with iconv; at a byte that cannot be converted, appends bad and skips skipBytes(pos).
template <typename Skip>
std::string Convert(const char* to, const char* from, std::string_view text, std::string_view bad,
                    Skip skipBytes) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  std::string out;
  out.reserve(text.size() * 2);
  char buffer[256];
  size_t pos = 0;
  while (pos < text.size()) {
    char* in = const_cast<char*>(text.data() + pos);
    size_t inLeft = text.size() - pos;
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    const size_t rc = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    const int err = errno;
    out.append(buffer, static_cast<size_t>(dst - buffer));
    pos = text.size() - inLeft;
    // E2BIG only means the buffer is full, so the next round resumes at pos; an invalid or cut-off
    // sequence goes on to the replacement.
    if (rc != static_cast<size_t>(-1) || err == E2BIG) continue;
    out.append(bad);
    // The skip must be at least 1, or the same bad byte would come round for ever.
    pos += skipBytes(pos);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  return Convert("UTF-8", "CP932", text, "\xEF\xBF\xBD", [](size_t) { return size_t{1}; });
}

std::string Utf8ToCp932(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  return Convert("CP932", "UTF-8", text, "?",
                 [text](size_t pos) { return Utf8CharBytes(text, pos); });
}

}  // namespace gd

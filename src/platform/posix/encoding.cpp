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
    if (rc != static_cast<size_t>(-1) || err == E2BIG) continue;
    out.append(bad);
    pos += skipBytes(pos);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

}  // namespace

size_t Utf8CharBytes(std::string_view text, size_t pos) {
  if (pos >= text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[pos]);
  size_t length = 1;
  if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = lead <= 0xEF ? 3 : 1;
  } else if (lead >= 0xC2) {
    length = 2;
  }
  if (pos + length > text.size()) return 1;
  for (size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

size_t Utf8Length(std::string_view text) {
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); pos += Utf8CharBytes(text, pos)) ++count;
  return count;
}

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

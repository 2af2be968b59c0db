// Shift-JIS through the system's code page 932 tables.
#include "platform/encoding.h"

#include "platform/win32/wide.h"
#include "platform/win32/windows_api.h"

namespace gd {
namespace {

constexpr UINT kShiftJis = 932;

bool IsAscii(std::string_view text) {
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  }
  return true;
}

// Together with IsSingle this sorts first bytes: 0x80, 0xA0 and 0xFD to 0xFF are neither, and
// DecodeOne rejects them.
bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }
bool IsSingle(unsigned char b) { return b < 0x80 || (b >= 0xA1 && b <= 0xDF); }

// One character of code page 932 at the start of bytes, as UTF-16; empty when the bytes there
// are not a character (an unmapped pair, a lead byte cut off, a byte that is neither).
std::wstring DecodeOne(std::string_view bytes, size_t& length) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  length = 1;
  if (IsLead(lead)) {
    if (bytes.size() < 2 || !IsTrail(static_cast<unsigned char>(bytes[1]))) return {};
    length = 2;
  } else if (!IsSingle(lead)) {
    return {};
  }
  wchar_t out[2];
  // MB_ERR_INVALID_CHARS makes an unmapped pair fail here, where it would otherwise come back as a
  // substitute character.
  const int n = MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, bytes.data(),
                                    static_cast<int>(length), out, 2);
  if (n <= 0) return {};
  return std::wstring(out, static_cast<size_t>(n));
}

// Expects a length from Utf8CharBytes, which has checked the continuation bytes. For E3 81 82 the
// mask is 0x7F >> 3 = 0x0F, leaving 3, and the two six-bit steps give 0xC1 and then 0x3042.
uint32_t CodePointAt(std::string_view text, size_t pos, size_t length) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
  for (size_t i = 1; i < length; ++i)
    code = code << 6 | (static_cast<unsigned char>(text[pos + i]) & 0x3Fu);
  return code;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  std::wstring wide;
  wide.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    size_t length = 1;
    const std::wstring one = DecodeOne(text.substr(pos), length);
    if (one.empty()) {
      wide.push_back(L'\xFFFD');
      // Only the failed first byte is skipped, so the one after it gets its own try: 81 0A becomes
      // U+FFFD and a kept line feed.
      pos += 1;
    } else {
      wide += one;
      pos += length;
    }
  }
  return Utf8(wide);
}

std::string Utf8ToCp932(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const size_t length = Utf8CharBytes(text, pos);
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (length == 1) {
      // A length of 1 with the high bit set means a byte that is not valid UTF-8 here.
      out.push_back(lead < 0x80 ? static_cast<char>(lead) : '?');
      pos += 1;
      continue;
    }
    const uint32_t code = CodePointAt(text, pos, length);
    pos += length;
    wchar_t units[2];
    int count = 1;
    if (code >= 0x10000) {
      // Above U+FFFF a UTF-16 surrogate pair is needed: U+1F600 becomes D83D DE00.
      units[0] = static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
      units[1] = static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
      count = 2;
    } else {
      units[0] = static_cast<wchar_t>(code);
    }
    char bytes[4];
    BOOL usedDefault = FALSE;
    // WC_NO_BEST_FIT_CHARS keeps a character without an exact counterpart from turning into a
    // lookalike; it sets usedDefault, and the branch below then writes a single '?' whatever
    // landed in bytes.
    const int n = WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, units, count, bytes,
                                      sizeof bytes, "?", &usedDefault);
    if (n <= 0 || usedDefault)
      out.push_back('?');
    else
      out.append(bytes, static_cast<size_t>(n));
  }
  return out;
}

}  // namespace gd

#pragma once
#include <string>
#include <string_view>

namespace gd {

// The data files and stage files are Shift-JIS (code page 932) text; the game works in UTF-8.
// A byte that does not start a valid character decodes as U+FFFD, one for each such byte, so
// any bytes decode and character positions stay well defined.
std::string Cp932ToUtf8(std::string_view text);
// A character that code page 932 cannot hold, or a byte that is not valid UTF-8, becomes "?".
std::string Utf8ToCp932(std::string_view text);

// The number of characters of a UTF-8 text, and the byte length of the character at pos
// (1 for a byte that does not start a valid sequence).
size_t Utf8Length(std::string_view text);
size_t Utf8CharBytes(std::string_view text, size_t pos);

}  // namespace gd

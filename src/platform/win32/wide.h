#pragma once
#include <string>
#include <string_view>

namespace gd {

// The game works in UTF-8; the Windows API takes UTF-16. A byte that is not valid UTF-8 becomes
// U+FFFD.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);
// A path for the calls that want the Windows separator (MCI, PlaySound): '/' becomes '\'.
std::wstring WidePath(std::string_view utf8);

}  // namespace gd

// The keyboard's keys: their labels from the layout's virtual keys, their places from the scan
// codes of the key messages, and the names the layout prints on them.
#include <array>

#include "platform/win32/wide.h"
#include "platform/win32/win32_platform.h"

namespace gd {
namespace {

struct ScanPlace {
  unsigned scanCode;
  bool extended;
  int16_t place;
};

// Where each key sits (scan code set 1, which key messages carry), as the virtual-key number an
// English layout gives the key there. The keypad's keys have places of their own whatever
// Num Lock says; the extended keys beside them are the arrows and the editing keys.
constexpr ScanPlace kScanPlaces[] = {
    {0x01, false, 27},  {0x0C, false, 189}, {0x0D, false, 187}, {0x0E, false, 8},
    {0x0F, false, 9},   {0x1A, false, 219}, {0x1B, false, 221}, {0x1C, false, 13},
    {0x1C, true, 13},   {0x1D, false, 162}, {0x1D, true, 163},  {0x27, false, 186},
    {0x28, false, 222}, {0x29, false, 192}, {0x2A, false, 160}, {0x2B, false, 220},
    {0x33, false, 188}, {0x34, false, 190}, {0x35, false, 191}, {0x35, true, 111},
    {0x36, false, 161}, {0x37, false, 106}, {0x38, false, 164}, {0x38, true, 165},
    {0x39, false, 32},  {0x47, false, 103}, {0x48, false, 104}, {0x49, false, 105},
    {0x4A, false, 109}, {0x4B, false, 100}, {0x4C, false, 101}, {0x4D, false, 102},
    {0x4E, false, 107}, {0x4F, false, 97},  {0x50, false, 98},  {0x51, false, 99},
    {0x52, false, 96},  {0x53, false, 110}, {0x47, true, 36},   {0x48, true, 38},
    {0x49, true, 33},   {0x4B, true, 37},   {0x4D, true, 39},   {0x4F, true, 35},
    {0x50, true, 40},   {0x51, true, 34},   {0x52, true, 45},   {0x53, true, 46},
    {0x56, false, 226}, {0x57, false, 122}, {0x58, false, 123},
};

// The rows of letters and digits, each a run of scan codes from its first.
struct ScanRow {
  unsigned first;
  const char* keys;
};
constexpr ScanRow kScanRows[] = {
    {0x02, "1234567890"}, {0x10, "QWERTYUIOP"}, {0x1E, "ASDFGHJKL"}, {0x2C, "ZXCVBNM"}};

}  // namespace

int16_t GameKeyOf(WPARAM vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return static_cast<int16_t>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<int16_t>('0' + (vk - VK_NUMPAD0));
  switch (vk) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_SHIFT:
    case VK_ESCAPE:
    case VK_SPACE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DELETE:
    case VK_F1:
    case VK_F2:
    case VK_F3:
    case VK_F11: return static_cast<int16_t>(vk);
    default: return 0;
  }
}

int16_t PlaceOfScanCode(unsigned scanCode, bool extended) {
  if (!extended) {
    for (const ScanRow& row : kScanRows) {
      for (unsigned i = 0; row.keys[i] != '\0'; ++i)
        if (scanCode == row.first + i) return static_cast<int16_t>(row.keys[i]);
    }
    // F1 to F10 in a run; F11 and F12 sit apart.
    if (scanCode >= 0x3B && scanCode <= 0x44) return static_cast<int16_t>(112 + scanCode - 0x3B);
  }
  for (const ScanPlace& p : kScanPlaces)
    if (p.scanCode == scanCode && p.extended == extended) return p.place;
  return 0;
}

std::optional<std::pair<unsigned, bool>> ScanCodeOfPlace(int16_t place) {
  if (place == 0) return std::nullopt;
  for (unsigned code = 1; code < 0x80; ++code) {
    for (const bool extended : {false, true})
      if (PlaceOfScanCode(code, extended) == place) return std::make_pair(code, extended);
  }
  return std::nullopt;
}

KeyboardKey KeyboardKeyOf(WPARAM vk, LPARAM lParam) {
  const auto bits = static_cast<unsigned long>(lParam);
  const bool repeat = (bits & (1ul << 30)) != 0;
  const bool alt = (bits & (1ul << 29)) != 0;
  if (vk == VK_RETURN && alt) return {122, 122, repeat};  // fullscreen (F11), never Enter
  const int16_t place = PlaceOfScanCode((bits >> 16) & 0xFF, (bits & (1ul << 24)) != 0);
  return {GameKeyOf(vk), place, repeat};
}

// A key that prints a character takes its name from the layout (the place of Z is "Y" on a
// German keyboard); the others keep the game's own names.
std::string Win32Platform::KeyName(int16_t place) {
  const auto scan = ScanCodeOfPlace(place);
  if (!scan) return "";
  const UINT code = scan->first | (scan->second ? 0xE000u : 0u);
  const UINT vk = MapVirtualKeyW(code, MAPVK_VSC_TO_VK_EX);
  if (vk == 0 || vk == VK_DELETE) return "";
  // The top bit marks a dead key; what it prints is in the low word all the same.
  const auto printed = static_cast<wchar_t>(MapVirtualKeyW(vk, MAPVK_VK_TO_CHAR) & 0xFFFF);
  if (printed <= L' ') return "";
  std::array<wchar_t, 64> name{};
  const LONG message = static_cast<LONG>(scan->first << 16 | (scan->second ? 1u << 24 : 0u));
  const int length = GetKeyNameTextW(message, name.data(), static_cast<int>(name.size()));
  if (length > 0) return Utf8(std::wstring(name.data(), static_cast<size_t>(length)));
  return Utf8(std::wstring(1, printed));
}

}  // namespace gd

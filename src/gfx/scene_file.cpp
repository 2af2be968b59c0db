#include "gfx/scene_file.h"

#include "platform/encoding.h"
#include "state/narrow.h"

namespace gd {
namespace {

using Chars = std::vector<std::string_view>;

// The characters of a decoded line: positions and lengths of the format count characters,
// so a double-byte character of the file is one position.
Chars SplitChars(std::string_view text) {
  Chars out;
  for (size_t pos = 0; pos < text.size();) {
    const size_t n = Utf8CharBytes(text, pos);
    out.push_back(text.substr(pos, n));
    pos += n;
  }
  return out;
}

// count characters from position from (counting from 1), fewer where the text ends.
std::string Mid(const Chars& chars, size_t from, size_t count) {
  std::string out;
  for (size_t i = from - 1; i < chars.size() && i < from - 1 + count; ++i) out += chars[i];
  return out;
}

// Decimal digits, padded with spaces in front or not; nothing for any other text.
std::optional<int> Decimal(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  if (i == field.size()) return std::nullopt;
  int value = 0;
  for (; i < field.size(); ++i) {
    if (field[i] < '0' || field[i] > '9') return std::nullopt;
    value = value * 10 + (field[i] - '0');
  }
  return value;
}

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// Six hexadecimal digits read as one number: blue in the first two, red in the last two.
std::optional<Colour> BlueGreenRed(std::string_view field) {
  if (field.size() != 6) return std::nullopt;
  int value = 0;
  for (char ch : field) {
    const int d = HexDigit(ch);
    if (d < 0) return std::nullopt;
    value = value * 16 + d;
  }
  return Rgb(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Pose plus one (0..5) and frame (0 or 1) of a sheet frame; pose 4 has frame 0 only.
bool SheetFrame(int poseDigit, int frame) {
  return poseDigit >= 0 && poseDigit <= 5 && (frame == 0 || (frame == 1 && poseDigit < 5));
}

int Digit(char ch) { return ch >= '0' && ch <= '9' ? ch - '0' : -1; }

std::optional<SceneFrame> FrameField(std::string_view field) {
  if (field.size() != 3) return std::nullopt;
  const int row = Digit(field[0]), pose = Digit(field[1]), frame = Digit(field[2]);
  if ((row != 1 && row != 2) || !SheetFrame(pose, frame)) return std::nullopt;
  return SceneFrame{I16(row), I16(pose - 1), I16(frame)};
}

std::optional<SceneSprite> SpriteEntry(std::string_view entry) {
  // Eight digits; a byte of a double-byte character is no digit.
  if (entry.size() != 8) return std::nullopt;
  const int pose = Digit(entry[0]), frame = Digit(entry[1]);
  const auto x = Decimal(entry.substr(2, 3)), y = Decimal(entry.substr(5, 3));
  if (!SheetFrame(pose, frame) || !x || !y) return std::nullopt;
  return SceneSprite{I16(pose - 1), I16(frame), I16(*x), I16(*y)};
}

// A backdrop character as SetBackdrop reads it; one outside ASCII selects no column.
char BackdropChar(std::string_view ch) { return ch.size() == 1 ? ch[0] : '\x7F'; }

// Tile codes of one grid line: character code - 64, only 0..17.
bool ReadGridLine(std::string_view line, std::array<int16_t, kStageCols>& row) {
  const Chars chars = SplitChars(line);
  if (chars.size() < kStageCols) return false;
  for (size_t c = 0; c < kStageCols; ++c) {
    if (chars[c].size() != 1) return false;
    const int code = static_cast<unsigned char>(chars[c][0]) - 64;
    if (code < 0 || code > 17) return false;
    row[c] = I16(code);
  }
  return true;
}

}  // namespace

std::optional<SceneScriptFields> ParseSceneScript(std::string_view script) {
  const Chars chars = SplitChars(script);
  if (chars.size() < 42) return std::nullopt;
  SceneScriptFields f;
  const std::string periodField = Mid(chars, 1, 1);
  const int period = periodField.size() == 1 ? Digit(periodField[0]) : -1;
  // Departure [scene-period]: a period of 0 would leave the tick count nothing to divide by.
  if (period < 1) return std::nullopt;
  f.period = I16(period);
  const auto a = FrameField(Mid(chars, 2, 3)), b = FrameField(Mid(chars, 5, 3));
  const auto size = Decimal(Mid(chars, 9, 2)), y = Decimal(Mid(chars, 11, 3));
  const auto c1 = BlueGreenRed(Mid(chars, 15, 6)), o1 = BlueGreenRed(Mid(chars, 22, 6));
  const auto c2 = BlueGreenRed(Mid(chars, 29, 6)), o2 = BlueGreenRed(Mid(chars, 36, 6));
  if (!a || !b || !size || !y || !c1 || !o1 || !c2 || !o2) return std::nullopt;
  f.a = *a;
  f.b = *b;
  f.size = I16(*size);
  f.y = I16(*y);
  f.colour1 = *c1;
  f.outline1 = *o1;
  f.colour2 = *c2;
  f.outline2 = *o2;
  f.message = Mid(chars, 43, chars.size());
  return f;
}

std::optional<std::vector<SceneSprite>> ParseSceneSprites(std::string_view sprites) {
  std::vector<SceneSprite> out;
  for (size_t start = 0;;) {
    const size_t comma = sprites.find(',', start);
    const auto entry = SpriteEntry(sprites.substr(start, comma - start));
    if (!entry) return std::nullopt;
    out.push_back(*entry);
    if (comma == std::string_view::npos) return out;
    start = comma + 1;
  }
}

std::optional<SceneData> ReadSceneData(const std::vector<std::string>& lines, int16_t n) {
  if (n < 0 || n >= static_cast<int16_t>(kSceneHeaderLength.size())) return std::nullopt;
  size_t i = 0;
  for (int empties = 0; empties < n; ++i) {
    if (i >= lines.size()) return std::nullopt;
    if (lines[i].empty()) ++empties;
  }
  if (i >= lines.size()) return std::nullopt;
  const Chars header = SplitChars(lines[i++]);
  if (header.size() != static_cast<size_t>(kSceneHeaderLength[static_cast<size_t>(n)]))
    return std::nullopt;
  SceneData d;
  d.backdrop = {BackdropChar(header[0]), BackdropChar(header[1])};
  const auto x = Decimal(Mid(header, 4, 3)), y = Decimal(Mid(header, 7, 3));
  d.script = Mid(header, 11, header.size());
  if (!x || !y || !ParseSceneScript(d.script)) return std::nullopt;
  d.heroX = I16(*x);
  d.heroY = I16(*y);
  for (auto& row : d.board) {
    if (i >= lines.size() || !ReadGridLine(lines[i++], row)) return std::nullopt;
  }
  // Sprite lines up to the empty line that ends the scene; at least one.
  for (;; ++i) {
    if (i >= lines.size()) return std::nullopt;
    if (lines[i].empty()) break;
    d.sprites += lines[i] + ",";
  }
  if (d.sprites.empty()) return std::nullopt;
  d.sprites.pop_back();
  if (!ParseSceneSprites(d.sprites)) return std::nullopt;
  return d;
}

}  // namespace gd

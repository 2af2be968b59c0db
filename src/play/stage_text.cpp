#include "play/stage_text.h"

#include <cctype>
#include <string_view>

#include "platform/encoding.h"
#include "platform/files.h"
#include "state/narrow.h"

namespace gd {
namespace {

// Gives a reference, so the answer for a stage or line out of range is a static empty string that
// outlives the call. RowToDef turns that empty line into a row of Blank.
const std::string& StageLine(const GameState& s, int stage, int line) {
  static const std::string kNoLine;
  if (stage < 0 || stage >= kStageCount || line < 0 || line >= kStageLines) return kNoLine;
  return s.StageText[static_cast<size_t>(stage)][static_cast<size_t>(line)];
}

// The code of one stage-text character (a whole UTF-8 character, possibly several bytes).
int16_t CodeOfChar(std::string_view ch, bool editor) {
  if (ch.size() == 1) {
    // The position in LoadCharset is itself the tile code. A character of several bytes is not
    // looked up and takes the fallback below.
    const size_t p = LoadCharset.find(ch[0]);
    if (p != std::string_view::npos) return I16(p);
  }
  return editor ? Wall : Blank;
}

void RowToDef(GameState& s, int row, std::string_view line) {
  const bool editor = s.TitleChoice == 1;
  size_t pos = 0;
  for (int col = 0; col < kStageCols; ++col) {
    int16_t code = Blank;  // a short line reads as Blank to its end
    if (pos < line.size()) {
      // Each column uses up one whole character, so pos may move by several bytes. Characters
      // beyond the last column are ignored.
      const size_t length = Utf8CharBytes(line, pos);
      code = CodeOfChar(line.substr(pos, length), editor);
      pos += length;
    }
    s.StageDef.Set(row, col, code);
  }
}

// Departure [data1-fault]: the start-up message says what is wrong with data1.dat, where a
// folder, a FIFO or an unreadable file was called missing.
std::string Data1FaultText(const std::string& path, ReadFault fault) {
  const std::string file = "データファイル " + path;
  switch (fault) {
    case ReadFault::Folder: return file + " はファイルではなくフォルダです。";
    case ReadFault::NotRegular: return file + " は通常のファイルではありません。";
    case ReadFault::Unreadable: return file + " を読み込めません。";
    case ReadFault::TooLarge: return file + " は大きすぎます（データファイルではありません）。";
    default: return file + " が見つかりません。";
  }
}

}  // namespace

void StageTextToDef(Game& game) {
  GameState& s = game.state;
  for (int row = 0; row < kStageRows; ++row) RowToDef(s, row, StageLine(s, s.StageNo, row + 1));
}

void StageDefToText(Game& game) {
  GameState& s = game.state;
  for (int row = 0; row < kStageRows; ++row) {
    std::string line(kStageCols, ' ');
    for (int col = 0; col < kStageCols; ++col) {
      const int16_t code = s.StageDef.At(row, col);
      // SaveCharset is indexed by tile code, so a code outside 0..LastTileCode is replaced by Wall
      // before the lookup.
      const bool known = code >= 0 && code <= LastTileCode;
      line[static_cast<size_t>(col)] =
          SaveCharset[static_cast<size_t>(known ? code : int16_t{Wall})];
    }
    s.StageText[0][static_cast<size_t>(row + 1)] = std::move(line);
  }
}

std::optional<std::string> LoadData1(GameState& state, const std::string& path) {
  ReadFault fault = ReadFault::None;
  const auto lines = ReadTextLines(path, kData1Limit, &fault);
  if (!lines) return Data1FaultText(path, fault);
  // Counted before anything is stored: next cannot run past the end below, and a short file leaves
  // StageText and HallText as they were. Surplus lines are ignored.
  if (lines->size() < static_cast<size_t>(kData1Lines)) {
    return "データファイル " + path + " の行が足りません（" + std::to_string(kData1Lines) +
           " 行のところ " + std::to_string(lines->size()) + " 行）。";
  }
  // One index runs through the whole file, first every line of each stage and then the hall texts.
  // Stage n therefore starts at line n * kStageLines, and the two loops must stay in this order.
  size_t next = 0;
  for (auto& stage : state.StageText) {
    for (auto& line : stage) line = Cp932ToUtf8((*lines)[next++]);
  }
  for (auto& text : state.HallText) text = Cp932ToUtf8((*lines)[next++]);
  return std::nullopt;
}

bool IsStageFileName(const std::string& path) {
  // Without this test size() - 4 would wrap around for a shorter name. A name of just ".dat"
  // passes.
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  // std::tolower is undefined for negative values, which a plain char can hold for bytes of
  // non-ASCII names; hence the cast.
  for (char& ch : tail) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return tail == ".gls" || tail == ".dat";
}

std::optional<StageRows> ParseStageFile(const std::vector<std::string>& lines) {
  if (lines.size() < static_cast<size_t>(kStageRows)) return std::nullopt;
  StageRows rows;
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i] = Cp932ToUtf8(lines[i]);
    // Measured after the conversion, so a character of two bytes in Shift-JIS counts as one
    // column.
    if (Utf8Length(rows[i]) != static_cast<size_t>(kStageCols)) return std::nullopt;
  }
  return rows;
}

std::optional<StageRows> ReadStageFile(const std::string& path, ReadFault* fault) {
  const auto lines = ReadTextLines(path, kStageFileLimit, fault);
  if (!lines) return std::nullopt;
  return ParseStageFile(*lines);
}

void SetStageZeroRows(GameState& state, const StageRows& rows) {
  for (size_t i = 0; i < rows.size(); ++i) state.StageText[0][i + 1] = rows[i];
}

std::vector<std::string> StageFileLines(const GameState& state) {
  std::vector<std::string> lines;
  for (int row = 1; row <= kStageRows; ++row)
    lines.push_back(Utf8ToCp932(StageLine(state, 0, row)));
  return lines;
}

// For the header "0 12 7", first = 3 skips two characters and reads "12 ", giving 12; first = 6
// skips five and reads "7", giving 7. A header that ends too early gives 0.
int16_t HeaderNumber(const std::string& header, size_t first) {
  size_t pos = 0;
  for (size_t skip = 1; skip < first && pos < header.size(); ++skip)
    pos += Utf8CharBytes(header, pos);
  int value = 0;
  // A space uses up one of the three places without ending the number, so "1 2" reads as 12. Three
  // digits reach 999 at most, which fits the int16_t result.
  for (int taken = 0; taken < 3 && pos < header.size(); ++taken) {
    const char ch = header[pos];
    if (ch >= '0' && ch <= '9')
      value = 10 * value + (ch - '0');
    else if (ch != ' ')
      break;
    pos += Utf8CharBytes(header, pos);
  }
  return I16(value);
}

}  // namespace gd

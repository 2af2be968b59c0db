#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "state/game.h"

namespace gd {

inline constexpr int kData1Lines = kStageCount * kStageLines + kHallTextCount;  // 1467
// The shipped data1.dat is about 30 KB; a file beyond this is no data1.dat.
inline constexpr size_t kData1Limit = 1u << 20;
// A stage file is 12 lines of 15 characters, some 400 bytes.
inline constexpr size_t kStageFileLimit = 64u << 10;

// Lines 1..12 of stage StageNo into all of StageDef. A character outside the load set reads
// as Wall while the editor is in use (TitleChoice 1) and as Blank in the real game.
void StageTextToDef(Game& game);
// All of StageDef into lines 1..12 of stage 0; the header line stays.
void StageDefToText(Game& game);

// The number in the three characters from position first (counted from 1, in characters) of
// a stage's header line: its digits, spaces skipped, up to the first other character; 0 when
// none (Departure [header-digits]). The stone quota is at 3, the time quota at 6.
int16_t HeaderNumber(const std::string& header, size_t first);

// Reads data1.dat (Shift-JIS) into StageText and HallText. Returns the text to show the player
// when the file is missing, not a file, unreadable, too large or short; nothing on success.
std::optional<std::string> LoadData1(GameState& state, const std::string& path);

// Stage files: 12 rows of exactly 15 characters, no header line.
using StageRows = std::array<std::string, kStageRows>;
// The name ends in ".gls" or ".dat", in any letter case.
bool IsStageFileName(const std::string& path);
// The 12 rows of a stage file read as text lines (Shift-JIS), or nothing when it ends before
// 12 lines or one of its first 12 lines is not 15 characters long; later lines are ignored.
std::optional<StageRows> ParseStageFile(const std::vector<std::string>& lines);
// Reads and parses a stage file; nothing when it cannot be read (fault then tells why) or fails
// the parse (fault None).
std::optional<StageRows> ReadStageFile(const std::string& path, ReadFault* fault = nullptr);
// Puts parsed rows into lines 1..12 of stage 0.
void SetStageZeroRows(GameState& state, const StageRows& rows);
// Lines 1..12 of stage 0 as they are written to a stage file (Shift-JIS).
std::vector<std::string> StageFileLines(const GameState& state);

}  // namespace gd

/*
 * Checks the path of a stage between text and tile codes, and the files that text comes from.
 * StageTextToDef and StageDefToText work on the text of the current stage, where entry 0 is a
 * header and entries 1 to 12 are the rows, so row 2 sits at entry 3. Stage files carry just the
 * twelve rows, while data1.dat holds 111 stages of 13 lines and then 24 hall texts. The files are
 * Shift-JIS and the game text is UTF-8, which is why lengths are counted in characters.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/encoding.h"
#include "platform/files.h"
#include "play/stage_text.h"
#include "support/stage_fixture.h"

namespace gd {
namespace {

using test::StageGame;
using test::TempFolder;

struct RowCase {
  const char* name;
  int16_t titleChoice;
  std::string line;
  std::vector<int16_t> expected;  // all 15 columns
};

class StageTextRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(StageTextRow, ReadsOneRow) {
  const RowCase& c = GetParam();
  StageGame g({c.line});
  // Set before the conversion because it decides how an unknown character reads: a lower-case b
  // gives wall, 17, when this is 1 and blank, 0, when it is 0.
  g.S().TitleChoice = c.titleChoice;
  StageTextToDef(g.game);
  std::vector<int16_t> got;
  for (int col = 0; col < 15; ++col) got.push_back(g.S().StageDef.At(0, col));
  EXPECT_EQ(got, c.expected);
}

// The expected codes follow the position in the load string up to M, which is 12. Codes 13 to 16
// have no character of their own, so B continues at 17.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageTextRow,
    ::testing::Values(
        RowCase{"ShortLineIsBlankToItsEnd",
                1,
                "BBBBBBBBBB",
                {17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 0, 0, 0, 0, 0}},
        RowCase{"LongLineIsCut",
                1,
                "HHHHHHHHHHHHHHHIIIII",
                {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}},
        RowCase{"EveryLoadCharacter",
                1,
                " =-+/*^HIKLJMBE",
                {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18}},
        RowCase{"ActorStarts",
                1,
                "FGNOPQRS       ",
                {19, 20, 21, 22, 23, 24, 25, 26, 0, 0, 0, 0, 0, 0, 0}},
        RowCase{"LowerCaseIsWallInEditor",
                1,
                "b  b           ",
                {17, 0, 0, 17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        RowCase{"LowerCaseIsBlankInGame",
                0,
                "bBBb           ",
                {0, 17, 17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // One decoded character, not three bytes: the columns after it keep their places.
        RowCase{"MultiByteCharacterIsOneCell",
                1,
                "\xE3\x81\x82"
                "BH",
                {17, 17, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}),
    test::CaseName());

TEST(StageText, CrumblingStagesSaveAsWholeStoneAndReadBack) {
  StageGame g({});
  // Columns 0 to 14 receive codes 8 to 22, which covers the crumbling codes 13 to 16. They share
  // the letter M with code 12, so how far a stone has crumbled is lost on the way through text.
  for (int col = 0; col < 15; ++col) g.S().StageDef.Set(0, col, static_cast<int16_t>(col + 8));
  StageDefToText(g.game);
  EXPECT_EQ(g.S().StageText[0][1], "IKLJMMMMMBEFGNO");
  StageTextToDef(g.game);
  EXPECT_EQ(g.S().StageDef.At(0, 5), RockCircleS);  // was Crumble1
  EXPECT_EQ(g.S().StageDef.At(0, 8), RockCircleS);  // was Crumble4
}

TEST(StageText, RoundTripKeepsRowsAndHeader) {
  std::vector<std::string> rows =
      test::Bordered({"P  +  =  -   ", "HHH IKLJM  EF", "GNOQRS/*^    "});
  StageGame g(rows);
  g.S().StageText[0][0] = "00010130";
  StageDefToText(g.game);
  for (size_t i = 0; i < 12; ++i) EXPECT_EQ(g.S().StageText[0][i + 1], rows[i]);
  EXPECT_EQ(g.S().StageText[0][0], "00010130");
}

TEST(StageText, UsesTheCurrentStageNumber) {
  StageGame g({});
  g.S().StageText[7][3] = "BHHHHHHHHHHHHHB";
  g.S().StageNo = 7;
  StageTextToDef(g.game);
  EXPECT_EQ(g.S().StageDef.At(2, 1), Ladder);
  EXPECT_EQ(g.S().StageDef.At(0, 1), Blank);
}

std::vector<std::string> Lines(int n, const std::string& line) {
  return std::vector<std::string>(static_cast<size_t>(n), line);
}

TEST(StageFile, AcceptsTwelveOrMoreLinesOfFifteenCharacters) {
  EXPECT_TRUE(ParseStageFile(Lines(12, "B             B")));
  auto thirteen = Lines(13, "B             B");
  thirteen[12] = "x";  // anything after the twelfth line is ignored
  const auto rows = ParseStageFile(thirteen);
  ASSERT_TRUE(rows);
  EXPECT_EQ((*rows)[11], "B             B");
}

TEST(StageFile, RefusesShortFilesAndWrongLineLengths) {
  EXPECT_FALSE(ParseStageFile(Lines(11, "B             B")));
  EXPECT_FALSE(ParseStageFile({}));
  for (const char* bad : {"B            B", "B              B", ""}) {
    auto lines = Lines(12, "B             B");
    lines[5] = bad;
    EXPECT_FALSE(ParseStageFile(lines)) << '"' << bad << '"';
  }
}

TEST(StageFile, CountsShiftJisCharactersNotBytes) {
  auto lines = Lines(12, "B             B");
  // This line has 16 bytes but 15 characters, so a check on bytes would refuse it.
  lines[0] =
      "\x82\xa0"
      "             B";  // a two-byte character and 14 more
  const auto rows = ParseStageFile(lines);
  ASSERT_TRUE(rows);
  EXPECT_EQ((*rows)[0], "\xE3\x81\x82             B");
}

TEST(StageFile, ExtensionIsCheckedInAnyCase) {
  EXPECT_TRUE(IsStageFileName("a/stage01.GLS"));
  EXPECT_TRUE(IsStageFileName("x.dat"));
  EXPECT_FALSE(IsStageFileName("x.gld"));
  EXPECT_FALSE(IsStageFileName("gls"));
}

TEST(StageFile, WritesAndReadsBack) {
  TempFolder folder;
  StageGame g(test::Bordered({"P +"}));
  const std::string path = folder.Path() + "s.gls";
  ASSERT_TRUE(WriteTextLines(path, StageFileLines(g.S())));
  const auto bytes = ReadFileBytes(path, 1000);
  ASSERT_TRUE(bytes);
  // 12 x 17 = 204 bytes also shows that the header entry is not written and that the last line has
  // its CR LF too.
  EXPECT_EQ(bytes->size(), 12u * 17u);  // 15 characters and CR LF
  const auto rows = ReadStageFile(path);
  ASSERT_TRUE(rows);
  EXPECT_EQ((*rows)[0], "BP +          B");
}

TEST(StageFile, AnyBytesNeverBreakTheParser) {
  TempFolder folder;
  const std::string path = folder.Path() + "junk.gls";
  // The seed is fixed and unsigned overflow is well defined, so the same bytes come back on each
  // run and a failing round can be repeated.
  uint32_t seed = 12345;
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    const int length = round * 7 % 400;
    for (int i = 0; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      bytes.push_back(static_cast<char>(seed >> 16));
    }
    {
      // The inner block closes the stream, which flushes it, before the file is read back.
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << bytes;
    }
    const auto rows = ReadStageFile(path);
    // A refusal is a good result here; accepted rows must still convert to codes no higher than
    // LastTileCode.
    if (!rows) continue;
    StageGame g({});
    SetStageZeroRows(g.S(), *rows);
    StageTextToDef(g.game);
    for (int r = 0; r < 12; ++r)
      for (int c = 0; c < 15; ++c) EXPECT_LE(g.S().StageDef.At(r, c), LastTileCode);
  }
}

TEST(Data1, ReportsMissingAndShortFiles) {
  TempFolder folder;
  GameState s;
  const std::string path = folder.Path() + "data1.dat";
  // LoadData1 returns a message on failure and nothing on success, so a value here means an error.
  const auto missing = LoadData1(s, path);
  ASSERT_TRUE(missing);
  EXPECT_NE(missing->find(path), std::string::npos);
  // One line short of the 1467 needed, which is 111 x 13 + 24.
  ASSERT_TRUE(WriteTextLines(path, std::vector<std::string>(1466, "x")));
  const auto shorter = LoadData1(s, path);
  ASSERT_TRUE(shorter);
  EXPECT_NE(shorter->find("1466"), std::string::npos);
}

// What is wrong with data1.dat is said as it is: a folder, a FIFO or a huge file was "not found".
TEST(Data1, SaysWhatIsWrongWithTheFile) {
  TempFolder folder;
  GameState s;
  const std::string path = folder.Path() + "data1.dat";
  // Each case makes one kind of wrong file at the same path. A plain open of a FIFO for reading
  // waits for a writer, so a loader that opened it before checking its type would hang here.
  struct Case {
    std::function<void()> make;
    const char* says;
  } cases[] = {
      {[&] { std::filesystem::create_directory(path); }, "はファイルではなくフォルダです"},
#ifndef _WIN32  // a FIFO is a POSIX file
      {[&] { mkfifo(path.c_str(), 0600); }, "は通常のファイルではありません"},
#endif
      {[&] { std::ofstream(path) << std::string(kData1Limit + 1, 'x'); }, "は大きすぎます"},
      {[] {}, "が見つかりません"},
  };
  for (const Case& c : cases) {
    // Clears what the case before left behind; the last case creates nothing and relies on this to
    // find no file.
    std::filesystem::remove_all(path);
    c.make();
    const auto said = LoadData1(s, path);
    ASSERT_TRUE(said);
    EXPECT_NE(said->find("データファイル " + path + " " + c.says), std::string::npos) << *said;
  }
}

TEST(Data1, ReadsStagesThenHallTextsDecoded) {
  TempFolder folder;
  std::vector<std::string> lines;
  for (int i = 0; i < 1467; ++i) lines.push_back("L" + std::to_string(i));
  lines[13 * 5 + 2] = "BHHHHHHHHHHHHHB";     // stage 5, row 1
  lines[1443] = "\x83\x65\x83\x42\x83\x8d";  // hall text 0 in Shift-JIS
  ASSERT_TRUE(WriteTextLines(folder.Path() + "data1.dat", lines));
  GameState s;
  ASSERT_FALSE(LoadData1(s, folder.Path() + "data1.dat"));
  EXPECT_EQ(s.StageText[0][0], "L0");
  EXPECT_EQ(s.StageText[5][2], "BHHHHHHHHHHHHHB");
  EXPECT_EQ(s.StageText[110][12], "L1442");
  EXPECT_EQ(s.HallText[0], "ティロ");
  EXPECT_EQ(s.HallText[23], "L1466");
}

TEST(Encoding, DecodesAndEncodesShiftJis) {
  // The literals are split because a hex escape takes in the hex digits that follow, so \xa0 and a
  // letter a together would be read as one escape.
  EXPECT_EQ(Cp932ToUtf8("\x82\xa0"
                        "a\\"),
            "\xE3\x81\x82"
            "a\\");
  EXPECT_EQ(Utf8ToCp932("\xE3\x81\x82"
                        "a"),
            "\x82\xa0"
            "a");
  EXPECT_EQ(Utf8ToCp932(Cp932ToUtf8("\x96\x82\x95\xfb\x90\x77")), "\x96\x82\x95\xfb\x90\x77");
}

TEST(Encoding, BadBytesBecomeOneReplacementEach) {
  const std::string decoded = Cp932ToUtf8("a\x82\x80\x82");  // a, an invalid pair, a cut lead
  // One character for a and one for each of the three bad bytes, so the invalid pair gives two and
  // not one.
  EXPECT_EQ(Utf8Length(decoded), 4u) << decoded;
  EXPECT_EQ(decoded.substr(0, 1), "a");
  EXPECT_EQ(Utf8ToCp932("\xff"
                        "b"),
            "?b");
}

}  // namespace
}  // namespace gd

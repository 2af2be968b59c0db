#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace gd {
namespace {

TEST(Files, TextLinesRoundTripWithCrLfAndReadLfToo) {
  test::TempProgramFolder folder;
  const std::string path = folder.Dat("lines.txt");
  ASSERT_TRUE(WriteTextLines(path, {"abc", "", "xyz"}));
  EXPECT_EQ(ReadFileBytes(path, 100)->size(), 3u + 2 + 0 + 2 + 3 + 2);
  EXPECT_EQ(*ReadTextLines(path), (std::vector<std::string>{"abc", "", "xyz"}));
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "one\ntwo";
  }
  EXPECT_EQ(*ReadTextLines(path), (std::vector<std::string>{"one", "two"}));
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Files, AFailedWriteIsReportedAndLeavesNoTemporaryFile) {
  test::TempProgramFolder folder;
  const std::string target = folder.Dat("a-folder");
  std::filesystem::create_directory(target);
  const auto before = Names(folder.Dat(""));
  EXPECT_FALSE(WriteTextLines(target, {"x"}));  // a folder cannot be replaced by a file
  EXPECT_EQ(Names(folder.Dat("")), before);
  EXPECT_FALSE(WriteTextLines(folder.Dat("missing/x.txt"), {"x"}));
  EXPECT_FALSE(ReadTextLines(target).has_value());
}

// The temporary file has a name no file of the user's can have taken, and the replaced
// file keeps its permissions.
TEST(Files, ReplacingAFileTouchesNothingBesideItAndKeepsItsMode) {
  test::TempProgramFolder folder;
  const std::string target = folder.Dat("stage.gls"), neighbour = target + ".tmp";
  ASSERT_TRUE(WriteTextLines(neighbour, {"the user's own file"}));
  ASSERT_TRUE(WriteTextLines(target, {"old"}));
  std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
  const auto before = Names(folder.Dat(""));
  ASSERT_TRUE(WriteTextLines(target, {"new"}));
  EXPECT_EQ(Names(folder.Dat("")), before);
  EXPECT_EQ(*ReadTextLines(neighbour), std::vector<std::string>{"the user's own file"});
  EXPECT_EQ(*ReadTextLines(target), std::vector<std::string>{"new"});
  EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::group_read);
}

TEST(Files, RecordsReadPastTheEndAsTheFillByte) {
  test::TempProgramFolder folder;
  const std::string path = folder.Dat("records.dat");
  auto file = RecordFile::Open(path, 4, RecordFile::Access::Write);
  ASSERT_TRUE(file.has_value());
  const uint8_t record[4] = {1, 2, 3, 4};
  ASSERT_TRUE(file->Write(2, record));
  file->Close();
  auto reader = RecordFile::Open(path, 4, RecordFile::Access::Read);
  uint8_t buf[4];
  EXPECT_TRUE(reader->Read(2, buf, 240));
  EXPECT_EQ(buf[3], 4);
  EXPECT_FALSE(reader->Read(3, buf, 240));
  EXPECT_EQ(buf[0], 240);
  EXPECT_FALSE(reader->Read(0, buf, 7));
}

}  // namespace
}  // namespace gd

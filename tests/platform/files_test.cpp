#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>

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

TEST(Files, AFailedWriteIsReportedAndLeavesNoTemporaryFile) {
  test::TempProgramFolder folder;
  const std::string target = folder.Dat("a-folder");
  std::filesystem::create_directory(target);
  EXPECT_FALSE(WriteTextLines(target, {"x"}));  // a folder cannot be replaced by a file
  EXPECT_FALSE(FileExists(target + ".tmp"));
  EXPECT_FALSE(WriteTextLines(folder.Dat("missing/x.txt"), {"x"}));
  EXPECT_FALSE(ReadTextLines(target).has_value());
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

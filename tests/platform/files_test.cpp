#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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
#ifndef _WIN32  // Windows has no such mode: the Windows tests check its attributes instead
  std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
#endif
  const auto before = Names(folder.Dat(""));
  ASSERT_TRUE(WriteTextLines(target, {"new"}));
  EXPECT_EQ(Names(folder.Dat("")), before);
  EXPECT_EQ(*ReadTextLines(neighbour), std::vector<std::string>{"the user's own file"});
  EXPECT_EQ(*ReadTextLines(target), std::vector<std::string>{"new"});
#ifndef _WIN32
  EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::group_read);
#endif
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

#ifndef _WIN32  // FIFOs, links and modes are POSIX; tests/win32 has the Windows cases
// Only a regular file is read, symbolic links followed, and never past its cap: a FIFO or a link
// to /dev/zero is refused at once instead of holding the game (a sound effect ate 3 GB in 10 s).
TEST(Files, ReadsOnlyRegularFilesWithinTheirCap) {
  test::TempProgramFolder folder;
  const std::string fifo = folder.Dat("fifo"), zero = folder.Dat("zero"), big = folder.Dat("big");
  const std::string link = folder.Dat("link"), text = folder.Dat("text");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", zero);
  std::ofstream(big) << std::string(2000, 'x');
  std::ofstream(text) << "one\r\ntwo\r\n";
  std::filesystem::create_symlink("text", link);
  struct Case {
    std::string path;
    ReadFault fault;
  } cases[] = {{fifo, ReadFault::NotRegular},       {zero, ReadFault::NotRegular},
               {folder.Dat(""), ReadFault::Folder}, {folder.Dat("missing"), ReadFault::Missing},
               {big, ReadFault::TooLarge},          {link, ReadFault::None}};
  for (const Case& c : cases) {
    ReadFault fault = ReadFault::Missing;
    const auto lines = ReadTextLines(c.path, 1000, &fault);
    EXPECT_EQ(fault, c.fault) << c.path;
    EXPECT_EQ(lines.has_value(), c.fault == ReadFault::None) << c.path;
    EXPECT_EQ(ReadWholeFile(c.path, 1000).has_value(), c.fault == ReadFault::None) << c.path;
  }
  EXPECT_EQ(*ReadTextLines(link), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(ReadFileBytes(big, 10)->size(), 10u);  // the first bytes of a file within the cap
  EXPECT_FALSE(ReadFileBytes(fifo, 10).has_value());
}

// A read holds about the file's own size, not its cap: the effects are read with a cap of
// megabytes, and a buffer of that size filled with zeros stayed resident. A file whose size
// reads 0 though it holds bytes (as /proc's do) is still read whole, and past its cap refused.
TEST(Files, ReadsIntoABufferOfTheFilesSize) {
  test::TempProgramFolder folder;
  const std::string effect = folder.Dat("effect.wav");
  std::ofstream(effect) << std::string(3000, 'w');
  const auto bytes = ReadWholeFile(effect, 8u << 20);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->size(), 3000u);
  EXPECT_LE(bytes->capacity(), 3001u);

  const auto status = ReadWholeFile("/proc/self/status", 1u << 20);
  ASSERT_TRUE(status.has_value());
  const std::string text(status->begin(), status->end());
  EXPECT_NE(text.find("VmRSS:"), std::string::npos);  // near the end, past the first 4 KB's start
  EXPECT_LT(status->capacity(), 2 * status->size() + 4096);
  ReadFault fault = ReadFault::None;
  EXPECT_FALSE(ReadWholeFile("/proc/self/status", 100, &fault).has_value());
  EXPECT_EQ(fault, ReadFault::TooLarge);
  EXPECT_EQ(ReadFileBytes("/proc/self/status", 100)->size(), 100u);
}

// Saving through a symbolic link writes the link's target and keeps the link; the new file
// has the old one's mode with the owner's read and write, never a mode taken from a folder.
TEST(Files, WritesThroughALinkAndKeepsTheOwnersAccess) {
  test::TempProgramFolder folder;
  namespace fs = std::filesystem;
  const std::string target = folder.Dat("kept/real.dat"), link = folder.Dat("Glimdeep.dat");
  fs::create_directories(folder.Dat("kept"));
  ASSERT_TRUE(WriteTextLines(target, {"old"}));
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
  fs::create_symlink("kept/real.dat", link);
  ASSERT_TRUE(WriteTextLines(link, {"new"}));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(*ReadTextLines(target), std::vector<std::string>{"new"});
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Names(folder.Dat("kept")), std::vector<std::string>{"real.dat"});
  // A dangling link: the file is made where it points.
  fs::create_symlink("kept/later.dat", folder.Dat("dangling"));
  ASSERT_TRUE(WriteTextLines(folder.Dat("dangling"), {"x"}));
  EXPECT_TRUE(fs::is_symlink(folder.Dat("dangling")));
  EXPECT_TRUE(FileExists(folder.Dat("kept/later.dat")));
}
#endif

}  // namespace
}  // namespace gd

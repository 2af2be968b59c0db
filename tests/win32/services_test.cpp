#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/os_files.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_platform.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

std::wstring WideNamesIn(const std::string& folder) {
  std::wstring names;
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW((Wide(folder) + L"*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names += name + L"|";
  } while (FindNextFileW(find, &found));
  FindClose(find);
  return names;
}

// The editor's two forms, as the common dialogs take them: description and patterns each ended
// by a NUL, the list by another; a save asks before overwriting (2), an open wants an existing
// file and hides the read-only box (4100).
TEST(Win32Dialogs, FiltersAndFlagsAreTheEditorsOwn) {
  FileDialogRequest open;
  open.filters = {{"ステージデータ(*.gls,*.dat)", "*.gls;*.dat"}, {"すべて(*.*)", "*.*"}};
  const std::wstring expected = std::wstring(L"ステージデータ(*.gls,*.dat)") + L'\0' +
                                L"*.gls;*.dat" + L'\0' + L"すべて(*.*)" + L'\0' + L"*.*" + L'\0' +
                                L'\0';
  EXPECT_EQ(FileDialogFilter(open), expected);
  EXPECT_EQ(FileDialogFlags(open), 4100u);
  FileDialogRequest save;
  save.save = true;
  save.filters = {{"デモデータ(*.gld)", "*.gld"}};
  EXPECT_EQ(FileDialogFlags(save), 2u);
  EXPECT_EQ(FileDialogFilter(save),
            std::wstring(L"デモデータ(*.gld)") + L'\0' + L"*.gld" + L'\0' + L'\0');
}

// A stage file named in Japanese is a file of that name on the disk, not of its UTF-8 bytes
// read as the ANSI code page.
TEST(Win32Files, JapaneseNamesReachTheDiskAsTheyAre) {
  test::TempProgramFolder folder;
  const std::string name = folder.Dat("ステージ①.gls");
  ASSERT_TRUE(WriteTextLines(name, {"B             B"}));
  EXPECT_NE(WideNamesIn(folder.Dat("")).find(L"|ステージ①.gls|"), std::wstring::npos)
      << Utf8(WideNamesIn(folder.Dat("")));
  EXPECT_TRUE(FileExists(name));
  EXPECT_EQ(FileLength(name), 17u);
  EXPECT_EQ(*ReadTextLines(name), std::vector<std::string>{"B             B"});
  EXPECT_TRUE(CopyFileOver(name, folder.Dat("写し.gls")));
  EXPECT_TRUE(DeleteFile(name));
  EXPECT_FALSE(FileExists(name));
  EXPECT_TRUE(FileExists(folder.Dat("写し.gls")));
}

// Replacing a file keeps what Windows keeps of a file beside its bytes, and leaves nothing
// of its own beside it.
TEST(Win32Files, ReplacingKeepsTheAttributesAndLeavesNoTemporary) {
  test::TempProgramFolder folder;
  const std::string target = folder.Dat("Glimdeep.dat");
  ASSERT_TRUE(WriteFileBytes(target, std::vector<uint8_t>(32, 1)));
  const std::wstring wide = Wide(target);
  ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_HIDDEN));
  const std::wstring before = WideNamesIn(folder.Dat(""));
  ASSERT_TRUE(WriteFileBytes(target, std::vector<uint8_t>(32, 2)));
  EXPECT_TRUE(GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(*ReadFileBytes(target, 64), std::vector<uint8_t>(32, 2));
  EXPECT_EQ(WideNamesIn(folder.Dat("")), before);
}

// Only a file on a disk is read, never past its cap: a device is refused at once instead of
// being read for ever.
TEST(Win32Files, ReadsOnlyDiskFilesWithinTheirCap) {
  test::TempProgramFolder folder;
  const std::string big = folder.Dat("big"), text = folder.Dat("text");
  ASSERT_TRUE(WriteFileBytes(big, std::vector<uint8_t>(2000, 'x')));
  ASSERT_TRUE(WriteTextLines(text, {"one", "two"}));
  struct Case {
    std::string path;
    ReadFault fault;
  } cases[] = {{"NUL", ReadFault::NotRegular},
               {"\\\\.\\NUL", ReadFault::NotRegular},
               {folder.Dat(""), ReadFault::Folder},
               {folder.Dat("missing"), ReadFault::Missing},
               {folder.Dat("no/such"), ReadFault::Missing},
               {big, ReadFault::TooLarge},
               {text, ReadFault::None}};
  for (const Case& c : cases) {
    ReadFault fault = ReadFault::Missing;
    const auto lines = ReadTextLines(c.path, 1000, &fault);
    EXPECT_EQ(fault, c.fault) << c.path;
    EXPECT_EQ(lines.has_value(), c.fault == ReadFault::None) << c.path;
  }
  EXPECT_EQ(ReadFileBytes(big, 10)->size(), 10u);  // the first bytes of a file within the cap
}

// A damaged save is moved aside under a free name; nothing already there is replaced.
TEST(Win32Files, KeepingAsideNeverReplacesAFile) {
  test::TempProgramFolder folder;
  const std::string save = folder.Dat("Glimdeep.dat");
  ASSERT_TRUE(WriteTextLines(save + ".bad", {"the first damaged one"}));
  ASSERT_TRUE(WriteTextLines(save, {"the second"}));
  EXPECT_EQ(KeepAside(save, ".bad"), save + ".bad2");
  EXPECT_FALSE(FileExists(save));
  EXPECT_EQ(*ReadTextLines(save + ".bad"), std::vector<std::string>{"the first damaged one"});
  EXPECT_EQ(*ReadTextLines(save + ".bad2"), std::vector<std::string>{"the second"});
}

// No piece, no music: the watchdog never finds it stopped, so it never asks it to play.
TEST(Win32Music, AMissingPieceOpensNothingAndNeverReadsStopped) {
  Win32Platform platform;
  test::TempProgramFolder folder;
  EXPECT_FALSE(platform.MidiOpen(folder.Dat("M99.mid")));
  EXPECT_FALSE(platform.MidiStopped());
  platform.MidiPlayFromStart();
  EXPECT_FALSE(platform.MidiStopped());
  platform.MidiClose();
  platform.PlaySound(folder.Dat("W99.wav"));  // quietly nothing, no system beep
}

// The sequencer's commands as the watchdog sends them: a freshly opened piece reads stopped,
// and once asked to play it no longer does. (Wine's sequencer plays through a piece even
// without a MIDI device, silently.)
TEST(Win32Music, APieceOpensStoppedAndPlaysWhenAsked) {
  Win32Platform platform;
  test::TempProgramFolder folder;
  ASSERT_TRUE(platform.MidiOpen(folder.Dat("M00.mid")));
  EXPECT_TRUE(platform.MidiStopped());
  platform.MidiPlayFromStart();
  EXPECT_FALSE(platform.MidiStopped());
  platform.MidiClose();
  EXPECT_FALSE(platform.MidiStopped());
  ASSERT_TRUE(platform.MidiOpen(folder.Dat("M00.mid")));  // the alias is free again
  platform.MidiClose();
}

TEST(Win32Platform, TheProgramFolderIsTheExecutablesWithItsSeparator) {
  Win32Platform platform;
  const std::string folder = platform.ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '\\');
  EXPECT_TRUE(std::filesystem::exists(NativePath(folder + "test_win32.exe")));
}

}  // namespace
}  // namespace gd

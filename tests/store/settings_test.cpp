/*
 * Checks the settings text and the file that keeps it from one run to the next. The text cases go
 * straight through SettingsLines and ParseSettings; the file cases start a whole game in a
 * temporary folder, press F11 and look at the game state, the file and the messages. StartUp reads
 * the file and F11 writes it, and neither a damaged file nor a folder that cannot be made stops
 * the game.
 */
#include "store/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "shell/core.h"
#include "state/keys.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

TEST(SettingsText, ReadsBackWhatItWrites) {
  for (const bool fullscreen : {false, true}) {
    Settings settings;
    settings.fullscreen = fullscreen;
    EXPECT_EQ(ParseSettings(SettingsLines(settings)), settings);
  }
}

TEST(SettingsText, TakesCommentsSpacesAndLaterNamesButNothingElse) {
  const auto read = ParseSettings({"# a note", "", "  fullscreen=yes  ", "pads = whatever"});
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->fullscreen);
  // A known name with a bad or empty value, or a line without an equals sign, rejects the whole
  // text, while an unknown name is passed over.
  const std::vector<std::vector<std::string>> damaged = {
      {"fullscreen = maybe"}, {"fullscreen"}, {"\x01\x02\xff binary"}, {"fullscreen = "}};
  for (const auto& lines : damaged) EXPECT_FALSE(ParseSettings(lines)) << lines[0];
}

class SettingsFile : public ::testing::Test {
 protected:
  std::string Folder() const { return folder.Path() + "config/glimmerdeep/"; }
  std::string Path() const { return Folder() + kSettingsFileName; }
  // Not done in SetUp, so that a test can first put a file in place for StartUp to read.
  void Start() {
    platform.programFolder = folder.Path();
    platform.configFolder = Folder();
    ASSERT_TRUE(StartUp(game));
  }
  // Members are built in this order and destroyed in reverse, so the platform and the folder
  // outlast the game.
  test::TempProgramFolder folder;
  HeadlessPlatform platform;
  Game game{platform};
};

TEST_F(SettingsFile, F11MakesTheFolderAndTheFileAndTheNextStartReadsIt) {
  Start();
  EXPECT_FALSE(game.state.Fullscreen);
  EXPECT_FALSE(FileExists(Path()));
  PressKey(game, platform, VkF11);
  const auto lines = ReadTextLines(Path());
  ASSERT_TRUE(lines);
  EXPECT_EQ(ParseSettings(*lines)->fullscreen, true);
#ifndef _WIN32  // Windows has no such mode
  EXPECT_EQ(std::filesystem::status(Folder()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
#endif
  ShutDown(game);

  // The second platform and game share only the folders with the first, so full screen can come
  // only from the file.
  HeadlessPlatform second;
  second.programFolder = folder.Path();
  second.configFolder = Folder();
  Game next(second);
  ASSERT_TRUE(StartUp(next));
  EXPECT_TRUE(next.state.Fullscreen);
  EXPECT_TRUE(second.layout.fullscreen);
}

// A file the game cannot understand gives the defaults and is left exactly as it was.
TEST_F(SettingsFile, ADamagedFileIsIgnoredAndLeftAsItWas) {
  // The first line alone would be valid; the second has no equals sign, so not even the first may
  // take effect.
  const std::string damaged = "fullscreen = yes\nfullscreen: perhaps\n\x01\x02\xff\n";
  std::filesystem::create_directories(Folder());
  std::ofstream(Path(), std::ios::binary) << damaged;
  Start();
  EXPECT_FALSE(game.state.Fullscreen);
  EXPECT_FALSE(platform.layout.fullscreen);
  ShutDown(game);
  const auto bytes = ReadFileBytes(Path(), 1024);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), damaged);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SettingsFile, AFileThatCannotBeWrittenIsSaidOnce) {
  // A plain file takes the name of the config folder, so the folder cannot be created and saving
  // fails.
  std::filesystem::create_directories(folder.Path() + "config");
  std::ofstream(folder.Path() + "config/glimmerdeep") << "a file where the folder should be";
  Start();
  PressKey(game, platform, VkF11);
  EXPECT_TRUE(game.state.Fullscreen);  // the choice holds for this run all the same
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].find(kSettingsFileName), std::string::npos);
  PressKey(game, platform, VkF11);
  EXPECT_EQ(platform.messages.size(), 1u);
}

// Start would set configFolder, so this test calls StartUp itself.
TEST_F(SettingsFile, WithoutAConfigFolderNothingIsReadOrWritten) {
  platform.programFolder = folder.Path();
  ASSERT_TRUE(StartUp(game));
  PressKey(game, platform, VkF11);
  EXPECT_TRUE(game.state.Fullscreen);
  EXPECT_TRUE(platform.messages.empty());
}

}  // namespace
}  // namespace gd

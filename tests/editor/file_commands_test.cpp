/*
 * Drives the editor's save and open commands for stages and demos with simulated key taps, then
 * compares the bytes on disk, the editor's state, the messages and the caption with what is
 * expected. The file dialog is scripted: a test queues its answer first and taps the key
 * afterwards, and a dialog with no answer queued counts as Cancel. Small helpers write, read and
 * build the files. Two tables of unacceptable files feed the refusal tests, which note the state
 * before the tap because a refusal must leave it alone.
 */
#include "editor/file_commands.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>

#include "editor/editor.h"
#include "editor_fixture.h"
#include "platform/files.h"
#include "store/demo.h"

namespace gd {
namespace {

namespace fs = std::filesystem;
using test::Bordered;
using test::EditorGame;
using namespace test;  // key codes

// Binary mode stops Windows from turning LF into CR LF, which would spoil the byte comparisons.
// The stream is a temporary that closes at the end of the statement, so the write is finished when
// this returns. The parent folder must exist already, since a stream does not create it.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// When no bytes come back the text "(none)" stands in, so a missing file cannot pass for one with
// the expected contents.
std::string ReadBytes(const std::string& path) {
  const auto bytes = ReadFileBytes(path, 1 << 20);
  return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
}

// Files left beside `path` by a write to it (its temporary files are named after it).
std::vector<std::string> LeftBeside(const std::string& path) {
  std::vector<std::string> left;
  const fs::path target(path);
  std::error_code ec;
  // With no parent folder nothing can have been left there, and the iterator below would throw on
  // it. The missing/dir/a.gls case of the failed save leaves here.
  if (!fs::is_directory(target.parent_path(), ec)) return left;
  for (const auto& entry : fs::directory_iterator(target.parent_path())) {
    const std::string name = entry.path().filename().string();
    // The added dot makes this match names such as taken.gls.x but not taken.gls itself; rfind at
    // position 0 is a starts-with test.
    if (name.rfind(target.filename().string() + ".", 0) == 0) left.push_back(name);
  }
  return left;
}

// A row of 15 characters takes 17 bytes with its CR LF, so a stage of 12 rows comes to 204. The
// cuts by multiples of 17 further down rely on this.
std::string StageFileText(const std::vector<std::string>& rows) {
  std::string text;
  for (const auto& row : rows) text += row + "\r\n";
  return text;
}

const std::vector<std::string> kLoaded = Bordered({"P  +", "HHH", "  =-*"});
const std::vector<std::string> kEditing = Bordered({"", "", "", "   P   +"});

TEST(SaveStage, WritesTwelveLinesOfFifteenWithCrLfAndNamesTheFile) {
  EditorGame g;
  g.Use(kEditing);
  g.s().CursorX = 2;
  g.Tap(Vk4);  // a change, so the save has something to clear
  ASSERT_TRUE(g.s().StageDirty);
  fs::create_directories(g.Path("stages"));
  const std::string path = g.Path("stages/name.gls");
  g.Answer(path);
  g.Tap(VkS);
  std::vector<std::string> rows = kEditing;
  rows[0][2] = 'I';
  EXPECT_EQ(ReadBytes(path), StageFileText(rows));
  EXPECT_EQ(ReadBytes(path).size(), 12u * 17u);
  EXPECT_EQ(g.Caption(), "name.gls - Glimmerdeep ティロの冒険");
  EXPECT_EQ(g.s().StageFile, path);
  EXPECT_FALSE(g.s().StageDirty);
  EXPECT_EQ(g.s().StageText[0][1],
            rows[0]);  // the working copy follows the save
  EXPECT_TRUE(g.Messages().empty());
  ASSERT_EQ(g.platform.fileRequests.size(), 1u);
  EXPECT_TRUE(g.platform.fileRequests[0].save);
  EXPECT_EQ(g.platform.fileRequests[0].initialName, "");
  // The next save offers the same file.
  g.Answer(path);
  g.Tap(VkS);
  EXPECT_EQ(g.platform.fileRequests[1].initialName, path);
}

// A name typed without an extension gets the editor's own, so the same editor opens it again;
// any other extension is kept as typed.
TEST(SaveStage, ANameWithoutExtensionGetsGlsAndOpensAgain) {
  struct Case {
    const char* typed;
    const char* written;
  };
  // A dot in a folder name is no extension: dir.v2/plain still becomes dir.v2/plain.gls. An
  // upper-case .GLS counts as one already, so x.GLS is kept.
  for (const Case c : {Case{"noext", "noext.gls"}, Case{"notes.txt", "notes.txt"},
                       Case{"dir.v2/plain", "dir.v2/plain.gls"}, Case{"x.GLS", "x.GLS"}}) {
    EditorGame g;
    g.Use(kEditing);
    fs::create_directories(g.Path("dir.v2"));
    g.Answer(g.Path(c.typed));
    g.Tap(VkS);
    EXPECT_EQ(ReadBytes(g.Path(c.written)), StageFileText(kEditing)) << c.typed;
    EXPECT_EQ(g.s().StageFile, g.Path(c.written)) << c.typed;
    if (std::string(c.typed) != c.written) {
      EXPECT_FALSE(FileExists(g.Path(c.typed))) << c.typed;
    }
  }
  EditorGame g;
  g.Use(kEditing);
  g.Answer(g.Path("noext"));
  g.Tap(VkS);
  EXPECT_EQ(g.Caption(), "noext.gls - Glimmerdeep ティロの冒険");
  // Another stage goes in first, so finding kEditing's top row afterwards proves that it came from
  // the file.
  g.Use(kLoaded);
  g.Answer(g.Path("noext.gls"));
  g.Tap(VkO);
  EXPECT_TRUE(g.Messages().empty());
  EXPECT_EQ(g.s().StageText[0][1], kEditing[0]);
}

// The dialog confirmed only the typed name: a file of the longer name is replaced only after a
// Yes, and a No leaves it and says nothing.
TEST(SaveStage, ReplacingTheLongerNameAsksFirst) {
  for (const bool yes : {false, true}) {
    EditorGame g;
    g.Use(kEditing);
    WriteBytes(g.Path("mine.gls"), "the player's own stage");
    g.platform.yesNoAnswers.push_back(yes);
    g.Answer(g.Path("mine"));
    g.Tap(VkS);
    EXPECT_EQ(ReadBytes(g.Path("mine.gls")),
              yes ? StageFileText(kEditing) : std::string("the player's own stage"));
    EXPECT_EQ(g.Messages(),
              std::vector<std::string>{"ask: mine.gls は既にあります。上書きしますか?"});
    EXPECT_FALSE(FileExists(g.Path("mine")));
  }
}

TEST(SaveStage, AFailedWriteSaysSoAndKeepsTheChange) {
  for (const char* name : {"taken.gls", "missing/dir/a.gls"}) {
    EditorGame g;
    g.Use(kEditing);
    g.Tap(Vk3);
    fs::create_directories(g.Path("taken.gls"));  // a folder where the file should go
    // Counted after the setup, so that captions set until now don't matter and a later one must
    // come from the failed save.
    const size_t captions = g.platform.captions.size();
    g.Answer(g.Path(name));
    g.Tap(VkS);
    EXPECT_EQ(g.Messages(), std::vector<std::string>{kSaveFailedMessage}) << name;
    EXPECT_TRUE(g.s().StageDirty) << name;
    EXPECT_EQ(g.s().StageFile, "") << name;
    EXPECT_EQ(g.platform.captions.size(), captions) << name;
    EXPECT_TRUE(fs::is_directory(g.Path("taken.gls"))) << name;
    EXPECT_TRUE(LeftBeside(g.Path(name)).empty()) << name;
  }
}

TEST(FileDialogs, CancelIsSilentAndChangesNothing) {
  // D is not among the keys: without a recording it shows no dialog, and the single request
  // expected below would not come.
  for (const int16_t key : std::initializer_list<int16_t>{VkS, VkO, VkL}) {
    EditorGame g;
    g.Use(kEditing);
    g.s().StageFile = "/x/a.gls";
    g.s().DemoFile = "/x/a.gld";
    g.s().StageDirty = true;
    const StageGrid before = g.s().StageDef;
    const size_t captions = g.platform.captions.size();
    g.Tap(key);  // no scripted answer: Cancel
    EXPECT_EQ(g.platform.fileRequests.size(), 1u) << key;
    EXPECT_TRUE(g.Messages().empty()) << key;
    EXPECT_EQ(g.s().StageDef, before) << key;
    EXPECT_TRUE(g.s().StageDirty) << key;
    EXPECT_EQ(g.s().StageFile, "/x/a.gls") << key;
    EXPECT_EQ(g.s().DemoFile, "/x/a.gld") << key;
    EXPECT_EQ(g.platform.captions.size(), captions) << key;
    EXPECT_EQ(g.s().KeyAct, 0) << key;
  }
}

TEST(FileDialogs, EachCommandAsksWithItsFormFiltersAndPreset) {
  EditorGame g;
  g.s().StageFile = "/x/a.gls";
  g.s().DemoFile = "/x/a.gld";
  // D asks for a file name only when there is a recording to save, so one is put in place first.
  WriteBytes(DemoDataPath(g.s()), std::string(32, '\0'));
  for (const int16_t key : std::initializer_list<int16_t>{VkS, VkO, VkD, VkL}) g.Tap(key);
  using Filters = std::vector<std::pair<std::string, std::string>>;
  const auto& r = g.platform.fileRequests;
  ASSERT_EQ(r.size(), 4u);
  EXPECT_TRUE(r[0].save);
  EXPECT_EQ(r[0].filters, (Filters{{"ステージデータ(*.gls)", "*.gls"}}));
  EXPECT_EQ(r[0].initialName, "/x/a.gls");
  EXPECT_FALSE(r[1].save);
  EXPECT_EQ(r[1].filters,
            (Filters{{"ステージデータ(*.gls,*.dat)", "*.gls;*.dat"}, {"すべて(*.*)", "*.*"}}));
  EXPECT_EQ(r[1].initialName, "/x/a.gls");
  EXPECT_TRUE(r[2].save);
  EXPECT_EQ(r[2].filters, (Filters{{"デモデータ(*.gld)", "*.gld"}}));
  EXPECT_EQ(r[2].initialName, "/x/a.gld");
  EXPECT_FALSE(r[3].save);
  EXPECT_EQ(r[3].filters, (Filters{{"デモデータ(*.gld)", "*.gld"}, {"すべて(*.*)", "*.*"}}));
  EXPECT_EQ(r[3].initialName, "/x/a.gld");
}

TEST(OpenStage, LoadsTheFileWithoutAskingAndNamesIt) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"a.gls", StageFileText(kLoaded)},
      {"B.DAT", StageFileText(kLoaded)},  // any letter case
      {"lf.gls",
       [] {  // LF alone is read too
         std::string t;
         for (const auto& row : kLoaded) t += row + "\n";
         return t;
       }()},
      {"extra.gls", StageFileText(kLoaded) + "0123456789\r\nmore\r\n"},  // after 12 lines: ignored
      {"noend.gls", StageFileText(kLoaded).substr(0, 12 * 17 - 2)},      // last line unended
  };
  for (const auto& c : cases) {
    EditorGame g;
    g.Use(kEditing);
    g.Tap(Vk3);  // changed, yet no question
    fs::create_directories(g.Path("in"));
    const std::string path = g.Path("in/") + c.name;
    WriteBytes(path, c.text);
    g.Answer(path);
    g.Tap(VkO);
    EXPECT_TRUE(g.Messages().empty()) << c.name;
    // At takes the row first and then the column. The border fills column 0, so the P that opens
    // kLoaded's top row is at (0, 1), the third H of the next row at (1, 3) and the * of the row
    // below at (2, 5).
    EXPECT_EQ(g.s().StageDef.At(0, 1), 23) << c.name;
    EXPECT_EQ(g.s().StageDef.At(1, 3), Ladder) << c.name;
    EXPECT_EQ(g.s().StageDef.At(2, 5), JewelCircleL) << c.name;
    EXPECT_EQ(g.s().StageText[0][2], kLoaded[1]) << c.name;
    EXPECT_FALSE(g.s().StageDirty) << c.name;
    EXPECT_EQ(g.s().StageFile, path) << c.name;
    EXPECT_EQ(g.Caption(), std::string(c.name) + " - " + kTitle) << c.name;
  }
}

// Files offered to O or L that must be refused, each leaving the editor as it was.
struct BadFile {
  const char* name;
  std::function<std::string(EditorGame&)> make;  // returns the path offered
};

std::string Offer(EditorGame& g, const std::string& name, const std::string& bytes) {
  WriteBytes(g.Path(name), bytes);
  return g.Path(name);
}

// The index counts from 0, so 6 is the seventh line. The other eleven rows stay good, which leaves
// the length of this one as the reason to refuse the file.
std::string WithLine(int index, const std::string& line) {
  std::vector<std::string> rows = kLoaded;
  rows[static_cast<size_t>(index)] = line;
  return StageFileText(rows);
}

// The two extension cases carry a good stage, so the name must be what gets them refused; the
// line-length cases have a good name and bad contents.
const BadFile kBadStageFiles[] = {
    {"7th line of 14",
     [](EditorGame& g) { return Offer(g, "short7.gls", WithLine(6, "B            B")); }},
    {"7th line of 16",
     [](EditorGame& g) { return Offer(g, "long7.gls", WithLine(6, "B             BB")); }},
    {"wrong extension",
     [](EditorGame& g) { return Offer(g, "stage.txt", StageFileText(kLoaded)); }},
    {"extension only in the middle",
     [](EditorGame& g) { return Offer(g, "a.gls.bak", StageFileText(kLoaded)); }},
    {"11 lines",
     [](EditorGame& g) {
       return Offer(g, "eleven.gls", StageFileText(kLoaded).substr(0, 11 * 17));
     }},
    {"empty", [](EditorGame& g) { return Offer(g, "empty.gls", ""); }},
    {"binary",
     [](EditorGame& g) {
       std::string bytes;
       // The sequence runs 11, 48, 85 and so on. As 37 is odd it passes through all 256 byte
       // values, zero and line ends included, and is the same on each run.
       for (int i = 0; i < 4000; ++i) bytes += static_cast<char>((i * 37 + 11) % 256);
       return Offer(g, "binary.dat", bytes);
     }},
    {"huge",
     [](EditorGame& g) {
       // 4 GB of nothing on disk: only a bounded first part may ever be read.
       const std::string path = g.Path("huge.gls");
       WriteBytes(path, "");
       // The ull suffix makes the shift 64 bits wide; 4 << 30 would overflow a 32-bit int. The
       // size, 4294967296, is one more than 32 unsigned bits can hold.
       fs::resize_file(path, 4ull << 30);
       return path;
     }},
    {"folder",
     [](EditorGame& g) {
       fs::create_directories(g.Path("folder.gls"));
       return g.Path("folder.gls");
     }},
    {"missing", [](EditorGame& g) { return g.Path("nowhere.gls"); }},
#ifndef _WIN32  // a named pipe is a POSIX file; a link needs a privilege on Windows
    {"dangling link",
     [](EditorGame& g) {
       fs::create_symlink(g.Path("gone.gls"), g.Path("link.gls"));
       return g.Path("link.gls");
     }},
    {"pipe",
     [](EditorGame& g) {  // opening it would wait for a writer for ever
       mkfifo(g.Path("pipe.gls").c_str(), 0600);
       return g.Path("pipe.gls");
     }},
#endif
};

TEST(OpenStage, RefusesEveryBadFileAndLeavesTheStage) {
  for (const BadFile& bad : kBadStageFiles) {
    EditorGame g;
    g.Use(kEditing);
    g.s().StageFile = "/x/kept.gls";
    g.s().CursorX = 9;
    // Gives the stage an unsaved change, which a refusal must neither lose nor mark as saved.
    g.Tap(Vk3);
    const StageGrid before = g.s().StageDef;
    const auto textBefore = g.s().StageText[0];
    const size_t captions = g.platform.captions.size();
    g.Answer(bad.make(g));
    g.Tap(VkO);
    EXPECT_EQ(g.Messages(), std::vector<std::string>{kCannotOpenMessage}) << bad.name;
    EXPECT_EQ(g.s().StageDef, before) << bad.name;
    EXPECT_EQ(g.s().StageText[0], textBefore) << bad.name;
    EXPECT_TRUE(g.s().StageDirty) << bad.name;
    EXPECT_EQ(g.s().StageFile, "/x/kept.gls") << bad.name;
    EXPECT_EQ(g.platform.captions.size(), captions) << bad.name;
    EXPECT_EQ(g.s().GameMode, ModeEdit) << bad.name;
  }
}

// The check for a recording comes before the dialog, so the player is not asked for a name that
// cannot be used.
TEST(SaveDemo, WithoutARecordingSaysSoAndShowsNoDialog) {
  EditorGame g;
  g.Tap(VkD);
  EXPECT_EQ(g.Messages(), std::vector<std::string>{kNoDemoMessage});
  EXPECT_TRUE(g.platform.fileRequests.empty());
}

TEST(SaveDemo, CopiesTheRecordingToTheChosenFile) {
  EditorGame g;
  g.s().StageFile = "/x/st.gls";
  const std::string demo(64, '\x21');
  WriteBytes(DemoDataPath(g.s()), demo);
  const std::string path = g.Path("run.gld");
  g.Answer(path);
  g.Tap(VkD);
  EXPECT_TRUE(g.Messages().empty());
  EXPECT_EQ(ReadBytes(path), demo);
  EXPECT_EQ(g.s().DemoFile, path);
  EXPECT_EQ(g.Caption(),
            std::string("st.gls - ") + kTitle);  // the caption names the stage
  // A second save, to a folder this time, fails: the message appears and DemoFile still names the
  // first file.
  fs::create_directories(g.Path("dir.gld"));
  g.Answer(g.Path("dir.gld"));
  g.Tap(VkD);
  EXPECT_EQ(g.Messages(), std::vector<std::string>{kSaveFailedMessage});
  EXPECT_EQ(g.s().DemoFile, path);
}

TEST(LoadDemo, CopiesTheChosenFileOverTheRecording) {
  EditorGame g;
  // The recording in place is shorter and filled with another byte, so the comparison below fails
  // if the load keeps it or adds to it.
  WriteBytes(DemoDataPath(g.s()), std::string(32, '\x05'));
  std::string demo(96, '\0');
  demo[0] = static_cast<char>(240);
  demo[1] = static_cast<char>(0x3F);
  const std::string path = Offer(g, "Old.GLD", demo);
  g.Answer(path);
  g.Tap(VkL);
  EXPECT_TRUE(g.Messages().empty());
  // The demo has zero bytes in it; both sides are std::string with a known length, so the
  // comparison runs past them.
  EXPECT_EQ(ReadBytes(DemoDataPath(g.s())), demo);
  EXPECT_EQ(g.s().DemoFile, path);
  EXPECT_TRUE(LeftBeside(DemoDataPath(g.s())).empty());
}

const BadFile kBadDemoFiles[] = {
    {"wrong extension", [](EditorGame& g) { return Offer(g, "demo.dat", std::string(32, '\1')); }},
    {"empty", [](EditorGame& g) { return Offer(g, "empty.gld", ""); }},
    {"huge",
     [](EditorGame& g) {
       const std::string path = g.Path("huge.gld");
       WriteBytes(path, "");
       fs::resize_file(path, 4ull << 30);
       return path;
     }},
    {"folder",
     [](EditorGame& g) {
       fs::create_directories(g.Path("folder.gld"));
       return g.Path("folder.gld");
     }},
    {"missing", [](EditorGame& g) { return g.Path("nowhere.gld"); }},
#ifndef _WIN32  // a named pipe is a POSIX file
    {"pipe",
     [](EditorGame& g) {
       mkfifo(g.Path("pipe.gld").c_str(), 0600);
       return g.Path("pipe.gld");
     }},
#endif
};

TEST(LoadDemo, RefusesEveryBadFileAndKeepsTheRecording) {
  for (const BadFile& bad : kBadDemoFiles) {
    EditorGame g;
    // Loading replaces the recording, so a bad file has to be turned down before the copy touches
    // these bytes.
    const std::string recording(32, '\x07');
    WriteBytes(DemoDataPath(g.s()), recording);
    g.s().DemoFile = "/x/kept.gld";
    const StageGrid before = g.s().StageDef;
    g.Answer(bad.make(g));
    g.Tap(VkL);
    EXPECT_EQ(g.Messages(), std::vector<std::string>{kCannotOpenMessage}) << bad.name;
    EXPECT_EQ(ReadBytes(DemoDataPath(g.s())), recording) << bad.name;
    EXPECT_EQ(g.s().DemoFile, "/x/kept.gld") << bad.name;
    EXPECT_EQ(g.s().StageDef, before) << bad.name;
  }
}

}  // namespace
}  // namespace gd

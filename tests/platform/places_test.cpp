/*
 * Checks how the game picks the folders it reads from, saves to and caches in. The choice is split
 * in two: ProbeFolderFacts gathers the environment and the state of the program folder into a
 * FolderFacts, and ChooseFolders turns such facts into paths, so its tables can name folders that
 * do not exist. XdgGameFolder and UserFolder give the player's folder of one kind, and
 * CreateFolders makes a path with its missing levels. Tests that change the environment hold
 * ScopedEnv objects, because the variables belong to the whole process.
 */
#include "platform/places.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/game_fixture.h"

namespace gd {
namespace {

namespace fs = std::filesystem;

// A build folder, an unpacked copy, an installed prefix and a prefix under DESTDIR, with the
// environment's three variables set, unset or odd.
TEST(ChooseFolders, ReadsFromTheDataItFindsAndWritesBesideOnlyInAWritableBuildFolder) {
  struct Case {
    const char* what;
    // After the program folder and the relative share path come GLIMMERDEEP_DATA, XDG_DATA_HOME
    // and HOME, then three flags in this order: build marker present, Dat/ writable, Dat/ holding
    // data.
    FolderFacts facts;
    const char* data;
    const char* write;
  };
  const std::string share = "../share/glimmerdeep/";
  // Reading and writing are decided apart. Data comes from GLIMMERDEEP_DATA, else from Dat/ beside
  // the program if it holds data, else from the share path: /usr/games/ with ../share/glimmerdeep/
  // gives /usr/share/glimmerdeep/. Saves go beside the program when the marker is there and Dat/
  // is writable, else to an absolute XDG_DATA_HOME, else under the home, and with neither of these
  // to Dat/ beside the program after all.
  const Case cases[] = {
      {"build folder",
       {"/src/build/", share, "", "", "/home/p", true, true, true, ""},
       "/src/build/Dat/",
       "/src/build/Dat/"},
      {"build folder whose Dat/ is read only",
       {"/src/build/", share, "", "", "/home/p", true, false, true, ""},
       "/src/build/Dat/",
       "/home/p/.local/share/glimmerdeep/"},
      {"unpacked copy without the marker",
       {"/opt/gd/", share, "", "", "/home/p", false, true, true, ""},
       "/opt/gd/Dat/",
       "/home/p/.local/share/glimmerdeep/"},
      {"installed",
       {"/usr/games/", share, "", "", "/home/p/", false, false, false, ""},
       "/usr/share/glimmerdeep/",
       "/home/p/.local/share/glimmerdeep/"},
      {"installed under DESTDIR",
       {"/tmp/root/usr/local/games/", share, "", "", "/home/p", false, false, false, ""},
       "/tmp/root/usr/local/share/glimmerdeep/",
       "/home/p/.local/share/glimmerdeep/"},
      {"program folder without its separator",
       {"/usr/games", share, "", "", "/home/p", false, false, false, ""},
       "/usr/share/glimmerdeep/",
       "/home/p/.local/share/glimmerdeep/"},
      {"XDG_DATA_HOME",
       {"/usr/games/", share, "", "/var/xdg", "/home/p", false, false, false, ""},
       "/usr/share/glimmerdeep/",
       "/var/xdg/glimmerdeep/"},
      {"relative XDG_DATA_HOME is ignored",
       {"/usr/games/", share, "", "xdg/data", "/home/p", false, false, false, ""},
       "/usr/share/glimmerdeep/",
       "/home/p/.local/share/glimmerdeep/"},
      {"GLIMMERDEEP_DATA wins over Dat/ beside",
       {"/src/build/", share, "/data/gd", "", "/home/p", true, true, true, ""},
       "/data/gd/",
       "/src/build/Dat/"},
      {"no home at all",
       {"/usr/games/", share, "", "", "", false, false, false, ""},
       "/usr/share/glimmerdeep/",
       "/usr/games/Dat/"},
      {"odd characters stay as they are",
       {"/home/p/My Games/it's $HOME; rm -rf *\n/", share, "", "", "/home/a \"b\"", true, true,
        true, ""},
       "/home/p/My Games/it's $HOME; rm -rf *\n/Dat/",
       "/home/p/My Games/it's $HOME; rm -rf *\n/Dat/"},
      {"odd home",
       {"/usr/games/", share, "", "", "/home/a \"b\" $c", false, false, false, ""},
       "/usr/share/glimmerdeep/",
       "/home/a \"b\" $c/.local/share/glimmerdeep/"},
  };
  for (const Case& c : cases) {
    const GameFolders folders = ChooseFolders(c.facts);
    EXPECT_EQ(folders.data, c.data) << c.what;
    EXPECT_EQ(folders.write, c.write) << c.what;
  }
}

// Music made once is kept where nothing is lost when it goes: beside a build's own save, else
// in the player's cache folder, and nowhere without a home.
TEST(ChooseFolders, KeepsWhatCanBeMadeAgainInACacheFolder) {
  const std::string share = "../share/glimmerdeep/";
  FolderFacts build{"/src/build/", share, "", "", "/home/p", true, true, true, ""};
  EXPECT_EQ(ChooseFolders(build).cache, "/src/build/Dat/Cache/");
  FolderFacts installed{"/usr/games/", share, "", "", "/home/p", false, false, false, ""};
  EXPECT_EQ(ChooseFolders(installed).cache, "/home/p/.cache/glimmerdeep/");
  installed.xdgCacheHome = "/var/cache/p";
  EXPECT_EQ(ChooseFolders(installed).cache, "/var/cache/p/glimmerdeep/");
  installed.xdgCacheHome = "relative";
  EXPECT_EQ(ChooseFolders(installed).cache, "/home/p/.cache/glimmerdeep/");
  // Without a home the cache path is empty, whereas saves still fall back to Dat/ beside the
  // program.
  FolderFacts homeless{"/usr/games/", share, "", "", "", false, false, false, ""};
  EXPECT_EQ(ChooseFolders(homeless).cache, "");
}

// An absolute XDG value is enough even with an empty home, a relative one counts as unset, and
// with neither base the result is empty. A separator is added where the base lacks one and not
// doubled where it has one.
TEST(XdgGameFolder, TakesAnAbsoluteBaseElseTheHomeDefault) {
  struct Case {
    UserFolderKind kind;
    const char* xdg;
    const char* home;
    const char* folder;
  } cases[] = {
      {UserFolderKind::Data, "", "/home/p", "/home/p/.local/share/glimmerdeep/"},
      {UserFolderKind::Config, "", "/home/p/", "/home/p/.config/glimmerdeep/"},
      {UserFolderKind::Data, "/x/data/", "/home/p", "/x/data/glimmerdeep/"},
      {UserFolderKind::Config, "/x/config", "/home/p", "/x/config/glimmerdeep/"},
      {UserFolderKind::Config, "config", "/home/p", "/home/p/.config/glimmerdeep/"},
      {UserFolderKind::Config, "/x/config", "", "/x/config/glimmerdeep/"},
      {UserFolderKind::Cache, "", "/home/p", "/home/p/.cache/glimmerdeep/"},
      {UserFolderKind::Data, "", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(XdgGameFolder(c.kind, c.xdg, c.home), c.folder) << c.xdg << " | " << c.home;
}

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
 public:
  // A null value unsets the variable instead of setting it.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, because a later setenv may change or free the text that getenv points
    // to.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object, as the string literals passed
  // here do.
  const char* name_;
  // Holds nothing when the variable was not set. The destructor needs this to tell an unset
  // variable, which it unsets again, from one set to an empty text.
  std::optional<std::string> old_;
};

// The temporary folder starts with a writable Dat/ that holds data1.dat, and with no marker; the
// later probes see one change after another.
TEST(ProbeFolderFacts, SeesTheMarkerTheDataAndTheEnvironment) {
  test::TempProgramFolder folder;
  ScopedEnv data("GLIMMERDEEP_DATA", "/some/data");
  ScopedEnv xdg("XDG_DATA_HOME", "/some/xdg");
  ScopedEnv home("HOME", "/some/home");
  FolderFacts facts = ProbeFolderFacts(folder.Path(), "../share/glimmerdeep/");
  EXPECT_EQ(facts.programFolder, folder.Path());
  EXPECT_EQ(facts.dataEnv, "/some/data");
  EXPECT_EQ(facts.xdgDataHome, "/some/xdg");
  EXPECT_EQ(facts.home, "/some/home");
  EXPECT_FALSE(facts.buildMarker);
  EXPECT_TRUE(facts.besideHasData);
  EXPECT_TRUE(facts.besideWritable);

  // The unnamed stream is closed at the end of this statement, so the marker is complete before
  // the next probe.
  std::ofstream(folder.Path() + kBuildMarkerName) << "marker\n";
  // Dat/ itself stays, which shows that besideHasData depends on the file and not on the folder.
  fs::remove(folder.Dat("data1.dat"));
  facts = ProbeFolderFacts(folder.Path(), "../share/glimmerdeep/");
  EXPECT_TRUE(facts.buildMarker);
  EXPECT_FALSE(facts.besideHasData);

  fs::remove_all(folder.Path() + "Dat");
  EXPECT_FALSE(ProbeFolderFacts(folder.Path(), "").besideWritable);
}

TEST(UserFolder, ReadsTheXdgVariableOfItsKind) {
  ScopedEnv data("XDG_DATA_HOME", "/x/data");
  ScopedEnv config("XDG_CONFIG_HOME", "/x/config");
  ScopedEnv home("HOME", "/home/p");
  EXPECT_EQ(UserFolder(UserFolderKind::Data), "/x/data/glimmerdeep/");
  EXPECT_EQ(UserFolder(UserFolderKind::Config), "/x/config/glimmerdeep/");
  // A second object on the same variable works because locals are destroyed in reverse order: this
  // one puts /x/config back, then the earlier one restores the value from before the test.
  ScopedEnv unset("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(UserFolder(UserFolderKind::Config), "/home/p/.config/glimmerdeep/");
}

TEST(ProbeFolderFacts, FindsTheHomeWithoutHome) {
  ScopedEnv home("HOME", nullptr);
  // The user database knows every account this test runs as.
  EXPECT_FALSE(ProbeFolderFacts("/nowhere/", "").home.empty());
}

TEST(CreateFolders, MakesEveryMissingLevelPrivateAndKeepsOddNames) {
  test::TempProgramFolder folder;
  // The quotes, $HOME, semicolon and star belong to the name; passed through a shell they would be
  // expanded or split the command.
  const std::string base = folder.Path() + "it's a \"home\" $HOME;*/";
  const std::string target = base + ".local/share/glimmerdeep/";
  ASSERT_TRUE(CreateFolders(target));
  EXPECT_TRUE(fs::is_directory(target));
  for (const std::string& level : {base, base + ".local", target}) {
    struct stat st {};
    ASSERT_EQ(stat(level.c_str(), &st), 0) << level;
    // st_mode also carries the file type, so the mask leaves the permission bits. 0700 lets in the
    // owner alone, and it has to hold for levels made on the way as well as for the last.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << level;
  }
  EXPECT_TRUE(CreateFolders(target));  // already there

  // A plain file cannot have a folder below it, so the call has to report failure.
  std::ofstream(folder.Path() + "file") << "in the way\n";
  EXPECT_FALSE(CreateFolders(folder.Path() + "file/below/"));
}

}  // namespace
}  // namespace gd

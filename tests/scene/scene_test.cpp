// Story scenes: reading data2.dat, painting a scene and its tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "gfx/scene.h"
#include "gfx/scene_file.h"
#include "gfx/sprites.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/media/media.h"
#include "shell/core.h"
#include "shell/modes.h"
#include "state/narrow.h"
#include "store/save.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

// A scene of the fixture files, written field by field; the message is filled with a
// double-byte character up to the expected header length unless given.
struct SceneRecipe {
  // Each header field has a fixed width: with their spaces they take 52 characters, and the
  // message begins there. A replacement must keep its width, or the fields after it shift. In a
  // grid line each character is '@' plus the tile code, so @ is 0, blank, and Q is 17, wall.
  std::string backdrop = "31", x = "064", y = "096";
  std::string period = "3", a = "130", b = "241";
  std::string size = "14", messageY = "320";
  std::string c1 = "0000FF", o1 = "000000", c2 = "FF0000", o2 = "FFFFFF";
  std::optional<std::string> message;
  std::vector<std::string> grid = std::vector<std::string>(12, "Q@@@@@@@@@@@@@Q");
  std::vector<std::string> sprites = {"00224096,21288096", "50352192"};
  bool endLine = true;
};

// Without a given message, one 光 is added per missing character, so scene 0 with its length of 74
// gets 74 - 52 = 22. A given message goes in as it is, which is how the tests make a header of the
// wrong length.
std::string Header(const SceneRecipe& s, int n) {
  std::string h = s.backdrop + " " + s.x + s.y + " " + s.period + s.a + s.b + " " + s.size +
                  s.messageY + " " + s.c1 + " " + s.o1 + " " + s.c2 + " " + s.o2 + " ";
  if (s.message) return h + *s.message;
  for (int i = 52; i < kSceneHeaderLength[static_cast<size_t>(n)]; ++i) h += "光";
  return h;
}

std::vector<std::string> SceneLines(const SceneRecipe& s, int n) {
  std::vector<std::string> lines{Header(s, n)};
  lines.insert(lines.end(), s.grid.begin(), s.grid.end());
  lines.insert(lines.end(), s.sprites.begin(), s.sprites.end());
  // The empty line is what ends a scene, so a scene without it runs into the next one or into the
  // end of the file.
  if (s.endLine) lines.push_back("");
  return lines;
}

// A game standing on the top floor, ready to open a door.
struct SceneGame : test::StartedGame {
  // The door and row differ from the landing's DoorCol 0 and HallRow 4, so a test can see that a
  // rejected scene moved the walker. Messages are cleared after SetMode, so that later checks see
  // just those of the scene.
  explicit SceneGame(bool realText = false) : StartedGame(realText) {
    s().Floor = 11;
    s().DoorCol = 3;
    s().HallRow = 1;
    SetMode(game, ModeHall, 5);
    platform.messages.clear();
  }
  std::string Data2() const { return folder.Dat("data2.dat"); }
  // The recipes are UTF-8 but the file is Shift-JIS, so each line is encoded on the way out. The
  // return type must stay void, as ASSERT_TRUE returns from the function without a value.
  void WriteData2(const std::vector<std::string>& utf8) {
    std::vector<std::string> lines;
    for (const auto& line : utf8) lines.push_back(Utf8ToCp932(line));
    ASSERT_TRUE(WriteTextLines(Data2(), lines));
  }
  // The place in the list is the scene number, which also picks the header length, so the recipe
  // for scene 2 must stand third.
  void WriteScenes(const std::vector<SceneRecipe>& recipes) {
    std::vector<std::string> lines;
    for (size_t n = 0; n < recipes.size(); ++n) {
      const auto scene = SceneLines(recipes[n], static_cast<int>(n));
      lines.insert(lines.end(), scene.begin(), scene.end());
    }
    WriteData2(lines);
  }
  void UseShippedData2() {
    std::filesystem::copy_file(std::filesystem::path(GD_SOURCE_DIR) / "Dat" / "data2.dat", Data2(),
                               std::filesystem::copy_options::overwrite_existing);
  }
};

Surface Box(const Surface& pict, int x, int y, int w, int h) {
  Surface out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.Set(i, j, pict.Get(x + i, y + j));
  return out;
}

// Compares exact values, so a blended shade of the colour does not count.
bool HasColour(const Surface& s, Colour c) {
  for (Colour p : s.px)
    if (p == c) return true;
  return false;
}

// --- Reading a scene -----------------------------------------------------------------------

TEST(SceneLoad, SceneTwoBeginsAfterTheSecondEmptyLineAndFillsTheState) {
  SceneGame g;
  SceneRecipe s0, s1, s2, s3;
  // Each scene gets its own x, so stopping at the wrong empty line shows as 0, 111 or 333 instead
  // of 200.
  s0.x = "000";
  s1.x = "111";
  s2.backdrop = "52";
  s2.x = "200";
  s2.y = "288";
  s2.grid[0] = "@ABCDEFGHIJKLMNO";  // longer than 15: the rest is not read
  s2.grid[11] = "PQ@@@@@@@@@@@@Q";
  s3.x = "333";
  g.WriteScenes({s0, s1, s2, s3});
  // Set to 1 so that the 0 expected below has to come from the load.
  g.s().Hero.Frame = 1;

  SetMode(g.game, ModeScene, 2);

  const GameState& s = g.s();
  ASSERT_EQ(s.GameMode, ModeScene) << (g.platform.messages.empty() ? "" : g.platform.messages[0]);
  EXPECT_EQ(s.Hero.X, 200);
  EXPECT_EQ(s.Hero.Y, 288);
  EXPECT_EQ(s.Hero.Frame, 0);
  // The first 10 characters, the backdrop and the position with their spaces, are not kept in the
  // script.
  EXPECT_EQ(s.SceneScript, Header(s2, 2).substr(10));  // the header is ASCII up to the message
  for (int c = 0; c < 15; ++c) EXPECT_EQ(s.Board.At(0, c), c) << "column " << c;
  EXPECT_EQ(s.Board.At(11, 0), 16);
  EXPECT_EQ(s.Board.At(11, 1), Wall);
  EXPECT_EQ(s.Board.At(5, 5), Blank);
  EXPECT_EQ(s.Board.At(-1, 3), Wall);
  // The two sprite lines are joined by a comma, so the result is one list.
  EXPECT_EQ(s.SceneSprites, "00224096,21288096,50352192");
  EXPECT_TRUE(g.platform.messages.empty());
  EXPECT_EQ(g.platform.timers[0].interval, 60);
  EXPECT_TRUE(g.platform.timers[0].enabled);
  // The backdrop of "52": background column 2 under the blank tile, wall column 5 for tile 17.
  const Surface& back = g.game.pictures.ImgBack;
  // PicC gives each tile code 32 pixels, so code 17 starts at 17 x 32 = 544; in the background
  // sheet column 2 starts at 64 and column 5 at 160.
  EXPECT_EQ(g.game.PicC.Get(5, 5), back.Get(64 + 5, 5));
  EXPECT_EQ(g.game.PicC.Get(544 + 5, 5), back.Get(160 + 5, 32 + 5));
}

TEST(SceneLoad, SceneZeroIsTheFirstAndLastSceneNeedsNothingAfterItsEmptyLine) {
  SceneGame g;
  SceneRecipe s0, s1, s2, s3;
  s0.x = "012";
  s3.x = "345";
  g.WriteScenes({s0, s1, s2, s3});
  ASSERT_TRUE(LoadScene(g.game, 0));
  EXPECT_EQ(g.s().Hero.X, 12);
  ASSERT_TRUE(LoadScene(g.game, 3));
  EXPECT_EQ(g.s().Hero.X, 345);
}

TEST(SceneLoad, TheShippedFileHoldsFourScenesOfTheExpectedLengths) {
  SceneGame g;
  g.UseShippedData2();
  const auto lines = ReadTextLines(g.Data2());
  ASSERT_TRUE(lines);
  // One empty line per scene and none besides: a stray one would end a scene early and shift the
  // number of each scene after it.
  EXPECT_EQ(std::count(lines->begin(), lines->end(), std::string()), 4);
  for (int16_t n = 0; n < 4; ++n) {
    ASSERT_TRUE(LoadScene(g.game, n)) << "scene " << n;
    const auto script = ParseSceneScript(g.s().SceneScript);
    ASSERT_TRUE(script);
    EXPECT_FALSE(script->message.empty());
    EXPECT_FALSE(ParseSceneSprites(g.s().SceneSprites)->empty());
  }
  EXPECT_TRUE(g.platform.messages.empty());
  EXPECT_FALSE(g.platform.closeRequested);
}

TEST(SceneLoad, ScriptColoursReadBlueGreenRed) {
  SceneRecipe recipe;
  recipe.c1 = "0000FF";
  recipe.o1 = "FF0000";
  recipe.c2 = "00FF00";
  recipe.o2 = "123456";
  const auto f = ParseSceneScript(Header(recipe, 0).substr(10));
  ASSERT_TRUE(f);
  // The text puts blue first: 0000FF is blue 00, green 00, red FF, which is 0xFF0000. The 123456
  // below uses three different bytes, so a partial swap would show too.
  EXPECT_EQ(f->colour1, 0xFF0000u);
  EXPECT_EQ(f->outline1, 0x0000FFu);
  EXPECT_EQ(f->colour2, 0x00FF00u);
  EXPECT_EQ(f->outline2, 0x563412u);
  EXPECT_EQ(f->period, 3);
  EXPECT_EQ(f->a.row, 1);
  // The second digit is one above the pose: 130 is row 1, pose 3 - 1 = 2, frame 0.
  EXPECT_EQ(f->a.pose, 2);
  EXPECT_EQ(f->a.frame, 0);
  EXPECT_EQ(f->b.row, 2);
  EXPECT_EQ(f->b.pose, 3);
  EXPECT_EQ(f->b.frame, 1);
  EXPECT_EQ(f->size, 14);
  EXPECT_EQ(f->y, 320);
  EXPECT_EQ(Utf8Length(f->message), 22u);
}

// --- Rejecting a bad file ------------------------------------------------------------------

struct BadCase {
  const char* name;
  int16_t scene;
  void (*spoil)(std::vector<SceneRecipe>&);
};

void Build(std::vector<SceneRecipe>& recipes, std::vector<std::string>& lines) {
  lines.clear();
  for (size_t n = 0; n < recipes.size(); ++n) {
    const auto scene = SceneLines(recipes[n], static_cast<int>(n));
    lines.insert(lines.end(), scene.begin(), scene.end());
  }
}

// Spoiled header fields keep their width, so the header length stays right and the field itself
// has to be refused. A tile of R is 18 and ? is -1, one step outside 0 to 17 at either end. In the
// last entry, 51 means pose 5 - 1 = 4 with frame 1.
const BadCase kBadCases[] = {
    {"header one character long", 1, [](auto& s) { s[1].message = std::string(20, 'x') + "光"; }},
    {"header one character short", 1, [](auto& s) { s[1].message = std::string(19, 'x'); }},
    // 74 bytes in the file, but 63 characters.
    {"header counted in bytes", 0, [](auto& s) { s[0].message = "光光光光光光光光光光光"; }},
    {"file ends before the scene", 3, [](auto& s) { s.resize(3); }},
    {"file ends inside the grid", 3,
     [](auto& s) {
       s[3].grid.resize(6);
       s[3].sprites.clear();
       s[3].endLine = false;
     }},
    {"file ends inside the sprite lines", 3, [](auto& s) { s[3].endLine = false; }},
    {"no sprite line", 2, [](auto& s) { s[2].sprites.clear(); }},
    {"short grid line", 0, [](auto& s) { s[0].grid[7] = "Q@@@@@@@@@@@@Q"; }},
    {"empty grid line", 0, [](auto& s) { s[0].grid[3] = ""; }},
    {"tile code 18", 0, [](auto& s) { s[0].grid[2] = "Q@@@@@R@@@@@@@Q"; }},
    {"tile code below 0", 0, [](auto& s) { s[0].grid[2] = "Q@@@@@?@@@@@@@Q"; }},
    {"double-byte tile", 0, [](auto& s) { s[0].grid[2] = "Q@@@@@光@@@@@@@Q"; }},
    {"heroine x not a number", 0, [](auto& s) { s[0].x = "0a4"; }},
    {"heroine y not a number", 0, [](auto& s) { s[0].y = "   "; }},
    {"period not a digit", 0, [](auto& s) { s[0].period = "x"; }},
    {"period 0", 0, [](auto& s) { s[0].period = "0"; }},
    {"frame field not a number", 0, [](auto& s) { s[0].a = "1-0"; }},
    {"frame field on sheet row 3", 0, [](auto& s) { s[0].b = "320"; }},
    {"frame field pose 5", 0, [](auto& s) { s[0].b = "160"; }},
    {"message size not a number", 0, [](auto& s) { s[0].size = "1x"; }},
    {"message y not a number", 0, [](auto& s) { s[0].messageY = "-20"; }},
    {"colour not hexadecimal", 0, [](auto& s) { s[0].o2 = "FFFFFG"; }},
    {"sprite x not a number", 0, [](auto& s) { s[0].sprites = {"00a24096"}; }},
    {"sprite entry too short", 0, [](auto& s) { s[0].sprites = {"0022409"}; }},
    {"empty sprite entry", 0, [](auto& s) { s[0].sprites = {"00224096,"}; }},
    {"sprite pose 4 frame 1", 0, [](auto& s) { s[0].sprites = {"51224096"}; }},
};

class SceneBadFile : public ::testing::TestWithParam<BadCase> {};

TEST_P(SceneBadFile, IsReportedAndClosesTheGameWithTheWalkerOnTheLanding) {
  SceneGame g;
  std::vector<SceneRecipe> recipes(4);
  std::vector<std::string> lines;
  Build(recipes, lines);
  // Shows that the untouched file is good, so the refusal further down can come from the spoiling
  // alone.
  ASSERT_TRUE(ReadSceneData(lines, GetParam().scene)) << "the file before it was spoiled";
  GetParam().spoil(recipes);
  Build(recipes, lines);
  g.WriteData2(lines);
  const BoardGrid board = g.s().Board;

  SetMode(g.game, ModeScene, GetParam().scene);

  const GameState& s = g.s();
  EXPECT_EQ(g.platform.messages, std::vector<std::string>{"warning: Data2.datの内容が不正です"});
  EXPECT_EQ(s.GameMode, ModeHall);
  EXPECT_FALSE(g.platform.timers[0].enabled);
  EXPECT_EQ(s.DoorCol, 0);
  EXPECT_EQ(s.HallRow, 4);
  EXPECT_TRUE(s.Board == board) << "nothing of a bad scene reaches the board";
  EXPECT_TRUE(s.SceneScript.empty());
  EXPECT_TRUE(g.platform.closeRequested);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneBadFile, ::testing::ValuesIn(kBadCases),
                         [](const auto& param) {
                           // GoogleTest takes letters, digits and underscores in these names, so
                           // the spaces become underscores. The cast is needed because isalnum is
                           // undefined for a negative char.
                           std::string name;
                           for (const char* p = param.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST(SceneLoad, AMissingFileIsRejectedAndTheShutdownWritesTheSave) {
  SceneGame g;
  std::filesystem::remove(g.Data2());
  ASSERT_FALSE(FileExists(g.Data2()));
  SetMode(g.game, ModeScene, 0);
  EXPECT_EQ(g.platform.messages, std::vector<std::string>{"warning: Data2.datの内容が不正です"});
  EXPECT_EQ(g.s().GameMode, ModeHall);
  // The rejection itself just asks for the close; FinishCloseIfAsked is what writes the save, so
  // the file is read after it.
  ASSERT_TRUE(FinishCloseIfAsked(g.game, g.platform));
  const auto saved = ReadFileBytes(g.folder.Dat(kSaveFileName), 64);
  ASSERT_TRUE(saved);
  const auto expected = ProgressBytes(g.s());
  EXPECT_EQ(*saved, std::vector<uint8_t>(expected.begin(), expected.end()));
  // Bytes 22, 23 and 24 are Floor, DoorCol and HallRow.
  EXPECT_EQ((*saved)[22], 11);  // still the top floor, on its landing
  EXPECT_EQ((*saved)[23], 0);
  EXPECT_EQ((*saved)[24], 4);
}

TEST(SceneLoad, ASceneNumberOutsideZeroToThreeIsRejected) {
  SceneGame g;
  // With a good file in place, the scene number is the sole reason for the refusal.
  g.UseShippedData2();
  EXPECT_FALSE(LoadScene(g.game, 4));
  EXPECT_FALSE(LoadScene(g.game, -1));
  EXPECT_EQ(g.platform.messages.size(), 2u);
}

// --- Painting and the tick ----------------------------------------------------------------

bool operator==(const Surface& a, const Surface& b) {
  return a.w == b.w && a.h == b.h && a.px == b.px;
}

// A loaded scene 0 with the heroine at (64, 96), clear of the message band around y 320.
struct StepGame : SceneGame {
  // SetMode loads and paints the scene, so ModeTick and Hero.Frame are both 0 before the first
  // SceneStep.
  explicit StepGame(const SceneRecipe& recipe, bool realText = false) : SceneGame(realText) {
    WriteScenes({recipe});
    SetMode(game, ModeScene, 0);
  }
  // The four cells the heroine's redraw covers.
  Surface HeroBox() const { return Box(game.Pict, 64, 96, 64, 64); }
  Surface MessageBand() const { return Box(game.Pict, 0, 296, 480, 48); }
  // The box as it is with frame f drawn over the board, drawn here the way the tick must.
  Surface DrawnWith(const char* field) {
    // Draws into the game's own picture, so a caller must first copy what it wants to compare. The
    // board is redrawn under the actor, or the frame drawn before could show through. Field 241
    // becomes row 2, pose 4 - 1 = 3, frame 1.
    RedrawUnderActor(game, 64, 96);
    DrawActor(game, I16(field[0] - '0'), 64, 96, I16(field[1] - '0' - 1), I16(field[2] - '0'));
    return HeroBox();
  }
};

SceneRecipe StepSpec(const char* period) {
  SceneRecipe recipe;
  recipe.period = period;
  recipe.a = "130";  // heroine, front view
  recipe.b = "241";  // sheet row 2, cheering
  // 22 characters, the message length scene 0 needs.
  recipe.message = "Tiro and the crystal!!";
  recipe.sprites = {"20352224"};
  return recipe;
}

TEST(SceneStep, WithPeriodThreeTheFrameChangesOnTicksZeroThreeSixFromFieldBThenA) {
  StepGame g(StepSpec("3"));
  ASSERT_EQ(g.s().GameMode, ModeScene);
  for (int t = 0; t < 9; ++t) {
    const int16_t before = g.s().Hero.Frame;
    const Surface box = g.HeroBox();
    SceneStep(g.game);
    if (t % 3 == 0) {
      EXPECT_EQ(g.s().Hero.Frame, 1 - before) << "tick " << t;
      const Surface drawn = g.HeroBox();
      // After tick 0 the frame is 1 and field b shows; after tick 3 it is 0 again and field a
      // shows.
      EXPECT_TRUE(drawn == g.DrawnWith(t % 6 == 0 ? "241" : "130")) << "tick " << t;
      EXPECT_FALSE(drawn == box) << "tick " << t;
    } else {
      EXPECT_EQ(g.s().Hero.Frame, before) << "tick " << t;
      EXPECT_TRUE(g.HeroBox() == box) << "tick " << t;
    }
    EXPECT_EQ(g.s().ModeTick, t + 1);
  }
}

TEST(SceneStep, ThePeriodSetsHowOftenTheFrameChanges) {
  for (const char* period : {"1", "4", "9"}) {
    // A new game per period lets each count start at 0; with 9 the changes fall on ticks 0, 9 and
    // 18.
    StepGame g(StepSpec(period));
    const int p = period[0] - '0';
    for (int t = 0; t < 20; ++t) {
      const int16_t before = g.s().Hero.Frame;
      SceneStep(g.game);
      EXPECT_EQ(g.s().Hero.Frame != before, t % p == 0) << "period " << p << ", tick " << t;
    }
  }
}

TEST(SceneStep, TheMessageBlinksBetweenItsColourPairsEveryTenTicks) {
  StepGame g(StepSpec("3"), true);
  const Colour red = 0xFF0000, blue = 0x0000FF;  // the script's 0000FF and FF0000
  Surface last = g.MessageBand();
  EXPECT_FALSE(HasColour(last, red) || HasColour(last, blue)) << "a paint draws no message";
  for (int t = 0; t <= 30; ++t) {
    SceneStep(g.game);
    const Surface band = g.MessageBand();
    // Ticks 0 and 20 draw the first pair, ticks 10 and 30 the second. Between them the band has to
    // match the one before it pixel for pixel.
    if (t % 10 == 0) {
      const bool first = t % 20 == 0;
      EXPECT_EQ(HasColour(band, red), first) << "tick " << t;
      EXPECT_EQ(HasColour(band, blue), !first) << "tick " << t;
    } else {
      EXPECT_TRUE(band == last) << "tick " << t << " drew the message";
    }
    last = band;
  }
}

TEST(SceneStep, TheCountWrapsAfterTickTwoHundredFiftyFive) {
  StepGame g(StepSpec("3"), true);
  g.s().ModeTick = 250;
  SceneStep(g.game);  // 250 mod 20 is 10: the second pair
  EXPECT_TRUE(HasColour(g.MessageBand(), 0x0000FF));
  for (int t = 251; t <= 255; ++t) SceneStep(g.game);
  EXPECT_EQ(g.s().ModeTick, 0);
  const int16_t frame = g.s().Hero.Frame;
  // Tick 255 is a multiple of 3 and so is tick 0, so the frame changes on two ticks in a row at
  // the wrap.
  SceneStep(g.game);  // tick 0 again, six ticks after the last blink
  EXPECT_TRUE(HasColour(g.MessageBand(), 0xFF0000));
  EXPECT_FALSE(HasColour(g.MessageBand(), 0x0000FF));
  EXPECT_NE(g.s().Hero.Frame, frame);
  EXPECT_EQ(g.s().ModeTick, 1);
}

TEST(SceneStep, APaintRestartsTheCountAndBringsBackTheSpritesTheHeroineErased) {
  SceneRecipe recipe = StepSpec("3");
  recipe.sprites = {"00064096,20352224"};  // a monster where the heroine stands, one elsewhere
  StepGame g(recipe);
  const Surface painted = g.HeroBox();
  const Surface other = Box(g.game.Pict, 352, 224, 32, 32);
  EXPECT_TRUE(g.DrawnWith("200") == painted) << "the paint draws the sprite, not the heroine";
  // DrawnWith has drawn into the picture, so the scene is painted afresh before the ticks are
  // counted.
  Repaint(g.game);

  // Ticks 0 to 6 change the frame at 0, 3 and 6, which leaves it at 1 with the heroine drawn over
  // the monster.
  for (int t = 0; t < 7; ++t) SceneStep(g.game);
  EXPECT_FALSE(g.HeroBox() == painted);
  const int16_t frame = g.s().Hero.Frame;
  Repaint(g.game);
  EXPECT_EQ(g.s().ModeTick, 0);
  EXPECT_EQ(g.s().Hero.Frame, frame) << "a paint keeps the frame alternation";
  EXPECT_TRUE(g.HeroBox() == painted);
  EXPECT_TRUE(Box(g.game.Pict, 352, 224, 32, 32) == other);
  SceneStep(g.game);
  EXPECT_NE(g.s().Hero.Frame, frame);
}

TEST(SceneStep, TheGameTickRunsTheSceneEverySixtyMilliseconds) {
  StepGame g(StepSpec("3"));
  g.Ticks(4);
  EXPECT_EQ(g.s().ModeTick, 4);
  EXPECT_EQ(g.platform.timers[0].interval, 60);
  EXPECT_EQ(g.platform.nowMs, 240);
}

// The shipped scenes, drawn as a player sees them after their first tick. With GD_SHOTS set
// to a folder, the screens are written there as PNG for review.
TEST(SceneShipped, EachSceneShowsItsHeroineAndMessage) {
  const char* shots = std::getenv("GD_SHOTS");
  for (int16_t n = 0; n < 4; ++n) {
    SceneGame g(true);
    g.UseShippedData2();
    SetMode(g.game, ModeScene, n);
    ASSERT_EQ(g.s().GameMode, ModeScene) << "scene " << n;
    const auto f = ParseSceneScript(g.s().SceneScript);
    ASSERT_TRUE(f);
    const int x = g.s().Hero.X, y = g.s().Hero.Y;
    // Taken before the first tick, since a paint draws no heroine and the tick must change this
    // box.
    const Surface before = Box(g.game.Pict, x, y, 32, 32);
    g.Ticks(1);
    EXPECT_FALSE(Box(g.game.Pict, x, y, 32, 32) == before) << "scene " << n << ": no heroine";
    // The band reaches one text size above and below y: size 14 at 320 would cover 306 to 333.
    const Surface band = Box(g.game.Pict, 0, f->y - f->size, 480, 2 * f->size);
    EXPECT_TRUE(HasColour(band, f->colour1)) << "scene " << n << ": no message";
    if (shots) WritePng(g.game.Pict, std::string(shots) + "/scene" + std::to_string(n) + "a.png");
    // Runs ticks 1 to 10, and the last of these is the first to draw the second colour pair.
    g.Ticks(10);
    EXPECT_TRUE(HasColour(Box(g.game.Pict, 0, f->y - f->size, 480, 2 * f->size), f->colour2));
    if (shots) WritePng(g.game.Pict, std::string(shots) + "/scene" + std::to_string(n) + "b.png");
  }
}

// The save the end-to-end run starts from: every stage within quota, on the top floor's landing.
TEST(SceneShipped, TheEndToEndSaveIsEveryStageWithinQuotaOnTheTopFloor) {
  GameState s;
  for (int stage = 1; stage < kStageCount; ++stage) s.ClearState[static_cast<size_t>(stage)] = 2;
  s.Floor = 11;
  s.DoorCol = 0;
  s.HallRow = 4;
  s.OptJoystick = s.OptMusic = s.OptSound = true;
  s.ScreenScale = 1.0f;
  std::string hex;
  for (uint8_t b : ProgressBytes(s)) {
    // Two lower-case digits per byte, high half first, so a Floor of 11 becomes 0b.
    static constexpr char kDigits[] = "0123456789abcdef";
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  // The expected text comes from ProgressBytes, so a change in the save layout fails here, and the
  // message prints the new line for the file.
  const auto file = ReadTextLines(std::string(GD_SOURCE_DIR) + "/tools/scenes/top_floor_save.hex");
  ASSERT_TRUE(file && !file->empty());
  EXPECT_EQ((*file)[0], hex) << "rewrite tools/scenes/top_floor_save.hex with this line";
}

}  // namespace
}  // namespace gd

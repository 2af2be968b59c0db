#include "editor/verify.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "editor/verify_search.h"
#include "editor_fixture.h"
#include "platform/files.h"
#include "store/demo.h"

namespace gd {
namespace {

using test::Bordered;
using test::EditorGame;
using namespace test;  // key codes

// Editor ticks, with the worker given time between them, until the verify has answered (or,
// as a guard only, a minute has gone by).
void WaitForAnswer(EditorGame& g) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (VerifyBusy(g.game) && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    g.Ticks(1);
  }
  ASSERT_FALSE(VerifyBusy(g.game)) << g.game.editorNote;
}

// Editor ticks until the status line shows the search's first count of states.
void WaitForProgress(EditorGame& g) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (g.game.editorNote.find(" 0 states") != std::string::npos &&
         std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    g.Ticks(1);
  }
}

bool StatusLineDrew(const EditorGame& g, const std::string& text) {
  for (const auto& drawn : g.platform.textDraws)
    if (drawn.text.find(text) != std::string::npos) return true;
  return false;
}

// Plays the current recording in the editor (P) until the play has ended.
int16_t PlayRecording(EditorGame& g) {
  g.Tap(VkP);
  for (int i = 0; i < 3000 && g.s().GameMode == ModePlay; ++i) g.Ticks(1);
  return g.s().GameMode;
}

// A jewel in a wall pocket on the floor: nothing the heroine makes can open it.
const std::vector<std::string> kWalledIn =
    Bordered({"", "", "", "", "", "", "", "", "", "      BBB", "P     B+B"});

// The open upper floors of a large shipped stage: far too many states to see in a moment.
std::vector<std::string> LargeStage(EditorGame& g) {
  std::vector<std::string> rows(g.s().StageText[90].begin() + 1, g.s().StageText[90].end());
  return rows;
}

TEST(Verify, ProvesASmallStageAndItsSolutionPlaysBackToAClear) {
  EditorGame g(true);
  g.Tap(VkG);  // the picker on lesson 1; lesson 4 needs a stone for its foothold
  for (int i = 0; i < 3; ++i) g.Press(VkDown);
  g.Press(VkEnter);
  ASSERT_EQ(g.s().GameMode, ModeEdit);
  g.Tap(VkE);  // the editor's speeds are the ones searched with
  g.Tap(VkV);
  EXPECT_NE(g.game.editorNote.find("Verify within 1 stone"), std::string::npos)
      << g.game.editorNote;
  WaitForAnswer(g);
  EXPECT_EQ(g.game.editorNote, "Clearable with 1 stone in 2.8 s  (P plays it)");
  EXPECT_TRUE(StatusLineDrew(g, "Enemy:Low  Clearable with 1 stone"));
  ASSERT_TRUE(FileExists(DemoDataPath(g.s())));
  EXPECT_EQ(PlayRecording(g), ModeClear);
  EXPECT_EQ(g.s().StoneCount, 1);
  // D saves the solution as a demo file like any recording.
  g.Ticks(40);
  g.Press(VkZ);
  g.Ticks(1);
  ASSERT_EQ(g.s().GameMode, ModeEdit);
  g.Answer(g.Path("solution.gld"));
  g.Tap(VkD);
  EXPECT_EQ(ReadFileBytes(g.Path("solution.gld"), 1 << 20),
            ReadFileBytes(DemoDataPath(g.s()), 1 << 20));
}

TEST(Verify, AWalledInJewelIsProvedImpossible) {
  EditorGame g;
  g.Use(kWalledIn);
  g.Tap(VkV);
  WaitForAnswer(g);
  EXPECT_EQ(g.game.editorNote, "Proved impossible");
  EXPECT_FALSE(FileExists(DemoDataPath(g.s())));
}

TEST(Verify, ATakenStageIsSearchedWithinItsStoneQuota) {
  EditorGame g;
  g.s().StageText[4][0] = "33000025";  // lesson 4 with a quota of no stones
  g.Tap(VkG);
  for (int i = 0; i < 3; ++i) g.Press(VkDown);
  g.Press(VkEnter);
  g.Tap(VkV);
  WaitForAnswer(g);
  EXPECT_EQ(g.game.editorNote, "Impossible within 0 stones");
  // Changed, it is a stage of the author's own: no quota.
  g.s().CursorX = 13;
  g.s().CursorY = 0;
  g.Tap(Vk4);
  g.Tap(VkV);
  WaitForAnswer(g);
  EXPECT_EQ(g.game.editorNote.rfind("Clearable with 1 stone", 0), 0u) << g.game.editorNote;
}

TEST(Verify, EscOrVStopsItMidwayAndEscDoesNothingElse) {
  for (const int16_t stopKey : {int16_t{VkEsc}, VkV}) {
    EditorGame g;
    g.Use(LargeStage(g));
    g.Tap(VkV);
    ASSERT_TRUE(VerifyBusy(g.game));
    WaitForProgress(g);  // the status line counts on by itself, with no key pressed
    EXPECT_NE(g.game.editorNote.find(" states, "), std::string::npos) << g.game.editorNote;
    EXPECT_TRUE(StatusLineDrew(g, g.game.editorNote.substr(0, 12)));
    if (stopKey == VkEsc)
      g.Press(VkEsc);
    else
      g.Tap(VkV);
    EXPECT_EQ(g.game.editorNote, "Verify stopped") << stopKey;
    EXPECT_EQ(g.s().GameMode, ModeEdit) << stopKey;
    WaitForAnswer(g);  // the search winds down within about a second
    EXPECT_EQ(g.game.editorNote, "Verify stopped") << stopKey;
    g.Press(VkEsc);  // now Esc leaves as usual
    EXPECT_EQ(g.s().GameMode, ModeTitle) << stopKey;
  }
}

TEST(Verify, VAgainAfterAStopStartsAFreshSearch) {
  EditorGame g;
  g.Use(LargeStage(g));
  g.Tap(VkV);
  WaitForProgress(g);
  g.Tap(VkV);  // stopped; it winds down in the background
  g.Tap(VkV);  // the new one starts once the old one has ended
  EXPECT_EQ(g.game.editorNote, "Verify: 0 states, 0 s  (V or Esc stops)");
  WaitForProgress(g);
  EXPECT_NE(g.game.editorNote.find(" states, "), std::string::npos) << g.game.editorNote;
  g.Press(VkEsc);
  WaitForAnswer(g);
  EXPECT_EQ(g.game.editorNote, "Verify stopped");
  EXPECT_EQ(g.s().GameMode, ModeEdit);
}

TEST(Verify, AnAnswerForAStageChangedMeanwhileSaysSoAndKeepsTheRecording) {
  EditorGame g;
  g.Use(Bordered({"", "", "", "", "", "", "", "", "", "", "P    +"}));
  g.s().CursorX = 12;
  g.s().CursorY = 10;
  g.Tap(Vk3);  // a second jewel
  g.Tap(VkV);
  g.Press(VkZ, kCtrlBit);  // undone before the answer is taken
  WaitForAnswer(g);
  EXPECT_EQ(g.game.editorNote,
            "Clearable with 0 stones in 1.8 s  (stage changed since)");  // searched with both
  EXPECT_FALSE(FileExists(DemoDataPath(g.s())));
  g.Press(VkY, kCtrlBit);  // the stage it was for again
  g.Ticks(1);
  EXPECT_EQ(g.game.editorNote, "Clearable with 0 stones in 1.8 s");
}

TEST(Verify, TheMemoryLimitEndsTheSearchAndIsNamed) {
  EditorGame g;
  VerifyRequest request;
  request.stage = [&] {
    g.Use(LargeStage(g));
    return g.s().StageDef;
  }();
  request.memoryBytes = 1 << 20;
  const std::atomic<bool> stop{false};
  const VerifyAnswer answer = RunVerify(request, stop, {});
  EXPECT_EQ(answer.end, VerifyEnd::MemoryBound);
  // A mebibyte holds a few thousand states of this stage, and the search stopped there.
  EXPECT_GT(answer.effort.states, 0u);
  EXPECT_LT(answer.effort.states, 20000u);
  EXPECT_EQ(answer.memoryBytes, size_t{1} << 20);
}

}  // namespace
}  // namespace gd

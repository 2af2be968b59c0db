/*
 * Checks the bookkeeping after a stage on bare GameState values, with no stage started.
 * JudgeStageResult turns the end of play into a result, HallEntryAfterClear chooses the hall entry
 * from that result and the earlier clear state, and RecordStageResult enters it into the clear
 * state and the counters. The hall entry depends on the clear state as it was before the result is
 * recorded, so it has to be chosen first.
 */
#include <gtest/gtest.h>

#include "play/results.h"
#include "support/stage_fixture.h"

namespace gd {
namespace {

// A result of 1 is a clear, 2 a clear within the quota and 0 none; the clear state uses the same
// scale.
struct RecordCase {
  const char* name;
  int16_t stage, clearState, result, force;
  int16_t wantState, wantCleared, wantQuota, wantLesson;
};

class Record : public ::testing::TestWithParam<RecordCase> {};

TEST_P(Record, EntersTheResultOnce) {
  const RecordCase& c = GetParam();
  GameState s;
  s.StageNo = c.stage;
  s.ClearState[static_cast<size_t>(c.stage)] = c.clearState;
  // The three counters start at different values, so a change to the wrong one shows up in the
  // expected numbers.
  s.ClearedCount = 10;
  s.QuotaCount = 5;
  s.LessonCount = 3;
  s.StageResult = c.result;
  RecordStageResult(s, c.force);
  EXPECT_EQ(s.ClearState[static_cast<size_t>(c.stage)], c.wantState);
  EXPECT_EQ(s.ClearedCount, c.wantCleared);
  EXPECT_EQ(s.QuotaCount, c.wantQuota);
  EXPECT_EQ(s.LessonCount, c.wantLesson);
  // The result is used up by recording it, whether or not it changed anything.
  EXPECT_EQ(s.StageResult, 0);
}

// Only an improvement counts: going from 1 to 2 adds to the quota count but not to the cleared
// count, which already has the stage. Stages 5 and 7 also count as lessons, 20 and 30 do not. With
// force at -1 the state already equals the result, and the counter for that result still goes up.
INSTANTIATE_TEST_SUITE_P(
    Cases, Record,
    ::testing::Values(RecordCase{"FirstClearOfALesson", 5, 0, 1, 0, 1, 11, 5, 4},
                      RecordCase{"FirstClearOfAMainStage", 20, 0, 1, 0, 1, 11, 5, 3},
                      RecordCase{"ClearAgainChangesNothing", 20, 1, 1, 0, 1, 10, 5, 3},
                      RecordCase{"QuotaUpgrade", 20, 1, 2, 0, 2, 10, 6, 3},
                      RecordCase{"QuotaAgainChangesNothing", 20, 2, 2, 0, 2, 10, 5, 3},
                      RecordCase{"NoResult", 20, 0, 0, 0, 0, 10, 5, 3},
                      // The hall has already marked the stage; the forced call still counts it.
                      RecordCase{"ForcedAfterHallMarkedClear", 7, 1, 1, -1, 1, 11, 5, 4},
                      RecordCase{"ForcedAfterHallMarkedQuota", 30, 2, 2, -1, 2, 10, 6, 3}),
    test::CaseName());

struct JudgeCase {
  const char* name;
  int16_t titleChoice, quotaMode, stones, quotaStones;
  int16_t want;
};

class Judge : public ::testing::TestWithParam<JudgeCase> {};

// The quota includes its limit: 7 stones of 7 give 2, and 8 give 1. Quota mode 2 gives 1 even with
// no stones used, and a title choice of 1 gives 0 whatever the mode.
TEST_P(Judge, ResultOnEnteringClear) {
  const JudgeCase& c = GetParam();
  GameState s;
  s.TitleChoice = c.titleChoice;
  s.QuotaMode = c.quotaMode;
  s.StoneCount = c.stones;
  s.QuotaStones = c.quotaStones;
  EXPECT_EQ(JudgeStageResult(s), c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, Judge,
                         ::testing::Values(JudgeCase{"WithinQuota", 0, 1, 7, 7, 2},
                                           JudgeCase{"OneStoneOver", 0, 1, 8, 7, 1},
                                           JudgeCase{"TimeOver", 0, 2, 0, 7, 1},
                                           JudgeCase{"NoQuota", 0, 0, 0, 7, 1},
                                           JudgeCase{"TestPlay", 1, 1, 0, 7, 0},
                                           JudgeCase{"TestPlayClock", 1, 3, 0, 7, 0}),
                         test::CaseName());

// A first clear leads to entry 8 with either result, raising a plain clear to a quota clear leads
// to 9, and anything that improves nothing leads to 5.
TEST(HallEntry, DependsOnThePreviousStateAndResult) {
  struct {
    int16_t state, result, want;
  } const cases[] = {{0, 1, 8}, {0, 2, 8}, {1, 2, 9}, {1, 1, 5}, {2, 2, 5}, {2, 1, 5}};
  for (const auto& c : cases) {
    GameState s;
    s.StageNo = 42;
    s.ClearState[42] = c.state;
    s.StageResult = c.result;
    EXPECT_EQ(HallEntryAfterClear(s), c.want) << c.state << ' ' << c.result;
  }
}

}  // namespace
}  // namespace gd

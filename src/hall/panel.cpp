#include "hall/panel.h"

#include <algorithm>
#include <string_view>

#include "gfx/sprites.h"
#include "gfx/text.h"
#include "hall/floor.h"
#include "hall/hall.h"
#include "platform/encoding.h"
#include "play/setup.h"
#include "play/stage_text.h"
#include "state/narrow.h"

namespace gd {
namespace {

constexpr std::string_view kDoorMark = "扉";
constexpr std::string_view kDoorReason = "しないと;この扉は開かないみたいだよ";
constexpr const char* kDoorOpen = "この扉は開いているよ";

// Departure [stage-hint]: what a header line holds after its eight digits is a hint of the
// stage's own, ";" breaking its lines, shown under the stage's name (the lessons name the keys
// they teach there).
std::string HeaderHint(const std::string& header) {
  size_t pos = 0;
  for (int skip = 0; skip < 8 && pos < header.size(); ++skip) pos += Utf8CharBytes(header, pos);
  std::string hint = header.substr(std::min(pos, header.size()));
  while (!hint.empty() && (hint.back() == ' ' || hint.back() == ';')) hint.pop_back();
  return hint;
}

// The stages a closed gate or door still needs. Departure [open-door-sign]: before one that
// is already open the sign says so, where it counted a negative number of stages.
std::string NeededText(int needed, const std::string& what) {
  if (needed <= 0) return kDoorOpen;
  return "扉あと" + std::to_string(needed) + "ステージ;" + what;
}

std::string TopFloorText(const GameState& s) {
  if (s.HallRow == 3 && s.ClearedCount < kAllStages) return "扉全ステージ;クリア";
  if (s.HallRow != 1) return "";
  if (s.DoorCol == 5) return "扉全ステージ;ノルマを達成";
  if (s.DoorCol >= 1 && s.DoorCol <= 4)
    return NeededText(kDoorQuota[static_cast<size_t>(s.DoorCol - 1)] - s.QuotaCount,
                      "ノルマを達成");
  return "";
}

// In front of a gate of floors 0..10: the clears it still needs.
std::string GateText(const GameState& s) {
  return NeededText(8 * s.Floor + (s.HallRow == 3 ? 4 : 8) - s.ClearedCount, "クリア");
}

std::string ResultText(GameState& s) {
  const int16_t state = ClearStateOf(s, s.StageNo);
  if (state == 0) {
    s.QuotaMode = 0;  // a first attempt runs without a quota
    return "未クリア";
  }
  const std::string& header = s.StageText[static_cast<size_t>(s.StageNo)][0];
  s.QuotaMode = 1;
  s.QuotaStones = HeaderNumber(header, 3);
  s.QuotaTime = HeaderNumber(header, 6);
  return std::string(state == 1 ? "クリア済み" : "ノルマ達成済み") +
         ";;- ノルマ -;MP: " + std::to_string(s.QuotaStones) + ";Time " +
         TwoDigits(s.QuotaTime / 100) + ":" + TwoDigits(s.QuotaTime % 100);
}

// Selects the circle's stage and builds its board for the preview. Kept on purpose
// [panel-refusal]: a refused stage shows its message here, at every drawing of its panel.
std::string StagePanelText(Game& game) {
  GameState& s = game.state;
  const int16_t stage = CircleStage(s);
  if (stage != s.StageNo) {
    s.StageNo = stage;
    StageTextToDef(game);
  }
  SetupStage(game, 0);
  const std::string result = ResultText(s);
  const std::string name = s.StageNo < 11 ? "練習用ステージ " + std::to_string(s.StageNo)
                                          : "ステージ " + std::to_string(s.StageNo - 10);
  const std::string hint = HeaderHint(s.StageText[static_cast<size_t>(s.StageNo)][0]);
  return name + ";" + (hint.empty() ? "" : hint + ";") + result + ";;ZキーかXキーを押してね";
}

// The stage at half size in the right half of the band.
void DrawStagePreview(Game& game) {
  const GameState& s = game.state;
  for (int r = 0; r < kStageRows; ++r)
    for (int c = 0; c < kStageCols; ++c)
      Blit(game, game.PicC, 240 + 16 * c, 16 * r, 16, 16, 32 * s.Board.At(r, c), 0, 32, 32,
           RasterOp::Copy);
  DrawActorSmall(game, kSheetHero, I16(s.Hero.X / 2 + 240), I16(s.Hero.Y / 2), s.Hero.Facing, 0);
  const int last = std::min<int>(s.MonsterLast, kMaxMonsters - 1);
  for (int i = 0; i <= last; ++i) {
    const MonsterRec& m = s.Monsters[static_cast<size_t>(i)];
    DrawActorSmall(game, kSheetMonster, I16(m.X / 2 + 240), I16(m.Y / 2), m.Face, 0);
  }
}

}  // namespace

bool AtStageCircle(const GameState& s) {
  return s.Floor >= 0 && s.Floor < kTopFloor && s.DoorCol >= 1 && s.DoorCol <= 5;
}

int16_t CircleStage(const GameState& s) {
  return I16(10 * s.Floor + s.DoorCol + (s.HallRow == 4 ? 0 : 5));
}

std::string WithDoorRule(std::string text) {
  if (!text.starts_with(kDoorMark)) return text;
  text.erase(0, kDoorMark.size());
  text += kDoorReason;
  return text;
}

std::vector<PanelLine> PanelLayout(const std::string& text, int16_t x) {
  const int n = static_cast<int>(std::count(text.begin(), text.end(), ';'));
  const int h = 24 - n;
  int y = 96 - (n * h + 1) / 2;
  std::vector<PanelLine> lines;
  std::string_view rest = text;
  while (!rest.empty()) {
    const size_t cut = rest.find(';');
    lines.push_back({std::string(rest.substr(0, cut)), x, I16(y)});
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    y += h;
  }
  return lines;
}

std::string PanelText(Game& game) {
  const GameState& s = game.state;
  if (s.DoorCol == 0 && (s.HallRow == 2 || s.HallRow == 4)) {
    const int line = 2 * s.Floor + (s.HallRow == 4 ? 0 : 1);
    return line >= 0 && line < kHallTextCount ? s.HallText[static_cast<size_t>(line)] : "";
  }
  if (s.Floor == kTopFloor) return TopFloorText(s);
  if (s.DoorCol == 0) return GateText(s);
  if (AtStageCircle(s)) return StagePanelText(game);
  return "";
}

std::vector<PanelLine> HallPanelLines(Game& game) {
  const std::string text = WithDoorRule(PanelText(game));
  return PanelLayout(text, AtStageCircle(game.state) ? 120 : 240);
}

void DrawHallPanel(Game& game) {
  const std::vector<PanelLine> lines = HallPanelLines(game);
  if (AtStageCircle(game.state)) DrawStagePreview(game);
  for (const PanelLine& line : lines)
    if (!line.text.empty())
      DrawOutlinedText(game, line.text, 11, kWhite, 0x0000FF, line.y, line.x, false);
}

}  // namespace gd

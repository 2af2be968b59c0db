#include "gfx/help.h"

#include <algorithm>
#include <cmath>

#include "gfx/sprites.h"
#include "platform/raster.h"

namespace gd {
namespace {

constexpr const char* kHelpFont = "ＭＳ Ｐゴシック";
constexpr const char* kArrows = "← ↑ → ↓";

constexpr Colour kPanelEdge = 0x8080FF;
constexpr Colour kKeyNameColour = 0xFFFF80;
constexpr Colour kMeaningColour = kWhite;
constexpr Colour kScreenColour = 0x80C0FF;

void AddCommonRows(std::vector<HelpRow>& rows) {
  rows.push_back({"F2", "画面の大きさを変える (ウィンドウ)"});
  rows.push_back({"F11 / Alt+Enter", "全画面とウィンドウを切り替える"});
  rows.push_back({"F1", "このヘルプを開く・閉じる"});
}

std::vector<HelpRow> PlayRows(const GameState& s) {
  std::vector<HelpRow> rows = {
      {"← →", "歩く"},
      {"↑ ↓", "はしごを上り下りする"},
      {"Z", "左どなりに石を作る"},
      {"X", "右どなりに石を作る"},
      {"Backspace", "最後に作った石を取り消す"},
      {"Enter", "あきらめる (ミスになる)"},
      {"F3", "一時停止・再開"},
  };
  if (s.GameMode == ModeIntro || s.GameMode == ModeClear || s.GameMode == ModeMiss)
    rows.push_back({"Z / X / Enter / R", "先へ進む"});
  rows.push_back({"Esc", InTestPlay(s) ? "タイトルへ" : "あきらめて広間へ戻る"});
  return rows;
}

std::vector<HelpRow> EditorRows() {
  return {
      {kArrows, "カーソルを動かす"},
      {std::string("Shift+") + kArrows, "ステージ全体をずらす"},
      {"2〜8 を押したまま", "タイルを置く (組み合わせは下の一覧)"},
      {"Space / 1", "空白にする / 壁にする"},
      {"S / O", "ステージを保存する / 開く"},
      {"C", "ステージを空にする"},
      {"G", "既存のステージを取ってくる"},
      {"E / B", "魔物の速さ / 岩の消える速さを切り替える"},
      {"R / P", "プレイを記録する / 再生する"},
      {"D / L", "記録を保存する / 読み込む"},
      {"Enter / Z / X", "テストプレイ"},
      {"Esc", "タイトルへ"},
  };
}

HelpPage PageFor(const GameState& s) {
  switch (s.GameMode) {
    case ModeTitle:
      return {"タイトル",
              {{kArrows, "項目を選ぶ"}, {"Z / X", "決める"}, {"Esc", "ゲームを終わる"}}};
    case ModeHall:
      return {"城の広間",
              {{"← →", "歩く"},
               {"↑ ↓", "階段を上り下りする"},
               {"Z / X", "足もとのステージに入る"},
               {"Esc", "タイトルへ"}}};
    case ModeIntro:
    case ModePlay:
    case ModeClear:
    case ModeMiss:
      if (s.DemoMode == 2)
        return {"デモ再生",
                {{"←", "遅くする"},
                 {"→", "速くする"},
                 {"Enter / Z / X", "エディタへ戻る"},
                 {"F3", "一時停止・再開"},
                 {"Esc", "タイトルへ"}}};
      return {InTestPlay(s) ? "テストプレイ" : "プレイ", PlayRows(s)};
    case ModeEdit: return {"エディタ", EditorRows()};
    case ModePick:
      return {"ステージ選び",
              {{"← ↑", "前のステージ"},
               {"→ ↓", "次のステージ"},
               {"Enter / Z / X", "このステージを取る"},
               {"Esc", "タイトルへ"}}};
    case ModeOption:
      return {"オプション",
              {{"↑ ↓", "項目を選ぶ"},
               {"← →", "切り替える"},
               {"Z / X", "タイトルへ戻る"},
               {"Esc", "タイトルへ"}}};
    case ModeGameOver:
      return {"ゲームオーバー", {{"Z / X", "広間から続ける"}, {"Esc", "タイトルへ"}}};
    default: return {"物語", {{"Esc", "タイトルへ"}}};
  }
}

// Halves the brightness of every pixel, and takes an eighth of it inside the panel, tinted blue,
// so that the text stands out while the screen stays recognisable.
void DimScreen(Surface& pict, const Rect& panel) {
  for (int y = 0; y < pict.h; ++y) {
    for (int x = 0; x < pict.w; ++x) {
      Colour& c = pict.px[pict.Index(x, y)];
      const bool inside =
          x >= panel.x && x < panel.x + panel.w && y >= panel.y && y < panel.y + panel.h;
      c = inside ? ((c >> 3) & 0x1F1F1F) + 0x0C0C28 : (c >> 1) & 0x7F7F7F;
    }
  }
}

}  // namespace

HelpPage HelpFor(const Game& game) {
  HelpPage page = PageFor(game.state);
  AddCommonRows(page.rows);
  return page;
}

void DrawHelp(Game& game) {
  if (!game.drawing) return;
  const HelpPage page = HelpFor(game);
  Platform& p = game.platform;
  Surface& pict = game.Pict;
  const double scale = game.state.ScreenScale;
  const int margin = static_cast<int>(std::lround(16 * scale));
  const Rect panel{margin, margin, pict.w - 2 * margin, pict.h - 2 * margin};
  DimScreen(pict, panel);
  DrawBoxOutline(pict, panel.x, panel.y, panel.x + panel.w - 1, panel.y + panel.h - 1, kPanelEdge);

  // The largest size (13 points at scale 1 down to 8) at which every row fits in the panel.
  const std::string footer = "F1・Esc・ほかのどのキーでも閉じます";
  const int rowCount = static_cast<int>(page.rows.size()) + 3;  // title, gap, rows, footer
  double points = 13 * scale;
  auto lineHeight = [&] { return p.MeasureText(kHelpFont, points, "ヘルプ").h * 6 / 5; };
  int lineH = lineHeight();
  while (points > 8 * scale && lineH * rowCount > panel.h - margin) {
    points -= 0.5 * scale;
    lineH = lineHeight();
  }
  int keysW = 0;
  for (const HelpRow& row : page.rows)
    keysW = std::max(keysW, p.MeasureText(kHelpFont, points, row.keys).w);
  const int left = panel.x + margin;
  const int gap = static_cast<int>(std::lround(14 * scale));
  int y = panel.y + margin / 2;
  p.DrawText(pict, kHelpFont, points * 1.2, kScreenColour, left, y, "ヘルプ ― " + page.screen);
  y += lineH * 3 / 2 + lineH / 2;
  for (const HelpRow& row : page.rows) {
    p.DrawText(pict, kHelpFont, points, kKeyNameColour, left, y, row.keys);
    p.DrawText(pict, kHelpFont, points, kMeaningColour, left + keysW + gap, y, row.meaning);
    y += lineH;
  }
  const TextSize footerSize = p.MeasureText(kHelpFont, points, footer);
  p.DrawText(pict, kHelpFont, points, kScreenColour, panel.x + (panel.w - footerSize.w) / 2,
             panel.y + panel.h - margin / 2 - footerSize.h, footer);
  MarkDrawn(game, {0, 0, pict.w, pict.h});
}

void DrawHelpHint(Game& game) {
  if (!game.drawing) return;
  const double scale = game.state.ScreenScale;
  const double points = 10 * scale;
  const std::string hint = "F1: ヘルプ";
  const TextSize size = game.platform.MeasureText(kHelpFont, points, hint);
  // Right of the prompt, just above the floor of stones.
  const int x = game.Pict.w - size.w - static_cast<int>(std::lround(10 * scale));
  const int y = static_cast<int>(std::lround(364 * scale)) - size.h;
  game.platform.DrawText(game.Pict, kHelpFont, points, 0x9090D0, x, y, hint);
  MarkDrawn(game, {x, y, size.w, size.h});
}

}  // namespace gd

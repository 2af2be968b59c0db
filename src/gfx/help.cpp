/*
 * Builds the help for the current mode as rows of keys and meanings, and paints it over the game's
 * picture. The page is chosen by GameMode, split further for demo playback, test play and the key
 * settings, and the common rows are appended last. Keys bound to actions are looked up on each
 * call, so the page follows the bindings, while fixed keys are plain text. Drawing dims the
 * picture in place before any text goes on, so a second call on the same picture darkens it again.
 */
#include "gfx/help.h"

#include <algorithm>
#include <cmath>

#include "gfx/key_names.h"
#include "gfx/sprites.h"
#include "platform/raster.h"
#include "state/key_map.h"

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

// The keys bound to actions, each action's after a separator.
std::string Keys(const Game& game, std::initializer_list<int> actions, const char* separator) {
  std::string text;
  for (const int action : actions) {
    // Tests the text so far, not the position: labels A and B with " / " give "A / B", with
    // nothing before the first.
    if (!text.empty()) text += separator;
    text += ActionKeysLabel(game, action);
  }
  return text;
}

// Same order as kArrows: left, up, right, down.
std::string Arrows(const Game& game) {
  return Keys(game, {ActLeft, ActUp, ActRight, ActDown}, " ");
}
std::string Choose(const Game& game) { return Keys(game, {ActStoneLeft, ActStoneRight}, " / "); }

std::vector<HelpRow> PlayRows(const Game& game) {
  const GameState& s = game.state;
  std::vector<HelpRow> rows = {
      {Keys(game, {ActLeft, ActRight}, " "), "歩く"},
      {Keys(game, {ActUp, ActDown}, " "), "はしごを上り下りする"},
      {ActionKeysLabel(game, ActStoneLeft), "左どなりに石を作る"},
      {ActionKeysLabel(game, ActStoneRight), "右どなりに石を作る"},
      {ActionKeysLabel(game, ActTakeBack), "最後に作った石を取り消す"},
      {ActionKeysLabel(game, ActGiveUp), "あきらめる (ミスになる)"},
      {ActionKeysLabel(game, ActPause), "一時停止・再開"},
  };
  // Play itself has no such row, as these keys make stones or give up there. R is not looked up
  // but added as fixed text.
  if (s.GameMode == ModeIntro || s.GameMode == ModeClear || s.GameMode == ModeMiss)
    rows.push_back(
        {Keys(game, {ActStoneLeft, ActStoneRight, ActGiveUp}, " / ") + " / R", "先へ進む"});
  rows.push_back({"Esc", InTestPlay(s) ? "タイトルへ" : "あきらめて広間へ戻る"});
  return rows;
}

// Takes no game, since the editor's keys are fixed and need no lookup.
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
      {"V", "解けるか調べる (もう一度で止める)"},
      {"Ctrl+Z / Ctrl+Y", "元に戻す / やり直す"},
      {"Enter / Z / X", "テストプレイ"},
      {"Esc", "タイトルへ"},
  };
}

HelpPage KeyPageHelp(const GameState& s) {
  // While a key is being asked for, Esc cancels the asking instead of leaving the page, so the two
  // states need different rows.
  if (s.KeyPageAsking)
    return {"キーの設定", {{"使いたいキー", "そのキーにして次の操作へ"}, {"Esc", "やめる"}}};
  return {"キーの設定",
          {{kArrows, "操作と 1つめ・2つめを選ぶ"},
           {"Enter", "押したキーにする (順に聞いていきます)"},
           {"Delete / Backspace", "2つめのキーを消す"},
           {"Esc", "オプションへ戻る"}}};
}

HelpPage PageFor(const Game& game) {
  const GameState& s = game.state;
  switch (s.GameMode) {
    case ModeTitle:
      return {"タイトル",
              {{Arrows(game), "項目を選ぶ"}, {Choose(game), "決める"}, {"Esc", "ゲームを終わる"}}};
    case ModeHall:
      return {"城の広間",
              {{Keys(game, {ActLeft, ActRight}, " "), "歩く"},
               {Keys(game, {ActUp, ActDown}, " "), "階段を上り下りする"},
               {Choose(game), "足もとのステージに入る"},
               {"Esc", "タイトルへ"}}};
    case ModeIntro:
    case ModePlay:
    case ModeClear:
    case ModeMiss:
      // Playback runs in the same four modes as play, so it has to be told apart first; left and
      // right then set the speed instead of walking.
      if (s.DemoMode == 2)
        return {"デモ再生",
                {{ActionKeysLabel(game, ActLeft), "遅くする"},
                 {ActionKeysLabel(game, ActRight), "速くする"},
                 {Keys(game, {ActGiveUp, ActStoneLeft, ActStoneRight}, " / "), "エディタへ戻る"},
                 {ActionKeysLabel(game, ActPause), "一時停止・再開"},
                 {"Esc", "タイトルへ"}}};
      return {InTestPlay(s) ? "テストプレイ" : "プレイ", PlayRows(game)};
    case ModeEdit: return {"エディタ", EditorRows()};
    case ModePick:
      return {"ステージ選び",
              {{"← ↑", "前のステージ"},
               {"→ ↓", "次のステージ"},
               {"Enter / Z / X", "このステージを取る"},
               {"Esc", "タイトルへ"}}};
    case ModeOption:
      // The key settings have no mode of their own: a row of 0 or more within ModeOption means
      // they are open.
      if (s.KeyPageRow >= 0) return KeyPageHelp(s);
      return {"オプション",
              {{Keys(game, {ActUp, ActDown}, " "), "項目を選ぶ"},
               {Keys(game, {ActLeft, ActRight}, " "), "切り替える"},
               {Choose(game), "タイトルへ戻る"},
               {"Tab", "キーの設定"},
               {"Esc", "タイトルへ"}}};
    case ModeGameOver:
      return {"ゲームオーバー", {{Choose(game), "広間から続ける"}, {"Esc", "タイトルへ"}}};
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
      // The masks drop the bits that the shift moves in from the neighbouring channel. White,
      // 0xFFFFFF, becomes 0x7F7F7F outside and 0x1F1F1F + 0x0C0C28 = 0x2B2B47 inside; no channel
      // can exceed 0x47 there, so the sum never carries.
      c = inside ? ((c >> 3) & 0x1F1F1F) + 0x0C0C28 : (c >> 1) & 0x7F7F7F;
    }
  }
}

}  // namespace

HelpPage HelpFor(const Game& game) {
  HelpPage page = PageFor(game);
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
  // The editor's page has 14 rows of its own and 3 common ones, so it needs room for 20 lines.
  const int rowCount = static_cast<int>(page.rows.size()) + 3;  // title, gap, rows, footer
  double points = 13 * scale;
  // Reads points by reference, so each call measures the current size. A fifth is added as
  // spacing: a text height of 20 gives lines of 24.
  auto lineHeight = [&] { return p.MeasureText(kHelpFont, points, "ヘルプ").h * 6 / 5; };
  int lineH = lineHeight();
  // Goes down in half points, at most ten steps at scale 1. At the lower limit the loop ends and
  // that size is used, whatever the row count.
  while (points > 8 * scale && lineH * rowCount > panel.h - margin) {
    points -= 0.5 * scale;
    lineH = lineHeight();
  }
  // The widest key label sets where the meanings start, so this must be measured after the size is
  // settled.
  int keysW = 0;
  for (const HelpRow& row : page.rows)
    keysW = std::max(keysW, p.MeasureText(kHelpFont, points, row.keys).w);
  const int left = panel.x + margin;
  const int gap = static_cast<int>(std::lround(14 * scale));
  int y = panel.y + margin / 2;
  p.DrawText(pict, kHelpFont, points * 1.2, kScreenColour, left, y, "ヘルプ ― " + page.screen);
  // One and a half lines for the larger title and half a line of gap: with lines of 20 that is 30
  // + 10, the two lines counted for them in rowCount.
  y += lineH * 3 / 2 + lineH / 2;
  for (const HelpRow& row : page.rows) {
    p.DrawText(pict, kHelpFont, points, kKeyNameColour, left, y, row.keys);
    p.DrawText(pict, kHelpFont, points, kMeaningColour, left + keysW + gap, y, row.meaning);
    y += lineH;
  }
  // Placed from the panel's bottom edge, not after the last row, so it stays put however short the
  // page is.
  const TextSize footerSize = p.MeasureText(kHelpFont, points, footer);
  p.DrawText(pict, kHelpFont, points, kScreenColour, panel.x + (panel.w - footerSize.w) / 2,
             panel.y + panel.h - margin / 2 - footerSize.h, footer);
  // The dimming changed pixels outside the panel too, so the whole picture is marked.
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
  // The text is placed by its top, so its height is taken off to rest its bottom at 364: at scale
  // 1 a height of 14 gives 350.
  const int y = static_cast<int>(std::lround(364 * scale)) - size.h;
  game.platform.DrawText(game.Pict, kHelpFont, points, 0x9090D0, x, y, hint);
  MarkDrawn(game, {x, y, size.w, size.h});
}

}  // namespace gd

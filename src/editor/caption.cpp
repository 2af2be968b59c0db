/*
 * Sets the window caption and supplies the editor's key legend. Setting the caption also updates
 * the remembered stage and demo file names, so a file command must have the dialog's file name in
 * place before it calls with a file kind. The caption is composed after that update and so shows
 * the new name.
 */
#include "editor/caption.h"

namespace gd {

void UpdateCaption(Game& game, int16_t kind) {
  GameState& s = game.state;
  if (kind == CaptionReset) {
    game.dialogFileName.clear();
    s.StageFile.clear();
    s.DemoFile.clear();
  }
  if (kind == CaptionStageFile) s.StageFile = game.dialogFileName;
  if (kind == CaptionDemoFile) s.DemoFile = game.dialogFileName;
  std::string caption = kGameTitle;
  // A demo file kind changes only the demo name; the caption still shows the stage file.
  if (kind >= CaptionEditor && kind <= CaptionDemoFile && !s.StageFile.empty()) {
    // Departure [caption-separators]: both separators end a folder name here: the game may run
    // where either is used.
    const auto slash = s.StageFile.find_last_of("\\/");
    // For example, maps/a.gls puts "a.gls - " before the title.
    const std::string name =
        slash == std::string::npos ? s.StageFile : s.StageFile.substr(slash + 1);
    caption = name + " - " + caption;
  }
  game.platform.SetCaption(caption);
}

std::string EditorLegendText() {
  static constexpr const char* kLines[] = {
      "SPC:空白　　　 3+2:宝石+ハシゴ　　7+5:魔物+魔方陣小　　S　:セーブ　　　　",
      "1　:壁　　　　 3+5:宝石+魔法陣小　7+6:魔物+魔方陣大　　O　:ロード　　　　",
      "2　:ハシゴ　　 3+6:宝石+魔法陣大　8+2:ティロ+ハシゴ　　C　:画面クリア　　",
      "3　:宝石　　　 4+2:岩+ハシゴ　　　8+5:ティロ+魔方陣小　G　:既存ｽﾃｰｼﾞ取得 ",
      "4　:岩　　　　 4+3:岩+宝石　　　　8+6:ティロ+魔方陣大　E　:魔物速度切替　",
      "5　:魔法陣小　 4+5:岩+魔法陣小　　R　:ﾌﾟﾚｲﾃﾞｰﾀ記録　　 B　:岩消滅速度切替",
      "6　:魔法陣大　 4+6:岩+魔法陣大　　P　:ﾌﾟﾚｲﾃﾞｰﾀ再生　　 Esc:タイトルへ　　",
      "7　:魔物(5匹)　7+2:魔物+ハシゴ　　D　:ﾌﾟﾚｲﾃﾞｰﾀ保存　　 Z,X,Return:開始　 ",
      "8　:ティロ　　 7+3:魔物+宝石　　　L　:ﾌﾟﾚｲﾃﾞｰﾀ読込　　 Shift+ｶｰｿﾙ:移動　 ",
  };
  std::string text;
  for (const char* line : kLines) {
    // The break goes before each line but the first, so none trails the text.
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

}  // namespace gd

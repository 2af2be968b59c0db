#include "editor/file_commands.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "editor/caption.h"
#include "editor/history.h"
#include "platform/files.h"
#include "play/stage_text.h"
#include "state/seam.h"
#include "store/demo.h"

namespace gd {
namespace {

namespace fs = std::filesystem;

using Filters = std::vector<std::pair<std::string, std::string>>;

// Shows the dialog with the given file name preset. Nothing on Cancel, which leaves the preset.
std::optional<std::string> AskFileName(Game& game, bool save, const std::string& preset,
                                       Filters filters) {
  game.dialogFileName = preset;
  FileDialogRequest request;
  request.save = save;
  request.title = save ? "名前を付けて保存" : "ファイルを開く";
  request.filters = std::move(filters);
  request.initialName = preset;
  auto chosen = game.platform.FileDialog(request);
  if (!chosen) return std::nullopt;
  game.dialogFileName = *chosen;
  return chosen;
}

bool EndsWithNoCase(const std::string& name, const std::string& tail) {
  if (name.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    const auto ch = static_cast<unsigned char>(name[name.size() - tail.size() + i]);
    if (std::tolower(ch) != tail[i]) return false;
  }
  return true;
}

// Departure [save-extension]: a name typed without an extension gets the editor's own, so the
// editor can open the file again; a name with any other extension is used as typed. The dialog
// confirmed only the typed name, so replacing a file of the longer name asks first.
std::optional<std::string> WithOwnExtension(Game& game, const std::string& typed,
                                            const std::string& extension) {
  const size_t slash = typed.find_last_of('/');
  const std::string name = slash == std::string::npos ? typed : typed.substr(slash + 1);
  if (name.empty() || name.find('.', 1) != std::string::npos) return typed;
  const std::string path = typed + extension;
  if (FileExists(path) &&
      !game.platform.AskYesNo(name + extension + " は既にあります。上書きしますか?"))
    return std::nullopt;
  game.dialogFileName = path;
  return path;
}

// Text lines of the first bytes of a file, ended by CR LF or LF alone.
std::vector<std::string> LinesOf(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (const uint8_t byte : bytes) {
    if (byte != '\n') {
      line.push_back(static_cast<char>(byte));
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    line.clear();
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

bool SaveStageCommand(Game& game, std::string& pending) {
  GameState& s = game.state;
  const auto typed = AskFileName(game, true, s.StageFile, {{"ステージデータ(*.gls)", "*.gls"}});
  if (!typed) return false;
  const auto path = WithOwnExtension(game, *typed, ".gls");
  if (!path) return false;
  pending = kSaveFailedMessage;
  StageDefToText(game);
  // Our own writer, so that a rename that fails counts as a failed save.
  if (!WriteTextLines(*path, StageFileLines(s))) return false;
  s.StageDirty = false;
  MarkClean(game);
  UpdateCaption(game, CaptionStageFile);
  Paint(game);
  return true;
}

bool OpenStageCommand(Game& game, std::string& pending) {
  GameState& s = game.state;
  const auto path =
      AskFileName(game, false, s.StageFile,
                  {{"ステージデータ(*.gls,*.dat)", "*.gls;*.dat"}, {"すべて(*.*)", "*.*"}});
  if (!path) return false;
  pending = kCannotOpenMessage;
  if (!IsStageFileName(*path)) return false;
  // Departure [editor-file-caps]: only the first bytes are read: anything after the twelfth line
  // is ignored anyway, and a huge file cannot hold the game up.
  const auto bytes = ReadFileBytes(*path, kStageReadLimit);
  if (!bytes) return false;
  const auto rows = ParseStageFile(LinesOf(*bytes));
  if (!rows) return false;
  // Departure [open-whole]: all twelve rows or none, so a refused file leaves stage 0's text
  // as it was.
  SetStageZeroRows(s, *rows);
  s.StageDirty = false;
  UpdateCaption(game, CaptionStageFile);
  StageTextToDef(game);
  MarkClean(game);
  Paint(game);
  return true;
}

bool SaveDemoCommand(Game& game, std::string& pending) {
  GameState& s = game.state;
  const std::string demo = DemoDataPath(s);
  if (!FileExists(demo)) {
    game.platform.MessageBox(kNoDemoMessage, MessageKind::Ok);
    return true;
  }
  const auto typed = AskFileName(game, true, s.DemoFile, {{"デモデータ(*.gld)", "*.gld"}});
  if (!typed) return false;
  const auto path = WithOwnExtension(game, *typed, ".gld");
  if (!path) return false;
  pending = kSaveFailedMessage;
  const auto bytes = ReadFileBytes(demo, kDemoFileLimit + 1);
  if (!bytes || bytes->size() > kDemoFileLimit || !WriteFileBytes(*path, *bytes)) return false;
  UpdateCaption(game, CaptionDemoFile);
  Paint(game);
  return true;
}

bool LoadDemoCommand(Game& game, std::string& pending) {
  GameState& s = game.state;
  const auto path = AskFileName(game, false, s.DemoFile,
                                {{"デモデータ(*.gld)", "*.gld"}, {"すべて(*.*)", "*.*"}});
  if (!path) return false;
  pending = kCannotOpenMessage;
  if (!EndsWithNoCase(*path, ".gld")) return false;
  // A recording always holds at least one record; an empty or oversized file is no demo.
  const auto bytes = ReadFileBytes(*path, kDemoFileLimit + 1);
  if (!bytes || bytes->empty() || bytes->size() > kDemoFileLimit) return false;
  if (!WriteFileBytes(DemoDataPath(s), *bytes)) return false;
  UpdateCaption(game, CaptionDemoFile);
  Paint(game);
  return true;
}

}  // namespace gd

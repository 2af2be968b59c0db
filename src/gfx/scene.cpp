#include "gfx/scene.h"

#include "gfx/scene_file.h"
#include "gfx/sprites.h"
#include "gfx/text.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "state/narrow.h"
#include "state/seam.h"

namespace gd {
namespace {

constexpr const char* kSceneFileName = "data2.dat";
constexpr const char* kBadSceneFile = "Data2.datの内容が不正です";
// Four scenes of some 300 bytes each; a larger file is refused before it is read.
constexpr size_t kSceneFileLimit = 64u << 10;

std::optional<std::vector<std::string>> ReadDecodedLines(const std::string& path) {
  auto lines = ReadTextLines(path, kSceneFileLimit);
  if (!lines) return std::nullopt;
  for (auto& line : *lines) line = Cp932ToUtf8(line);
  return lines;
}

// The walker goes back to the landing, where the save keeps her, and the program closes
// through its normal shutdown, which writes the save.
bool RejectSceneFile(Game& game) {
  game.platform.MessageBox(kBadSceneFile, MessageKind::Warning);
  game.state.DoorCol = 0;
  game.state.HallRow = 4;
  CloseWindow(game);
  return false;
}

void ApplyScene(Game& game, const SceneData& d) {
  GameState& s = game.state;
  SetBackdrop(game, d.backdrop);
  s.Hero.X = d.heroX;
  s.Hero.Y = d.heroY;
  s.SceneScript = d.script;
  s.Hero.Frame = 0;
  for (int r = 0; r < kStageRows; ++r)
    for (int c = 0; c < kStageCols; ++c)
      s.Board.Set(r, c, d.board[static_cast<size_t>(r)][static_cast<size_t>(c)]);
  s.SceneSprites = d.sprites;
}

}  // namespace

// Departure [scene-rejected]: a file that cannot be read or holds no well-formed scene n is
// rejected as a whole, before anything of the scene reaches the game state.
bool LoadScene(Game& game, int16_t n) {
  const auto lines = ReadDecodedLines(game.state.DataPath + kSceneFileName);
  const auto scene = lines ? ReadSceneData(*lines, n) : std::nullopt;
  if (!scene) return RejectSceneFile(game);
  ApplyScene(game, *scene);
  return true;
}

// The board and the sprites; the heroine and the message come with the next SceneStep.
void DrawScene(Game& game) {
  GameState& s = game.state;
  for (int16_t row = 0; row < kStageRows; ++row)
    for (int16_t col = 0; col < kStageCols; ++col) DrawCell(game, col, row);
  if (const auto sprites = ParseSceneSprites(s.SceneSprites)) {
    for (const SceneSprite& e : *sprites) DrawActor(game, kSheetMonster, e.x, e.y, e.pose, e.frame);
  }
  s.ModeTick = 0;
}

void SceneStep(Game& game) {
  GameState& s = game.state;
  const auto f = ParseSceneScript(s.SceneScript);
  if (!f) return;
  if (s.ModeTick % f->period == 0) {
    const int16_t old = s.Hero.Frame;
    s.Hero.Frame = I16(1 - old);
    const SceneFrame& frame = old == 1 ? f->a : f->b;
    RedrawUnderActor(game, s.Hero.X, s.Hero.Y);
    DrawActor(game, frame.row, s.Hero.X, s.Hero.Y, frame.pose, frame.frame);
  }
  // The same text in the same place over the last one, so only its colours change.
  const int k = s.ModeTick % 20;
  if (k == 0) DrawOutlinedText(game, f->message, f->size, f->colour1, f->outline1, f->y, 0, false);
  if (k == 10) DrawOutlinedText(game, f->message, f->size, f->colour2, f->outline2, f->y, 0, false);
  s.ModeTick = I16((s.ModeTick + 1) % 256);
}

}  // namespace gd

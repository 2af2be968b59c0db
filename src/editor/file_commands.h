#pragma once
#include <cstddef>
#include <string>

#include "state/game.h"

namespace gd {

inline constexpr const char* kSaveFailedMessage = "セーブに失敗しました";
inline constexpr const char* kCannotOpenMessage = "このファイルはオープンできません";

// How much of a file the editor reads. A stage file's first 12 lines fit well inside the first; a
// demo file is one byte per run of equal inputs, so the second holds days of play.
inline constexpr size_t kStageReadLimit = 4096;
inline constexpr size_t kDemoFileLimit = 16u << 20;

// The editor's file commands S, O, D and L. Each returns false when the command failed; it then
// leaves in pending the message chosen once its dialog returned (empty after a Cancel, which stays
// silent). They repaint after success.
bool SaveStageCommand(Game& game, std::string& pending);
bool OpenStageCommand(Game& game, std::string& pending);
bool SaveDemoCommand(Game& game, std::string& pending);
bool LoadDemoCommand(Game& game, std::string& pending);

}  // namespace gd

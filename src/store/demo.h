#pragma once
#include <cstdint>
#include <string>

#include "state/game.h"

namespace gd {

inline constexpr const char* kDemoFileName = "DemoData.dat";
inline constexpr const char* kNoDemoMessage = "デモデータがありません";
inline constexpr const char* kDemoWriteFailed =
    "プレイデータを書き込めませんでした。記録は保存されていません。\n";
inline constexpr int16_t kDemoRecordBytes = 32;
// Departure [demo-past-end]: a byte past the end of a demo file reads as a run of Enter, so
// playback always ends.
inline constexpr uint8_t kDemoPastEnd = 240;

std::string DemoDataPath(const GameState& s);

// Starts a recorded test play (after a successful SetupStage(0)); deletes the old recording.
// Departure [demo-uncreatable]: when DemoData.dat cannot be created the play still runs and
// nothing is stored.
void StartDemoRecording(Game& game);
// Plays DemoData.dat back (after a successful SetupStage(0)); without it shows a message and
// stays in the editor.
void StartDemoPlayback(Game& game);
// Called at every boundary where the heroine stands; direction and action are key codes.
void DemoWriteInput(Game& game, int16_t direction, int16_t action);
void DemoReadInput(Game& game, int16_t& direction, int16_t& action);
// Ends a recording (with a closing Enter run) or a playback; nothing when no demo runs.
void StopDemo(Game& game);

}  // namespace gd

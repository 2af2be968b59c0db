#include "store/demo.h"

#include "platform/files.h"
#include "state/keys.h"
#include "state/narrow.h"
#include "state/seam.h"

namespace gd {
namespace {

int16_t ActionNumber(int16_t act) {
  if (act == VkEnter) return 3;
  if (act == VkZ) return 1;
  if (act == VkX) return 2;
  return 0;
}

void WriteRecord(Game& game) {
  if (game.demoFile) game.demoFile->Write(game.state.DemoRec, game.state.DemoBuf.data());
}

void ReadRecord(Game& game) {
  GameState& s = game.state;
  if (game.demoFile) {
    game.demoFile->Read(s.DemoRec, s.DemoBuf.data(), kDemoPastEnd);
  } else {
    s.DemoBuf.fill(kDemoPastEnd);
  }
}

// The index of the next byte of DemoBuf, moving on to the next record when it is full.
template <typename OnFull>
size_t NextByte(GameState& s, OnFull onFull) {
  if (s.DemoPos >= kDemoRecordBytes - 1) {
    onFull();
    ++s.DemoRec;
    s.DemoPos = 0;
  } else {
    s.DemoPos = I16(s.DemoPos < 0 ? 0 : s.DemoPos + 1);
  }
  return static_cast<size_t>(s.DemoPos);
}

}  // namespace

std::string DemoDataPath(const GameState& s) { return SaveFolder(s) + kDemoFileName; }

void StartDemoRecording(Game& game) {
  GameState& s = game.state;
  const std::string path = DemoDataPath(s);
  if (FileExists(path)) DeleteFile(path);
  // A file that cannot be made still lets the test play run; its end says so.
  game.demoFile = RecordFile::Open(path, kDemoRecordBytes, RecordFile::Access::Write);
  s.DemoRec = 1;
  s.DemoPos = -1;
  s.DemoRun = 0;
  s.DemoMode = 1;
  s.DemoDir = 0;
  s.DemoAct = VkEnter;
  SetMode(game, ModePlay, 0);
}

void StartDemoPlayback(Game& game) {
  GameState& s = game.state;
  const std::string path = DemoDataPath(s);
  if (FileExists(path))
    game.demoFile = RecordFile::Open(path, kDemoRecordBytes, RecordFile::Access::Read);
  if (!game.demoFile) {
    game.platform.MessageBox(kNoDemoMessage, MessageKind::Ok);
    return;
  }
  s.DemoRec = 1;
  ReadRecord(game);
  s.DemoRec = 2;
  s.DemoPos = 0;
  s.DemoRun = 0;
  s.DemoSpeed = 2;
  s.DemoMode = 2;
  SetMode(game, ModePlay, 0);
}

void DemoWriteInput(Game& game, int16_t direction, int16_t action) {
  GameState& s = game.state;
  if (direction != s.DemoDir || action != s.DemoAct || s.DemoRun == 15) {
    const int a = ActionNumber(s.DemoAct);
    // Kept on purpose [enter-alone]: Enter is stored alone; a direction held with it is lost.
    const int d = (a == 3 || s.DemoDir == 0) ? 0 : s.DemoDir - 36;
    const size_t pos = NextByte(s, [&game] { WriteRecord(game); });
    s.DemoBuf[pos] = static_cast<uint8_t>(16 * (5 * a + d) + s.DemoRun);
    s.DemoRun = -1;
    s.DemoDir = direction;
    s.DemoAct = action;
  }
  ++s.DemoRun;
}

void DemoReadInput(Game& game, int16_t& direction, int16_t& action) {
  static constexpr int16_t kActions[] = {0, VkZ, VkX, VkEnter};
  GameState& s = game.state;
  --s.DemoRun;
  if (s.DemoRun < 0) {
    const size_t pos = NextByte(s, [&game] { ReadRecord(game); });
    const int b = s.DemoBuf[pos];
    const int d = (b / 16) % 5;
    s.DemoRun = I16(b % 16);
    s.DemoDir = I16(d != 0 ? d + 36 : 0);
    s.DemoAct = kActions[b / 80];
  }
  direction = s.DemoDir;
  action = s.DemoAct;
}

void StopDemo(Game& game) {
  GameState& s = game.state;
  if (s.DemoMode == 0) return;
  const bool recording = s.DemoMode == 1;
  if (recording) {
    DemoWriteInput(game, 0, VkEnter);
    DemoWriteInput(game, 0, 0);
    for (int i = s.DemoPos + 1; i < kDemoRecordBytes; ++i) s.DemoBuf[static_cast<size_t>(i)] = 0;
    WriteRecord(game);
  }
  const bool whole = game.demoFile && game.demoFile->Close();
  game.demoFile.reset();
  s.DemoMode = 0;
  // Departure [demo-write]: a recording that could not be written whole (a full disk) is
  // removed and the player told, where P used to play back what little had reached the file.
  if (recording && !whole) {
    DeleteFile(DemoDataPath(s));
    game.platform.MessageBox(kDemoWriteFailed + DemoDataPath(s), MessageKind::Warning);
  }
}

}  // namespace gd

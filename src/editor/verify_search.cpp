#include "editor/verify_search.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "editor/file_commands.h"
#include "editor/test_play.h"
#include "platform/files.h"
#include "play/hero.h"
#include "play/setup.h"
#include "solver/quiet_platform.h"
#include "solver/solver.h"
#include "store/demo.h"

namespace gd {
namespace {

// A game of its own that plays the stage as the editor's test play does, its DemoData.dat in
// the given folder.
struct QuietGame {
  QuietGame(const VerifyRequest& request, const std::string& folder) {
    ReadyWindowlessTestPlay(game, request.enemySpeed, request.blockLife);
    game.state.StageDef = request.stage;
    game.state.DataPath = folder;
  }
  QuietPlatform platform;
  Game game{platform};
};

// A folder of its own under the system's temporary folder, for the demo being written; removed
// with the object. Made afresh (never one that was there), readable by its owner alone.
class ScratchFolder {
 public:
  ScratchFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return;
    const auto seed =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        reinterpret_cast<std::uintptr_t>(this);
    for (uint64_t attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      const fs::path p = base / ("glimmerdeep-verify-" + std::to_string(seed + attempt));
      if (fs::create_directory(p, ec)) {
        fs::permissions(p, fs::perms::owner_all, ec);
        path_ = p;
      }
    }
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool Made() const { return !path_.empty(); }
  std::string Path() const { return (path_ / "").string(); }  // ends in a separator

 private:
  std::filesystem::path path_;
};

// Gives the heroine the answer's inputs at their ticks, as the search did, with the recorder
// running; the bytes of the demo file, or nothing when the play did not clear the stage.
std::optional<std::vector<uint8_t>> RecordAnswer(const VerifyRequest& request,
                                                 const SolveResult& result,
                                                 const std::string& folder) {
  QuietGame q(request, folder);
  Game& game = q.game;
  GameState& s = game.state;
  if (!SetupStage(game, 0)) return std::nullopt;
  StartDemoRecording(game);
  if (!game.demoFile) return std::nullopt;
  int tick = 0;
  for (const SolveInput& in : result.inputs) {
    for (; tick + 1 < in.tick && s.GameMode == ModePlay; ++tick) HeroTick(game);
    if (s.GameMode != ModePlay) break;
    s.KeyDir = in.dir;
    s.KeyAct = in.act;
    HeroTick(game);
    ++tick;
    s.KeyDir = s.KeyAct = 0;
  }
  for (; tick <= result.ticks && s.GameMode == ModePlay; ++tick) HeroTick(game);
  const bool cleared = s.GameMode == ModeClear;
  StopDemo(game);  // writes the closing Enter run and the last record
  if (!cleared) return std::nullopt;
  return ReadFileBytes(DemoDataPath(s), kDemoFileLimit);
}

// The demo in the folder played back by the game's own player: true when it clears the stage.
bool PlaysBackToClear(const VerifyRequest& request, const std::string& folder, int ticks) {
  QuietGame q(request, folder);
  Game& game = q.game;
  GameState& s = game.state;
  if (!SetupStage(game, 0)) return false;
  StartDemoPlayback(game);
  for (int tick = 0; tick < ticks && s.GameMode == ModePlay; ++tick) HeroTick(game);
  const bool cleared = s.GameMode == ModeClear;
  StopDemo(game);
  return cleared;
}

VerifyEnd EndOf(SolveEnd end) {
  switch (end) {
    case SolveEnd::Solved: return VerifyEnd::Clearable;
    case SolveEnd::StatesBound: return VerifyEnd::StatesBound;
    case SolveEnd::MemoryBound: return VerifyEnd::MemoryBound;
    case SolveEnd::Stopped: return VerifyEnd::Stopped;
    case SolveEnd::TimeBound: return VerifyEnd::TimeBound;
    case SolveEnd::Unsolvable: return VerifyEnd::Impossible;
    case SolveEnd::TooFewStones: return VerifyEnd::ImpossibleWithin;
    case SolveEnd::Unsure: return VerifyEnd::TickCap;
    case SolveEnd::Refused: return VerifyEnd::Refused;
  }
  return VerifyEnd::Refused;
}

}  // namespace

VerifyAnswer RunVerify(const VerifyRequest& request, const std::atomic<bool>& stop,
                       const std::function<void(const VerifyProgress&)>& progress) {
  VerifyAnswer answer;
  ScratchFolder folder;
  QuietGame q(request, folder.Path());
  if (!SetupStage(q.game, 0)) {
    answer.end = VerifyEnd::Refused;
    return answer;
  }
  // The command line's bounds, the memory given, and a core left for the window.
  SolveOptions options;
  options.maxStates = kVerifyMaxStates;
  options.maxMemoryMiB = std::max<size_t>(1, request.memoryBytes >> 20);
  options.threads = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()) - 1);
  options.stop = &stop;
  if (request.stoneQuota) options.maxStones = *request.stoneQuota;
  answer.maxSeconds = options.maxSeconds;
  answer.maxStates = options.maxStates;
  answer.memoryBytes = request.memoryBytes;
  answer.maxStones = options.maxStones;
  options.progress = [&](const SolveProgress& p) {
    answer.effort = {p.states, p.seconds};
    if (progress) progress(answer.effort);
  };
  const SolveResult result = SolveStage(q.game, options);
  answer.effort = {result.last.states, result.last.seconds};
  answer.end = stop ? VerifyEnd::Stopped : EndOf(result.end);
  if (answer.end != VerifyEnd::Clearable) return answer;
  answer.stones = result.stones;
  answer.ticks = result.ticks;
  // Trusted only once the game's own recorder has stored it and its own player has cleared
  // the stage from that file.
  auto demo = folder.Made() ? RecordAnswer(request, result, folder.Path()) : std::nullopt;
  if (!demo || !PlaysBackToClear(request, folder.Path(), result.ticks + 32)) {
    answer.end = VerifyEnd::ReplayFailed;
    return answer;
  }
  answer.demo = std::move(*demo);
  return answer;
}

}  // namespace gd

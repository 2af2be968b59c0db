#include "editor/verify.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "editor/history.h"
#include "editor/verify_search.h"
#include "platform/files.h"
#include "play/setup.h"
#include "state/seam.h"
#include "store/demo.h"

namespace gd {
namespace {

// One search on a thread of its own. Only the thread writes the slot, only the editor's
// tick reads it, each under the lock; the editor's game is never touched from the thread.
class VerifyJob {
 public:
  explicit VerifyJob(VerifyRequest request)
      : request_(std::move(request)), thread_([this] { Work(); }) {}
  ~VerifyJob() {
    stop_ = true;
    thread_.join();
  }
  VerifyJob(const VerifyJob&) = delete;
  VerifyJob& operator=(const VerifyJob&) = delete;

  void Stop() { stop_ = true; }
  const VerifyRequest& Request() const { return request_; }
  std::optional<VerifyProgress> TakeProgress() {
    std::lock_guard<std::mutex> hold(lock_);
    return std::exchange(progress_, std::nullopt);
  }
  std::optional<VerifyAnswer> TakeAnswer() {
    std::lock_guard<std::mutex> hold(lock_);
    return std::exchange(answer_, std::nullopt);
  }
  bool Finished() {
    std::lock_guard<std::mutex> hold(lock_);
    return finished_;
  }

 private:
  void Work() {
    VerifyAnswer answer;
    try {
      answer = RunVerify(request_, stop_, [this](const VerifyProgress& p) {
        std::lock_guard<std::mutex> hold(lock_);
        progress_ = p;
      });
    } catch (const std::bad_alloc&) {
      answer = {};
      answer.end = VerifyEnd::MemoryBound;
      answer.memoryBytes = request_.memoryBytes;
    }
    std::lock_guard<std::mutex> hold(lock_);
    answer_ = std::move(answer);
    finished_ = true;
  }

  const VerifyRequest request_;
  std::atomic<bool> stop_{false};
  std::mutex lock_;
  std::optional<VerifyProgress> progress_;
  std::optional<VerifyAnswer> answer_;
  bool finished_ = false;
  std::thread thread_;  // last, so that it starts once the rest is ready
};

// The editor's side of its verify: the search running, the ones stopped but still winding
// down, and what the status line says. One search at a time, so that the memory limit holds:
// one asked for while a stopped one winds down waits for it.
struct Verifier final : BackgroundWork {
  std::unique_ptr<VerifyJob> job;
  std::optional<VerifyRequest> waiting;
  std::vector<std::unique_ptr<VerifyJob>> stopping;
  std::optional<StageGrid> verified;  // the stage of the search running or last answered
  std::string said;                   // the note, without its mark for a changed stage
  bool recorded = false;              // the answer's solution is the current recording
};

Verifier& VerifierOf(Game& game) {
  if (!game.verify) game.verify = std::make_unique<Verifier>();
  return static_cast<Verifier&>(*game.verify);
}

std::string Format(const char* pattern, double a, double b = 0) {
  char text[96];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

std::string Stones(int n) { return std::to_string(n) + (n == 1 ? " stone" : " stones"); }

std::string ProgressText(const VerifyRequest& request, const VerifyProgress& p) {
  const std::string head =
      request.stoneQuota ? "Verify within " + Stones(*request.stoneQuota) + ": " : "Verify: ";
  return head + Format("%.0f states, %.0f s", static_cast<double>(p.states), p.seconds) +
         "  (V or Esc stops)";
}

std::string AnswerText(const VerifyAnswer& a) {
  switch (a.end) {
    case VerifyEnd::Clearable:
      return "Clearable with " + Stones(a.stones) + Format(" in %.1f s", a.ticks * 0.04);
    case VerifyEnd::Impossible: return "Proved impossible";
    case VerifyEnd::ImpossibleWithin: return "Impossible within " + Stones(a.maxStones);
    case VerifyEnd::TimeBound: return Format("No answer within %.0f s", a.maxSeconds);
    case VerifyEnd::StatesBound:
      return Format("No answer within %.0f states", static_cast<double>(a.maxStates));
    case VerifyEnd::MemoryBound:
      return Format("No answer within the memory limit (%.0f MiB)",
                    static_cast<double>(a.memoryBytes >> 20));
    case VerifyEnd::TickCap: return "No answer: a move ran past the tick cap";
    case VerifyEnd::Stopped: return "Verify stopped";
    case VerifyEnd::Refused: return "Verify: the stage cannot be played";
    case VerifyEnd::ReplayFailed: return "Verify: the answer did not play back to a clear";
  }
  return "";
}

// The note as the stage now stands; repaints when it says something new.
void ShowNote(Game& game, Verifier& v) {
  const bool changed = v.verified && *v.verified != game.state.StageDef;
  std::string note = v.said;
  if (changed)
    note += "  (stage changed since)";
  else if (v.recorded)
    note += "  (P plays it)";
  if (note == game.editorNote) return;
  game.editorNote = note;
  if (game.state.GameMode == ModeEdit) Paint(game);
}

void TakeAnswer(Game& game, Verifier& v, const VerifyAnswer& answer) {
  v.said = AnswerText(answer);
  v.recorded = false;
  // Departure [verify-recording]: the solution becomes the recording. One for a stage since
  // changed would not replay on this one; the recording then stays.
  if (answer.end == VerifyEnd::Clearable && v.verified == game.state.StageDef) {
    v.recorded = WriteFileBytes(DemoDataPath(game.state), answer.demo);
    if (!v.recorded) v.said += "  (the recording could not be written)";
  }
}

}  // namespace

// Departure [verify]: the editor's V is new.
void ToggleVerify(Game& game) {
  if (StopVerify(game)) return;
  GameState& s = game.state;
  // Checked here, where its message can be shown; the search works on what passed.
  if (!SetupStage(game, 0)) return;
  Verifier& v = VerifierOf(game);
  VerifyRequest request;
  request.stage = s.StageDef;
  request.enemySpeed = s.EnemySpeed;
  request.blockLife = s.BlockLife;
  request.stoneQuota = StoneQuota(game);
  v.verified = s.StageDef;
  v.recorded = false;
  v.said = ProgressText(request, {});
  if (v.stopping.empty())
    v.job = std::make_unique<VerifyJob>(std::move(request));
  else
    v.waiting = std::move(request);
  ShowNote(game, v);
}

bool StopVerify(Game& game) {
  if (!game.verify) return false;
  Verifier& v = VerifierOf(game);
  if (!v.job && !v.waiting) return false;
  if (v.job) {
    v.job->Stop();
    v.stopping.push_back(std::move(v.job));
  }
  v.waiting.reset();
  v.verified.reset();
  v.recorded = false;
  v.said = "Verify stopped";
  ShowNote(game, v);
  return true;
}

void PollVerify(Game& game) {
  if (!game.verify) return;
  Verifier& v = VerifierOf(game);
  std::erase_if(v.stopping, [](const auto& job) { return job->Finished(); });
  if (v.waiting && v.stopping.empty()) {
    v.job = std::make_unique<VerifyJob>(std::move(*v.waiting));
    v.waiting.reset();
  }
  if (v.job) {
    if (const auto progress = v.job->TakeProgress())
      v.said = ProgressText(v.job->Request(), *progress);
    if (const auto answer = v.job->TakeAnswer()) {
      TakeAnswer(game, v, *answer);
      v.job.reset();
    }
  }
  ShowNote(game, v);
}

bool VerifyBusy(const Game& game) {
  if (!game.verify) return false;
  const auto& v = static_cast<const Verifier&>(*game.verify);
  return v.job || v.waiting || !v.stopping.empty();
}

}  // namespace gd

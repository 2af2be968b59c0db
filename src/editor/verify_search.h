#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "state/game_state.h"

namespace gd {

// The editor's verify over the solver: a search on a game of its own, so it may run on any
// thread, and the answer it finds recorded and played back by the game's own demo recorder
// and player before it counts.

// How much memory one search may take, and how many states it may expand.
inline constexpr size_t kVerifyMemoryMiB = 1024;
inline constexpr uint64_t kVerifyMaxStates = 3'000'000;

struct VerifyRequest {
  StageGrid stage;
  int16_t enemySpeed = 4, blockLife = 100;
  std::optional<int16_t> stoneQuota;  // only answers with at most this many stones
  size_t memoryBytes = kVerifyMemoryMiB << 20;
};

enum class VerifyEnd {
  Clearable,
  Impossible,        // every reachable state was looked at
  ImpossibleWithin,  // every state within the stone quota was looked at
  TimeBound,
  StatesBound,
  MemoryBound,
  TickCap,       // a move ran past the search's tick cap, so it saw less than everything
  Stopped,       // the stop flag was raised
  Refused,       // the stage fails its checks
  ReplayFailed,  // the answer did not clear the stage when its demo was played back
};

struct VerifyProgress {
  uint64_t states = 0;
  double seconds = 0;
};

struct VerifyAnswer {
  VerifyEnd end = VerifyEnd::Stopped;
  int stones = 0, ticks = 0;  // of the answer found
  VerifyProgress effort;
  // The bounds the search ran with, to name the one it ran out of.
  double maxSeconds = 0;
  uint64_t maxStates = 0;
  size_t memoryBytes = 0;
  int maxStones = 0;          // the stone quota, when there was one
  std::vector<uint8_t> demo;  // DemoData.dat as the recorder wrote it, when clearable
};

// Searches until it has an answer, a bound runs out or stop is raised (seen within about a
// second). progress is called about once a second, on the calling thread.
VerifyAnswer RunVerify(const VerifyRequest& request, const std::atomic<bool>& stop,
                       const std::function<void(const VerifyProgress&)>& progress);

}  // namespace gd

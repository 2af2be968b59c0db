#include "platform/sdl/music_player.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/files.h"

namespace gd {
namespace {

// Samples are kept in blocks that never move once written, so the mixer can read the start
// of a piece while the worker adds to its end.
constexpr size_t kPieceBlockFrames = 65536;
// As in the renderer: no piece is longer than this.
constexpr size_t kMostSeconds = 600;

}  // namespace

struct MusicPlayer::Piece {
  Piece(std::string p, size_t mostFrames, int ch)
      : path(std::move(p)),
        channels(static_cast<size_t>(ch)),
        blocks(mostFrames / kPieceBlockFrames + 1) {}
  const std::string path;
  std::vector<uint8_t> midi;  // the file's bytes, for the worker
  const size_t channels;
  std::vector<std::unique_ptr<int16_t[]>> blocks;  // sized once: never reallocated
  std::atomic<size_t> made{0};                     // frames written, in the blocks before it
  std::atomic<bool> finished{false};               // made holds the whole piece
  std::atomic<bool> cancelled{false};              // dropped: the worker stops
  uint64_t lastOpened = 0;

  size_t Bytes() const {
    return (made.load() + kPieceBlockFrames - 1) / kPieceBlockFrames * kPieceBlockFrames *
           channels * sizeof(int16_t);
  }
  // Worker: appends frames of interleaved stereo, mixed down when the mixer is mono.
  bool Append(const int16_t* stereo, size_t frames) {
    size_t at = made.load(std::memory_order_relaxed);
    if (at + frames > blocks.size() * kPieceBlockFrames) return false;
    for (size_t i = 0; i < frames; ++i, ++at) {
      auto& block = blocks[at / kPieceBlockFrames];
      // Not zeroed: the pages of a block are touched only as samples come.
      if (!block) block.reset(new int16_t[kPieceBlockFrames * channels]);
      int16_t* out = &block[at % kPieceBlockFrames * channels];
      if (channels == 2) {
        out[0] = stereo[2 * i];
        out[1] = stereo[2 * i + 1];
      } else {
        out[0] = static_cast<int16_t>((stereo[2 * i] + stereo[2 * i + 1]) / 2);
      }
    }
    made.store(at, std::memory_order_release);
    return true;
  }
  // Mixer: copies up to `frames` frames from `from` on; returns how many were there.
  size_t Copy(size_t from, size_t frames, int16_t* out) const {
    const size_t have = made.load(std::memory_order_acquire);
    size_t done = 0;
    while (done < frames && from + done < have) {
      const size_t at = from + done;
      const size_t n =
          std::min({frames - done, have - at, kPieceBlockFrames - at % kPieceBlockFrames});
      std::memcpy(out + done * channels,
                  &blocks[at / kPieceBlockFrames][at % kPieceBlockFrames * channels],
                  n * channels * sizeof(int16_t));
      done += n;
    }
    return done;
  }
};

MusicPlayer::MusicPlayer(std::string soundFont, int sampleRate, int channels, size_t midiLimit)
    : renderer_(std::move(soundFont), sampleRate),
      rate_(sampleRate),
      channels_(channels),
      midiLimit_(midiLimit) {
  worker_ = std::thread([this] { Work(); });
  Mix_HookMusic(Mix, this);
}

MusicPlayer::~MusicPlayer() {
  Mix_HookMusic(nullptr, nullptr);
  {
    std::lock_guard<std::mutex> lock(jobsLock_);
    quit_ = true;
    for (auto& job : jobs_) job->cancelled = true;
  }
  for (auto& [path, piece] : pieces_) piece->cancelled = true;
  jobsReady_.notify_all();
  worker_.join();
}

void MusicPlayer::Work() {
  for (;;) {
    std::shared_ptr<Piece> piece;
    std::shared_ptr<const MusicCache> cache;
    {
      std::unique_lock<std::mutex> lock(jobsLock_);
      jobsReady_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
      if (quit_) return;
      piece = std::move(jobs_.front());
      jobs_.pop_front();
      cache = cache_;
    }
    if (!piece->cancelled) Make(*piece, cache.get());
    piece->midi = std::vector<uint8_t>();
    piece->finished.store(true, std::memory_order_release);
  }
}

// Departure [music-cache]: from the folder when it was made before, on this start or an
// earlier one, else by the synthesiser, and into the folder too.
void MusicPlayer::Make(Piece& piece, const MusicCache* cache) {
  auto append = [&piece](const int16_t* samples, size_t frames) {
    return !piece.cancelled && piece.Append(samples, frames);
  };
  if (cache && cache->Load(piece.midi, append)) return;
  MusicCache::Writer kept = cache ? cache->Start(piece.midi) : MusicCache::Writer();
  bool whole = true;
  ++synthesised_;
  const bool played = renderer_.Render(piece.midi, [&](const int16_t* samples, int frames) {
    whole = append(samples, static_cast<size_t>(frames));
    if (whole) kept.Add(samples, static_cast<size_t>(frames));
    return whole;
  });
  if (played && whole && cache) kept.Keep(*cache);
}

void MusicPlayer::KeepMadeMusicIn(const std::string& folder) {
  auto cache =
      folder.empty() ? nullptr : std::make_shared<const MusicCache>(folder, renderer_.Identity());
  std::lock_guard<std::mutex> lock(jobsLock_);
  cache_ = std::move(cache);
}

bool MusicPlayer::Open(const std::string& path) {
  Close();
  if (!renderer_.HasSoundFont()) return false;
  auto it = pieces_.find(path);
  if (it == pieces_.end()) {
    auto midi = ReadWholeFile(path, midiLimit_);
    if (!midi || !LooksLikeMidi(*midi)) return false;
    auto piece =
        std::make_shared<Piece>(path, static_cast<size_t>(rate_) * kMostSeconds, channels_);
    piece->midi = std::move(*midi);
    {
      std::lock_guard<std::mutex> lock(jobsLock_);
      jobs_.push_back(piece);
    }
    jobsReady_.notify_one();
    it = pieces_.emplace(path, std::move(piece)).first;
  }
  open_ = it->second;
  open_->lastOpened = ++opens_;
  wanted_ = false;
  Evict();
  return true;
}

bool MusicPlayer::Stopped() const {
  if (!open_) return false;
  if (!wanted_) return true;
  std::lock_guard<std::mutex> lock(playLock_);
  return ended_;
}

void MusicPlayer::PlayFromStart() {
  if (!open_) return;
  wanted_ = true;
  std::lock_guard<std::mutex> lock(playLock_);
  playing_ = open_;
  playedFrames_ = 0;
  ended_ = false;
}

void MusicPlayer::Close() {
  if (!open_) return;
  {
    std::lock_guard<std::mutex> lock(playLock_);
    playing_.reset();
  }
  open_.reset();
  wanted_ = false;
}

// Keeps the open piece and, most recently opened first, the others that fit in kKeptBytes;
// one still being made counts as the whole piece it will be.
void MusicPlayer::Evict() {
  std::vector<std::shared_ptr<Piece>> others;
  for (auto& [path, piece] : pieces_)
    if (piece != open_) others.push_back(piece);
  std::sort(others.begin(), others.end(),
            [](const auto& a, const auto& b) { return a->lastOpened > b->lastOpened; });
  size_t kept = 0;
  for (auto& piece : others) {
    const bool made = piece->finished.load(std::memory_order_acquire);
    if (made && kept + piece->Bytes() <= kKeptBytes) {
      kept += piece->Bytes();
      continue;
    }
    piece->cancelled = true;
    pieces_.erase(piece->path);
  }
}

bool MusicPlayer::OpenPieceMade() const {
  return open_ && open_->finished.load(std::memory_order_acquire);
}

size_t MusicPlayer::KeptBytes() const {
  size_t bytes = 0;
  for (const auto& [path, piece] : pieces_) bytes += piece->Bytes();
  return bytes;
}

// The mixer's thread: the music goes down first, then the sound effects are mixed onto it.
void SDLCALL MusicPlayer::Mix(void* self, Uint8* stream, int len) {
  auto& p = *static_cast<MusicPlayer*>(self);
  std::lock_guard<std::mutex> lock(p.playLock_);
  if (!p.playing_ || p.ended_) return;
  const size_t frameBytes = static_cast<size_t>(p.channels_) * sizeof(int16_t);
  const size_t frames = static_cast<size_t>(len) / frameBytes;
  const Piece& piece = *p.playing_;
  const bool finished = piece.finished.load(std::memory_order_acquire);
  const size_t copied = piece.Copy(p.playedFrames_, frames, reinterpret_cast<int16_t*>(stream));
  p.playedFrames_ += copied;
  // Short of samples before the end only while the worker is behind: the rest stays silent.
  if (finished && copied < frames) p.ended_ = true;
}

}  // namespace gd

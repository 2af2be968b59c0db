#pragma once
#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/midi_render.h"
#include "platform/sdl/music_cache.h"

namespace gd {

// The music of the sequencer interface on SDL_mixer's music hook. A piece is synthesised on a
// worker thread in blocks, and its first blocks play while the rest is still being made, so
// a piece starts a few milliseconds after it is asked for, heard before or not.
//
// Made pieces are kept for the next time they are opened while they fit in kKeptBytes beside
// the open piece, the most recently opened first: the once-pieces of a stage attempt stay,
// and the long loops of the hall and of play, which cannot both stay with the synthesiser
// loaded beside them in the memory the game allows itself, are read again when they come
// round from the folder the made music is kept in (or, without one, made again: a tenth to
// two thirds of a second of the worker's time, heard at once all the same).
class MusicPlayer {
 public:
  static constexpr size_t kKeptBytes = 2u << 20;

  // Opens nothing until a piece is asked for; `channels` is the mixer's (1 or 2). A MIDI file
  // is read whole, up to `midiLimit` bytes.
  MusicPlayer(std::string soundFont, int sampleRate, int channels, size_t midiLimit);
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  bool Open(const std::string& path);
  // Freshly opened, a piece reads stopped until it is played; once played, until its last
  // sample has gone to the mixer.
  bool Stopped() const;
  void PlayFromStart();
  void Close();

  // The bytes held by made pieces, the open one included (tests).
  size_t KeptBytes() const;
  // Music made from now on is kept in the folder and played from there when it comes round,
  // this time or on a later start (an empty folder keeps nothing).
  void KeepMadeMusicIn(const std::string& folder);
  // The open piece is there to its end (tests).
  bool OpenPieceMade() const;
  // Pieces synthesised so far, not taken from the folder (tests).
  size_t Synthesised() const { return synthesised_.load(); }

 private:
  struct Piece;
  static void SDLCALL Mix(void* self, Uint8* stream, int len);
  void Work();
  void Make(Piece& piece, const MusicCache* cache);
  void Evict();

  MidiRenderer renderer_;
  const int rate_, channels_;
  const size_t midiLimit_;
  std::map<std::string, std::shared_ptr<Piece>> pieces_;
  std::shared_ptr<Piece> open_;
  bool wanted_ = false;  // asked to play since it was opened
  uint64_t opens_ = 0;   // counts opens, for the order of keeping

  // What the hook plays; the hook and the game's thread take turns under playLock_.
  mutable std::mutex playLock_;
  std::shared_ptr<Piece> playing_;
  size_t playedFrames_ = 0;
  bool ended_ = false;

  // The worker and the pieces waiting for it.
  std::mutex jobsLock_;
  std::condition_variable jobsReady_;
  std::deque<std::shared_ptr<Piece>> jobs_;
  std::shared_ptr<const MusicCache> cache_;
  std::atomic<size_t> synthesised_{0};
  bool quit_ = false;
  std::thread worker_;
};

}  // namespace gd

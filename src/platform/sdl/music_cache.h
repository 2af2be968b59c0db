#pragma once
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace gd {

// Music once made, kept on disk: a piece heard before plays from its samples instead of being
// synthesised again, the next time it comes round and on the next start of the game. A piece
// is known by its bytes and by everything else its samples depend on (the sound font, the
// rate, the synthesiser and its settings: `identity`), so a changed file or font is made
// afresh. A file that does not check whole is left unread and made again over. The folder
// holds at most kMostBytes; the pieces heard longest ago go first.
class MusicCache {
 public:
  static constexpr uintmax_t kMostBytes = uintmax_t{96} << 20;

  // An empty folder keeps nothing.
  MusicCache(std::string folder, std::string identity, uintmax_t mostBytes = kMostBytes);

  // Hands a kept piece to `take` in blocks of interleaved stereo samples, as it was made;
  // false when none is kept (or it does not check), before anything was handed over. False
  // from `take` stops it.
  using Take = std::function<bool(const int16_t* samples, size_t frames)>;
  bool Load(const std::vector<uint8_t>& midi, const Take& take) const;

  // Takes the samples of one piece as they are made; Keep() puts them in the folder, and a
  // piece left unkept (cut short, or any write failed) leaves nothing behind.
  class Writer {
   public:
    Writer() = default;
    Writer(std::string path, uint64_t key);
    Writer(Writer&&) = default;
    ~Writer();
    void Add(const int16_t* samples, size_t frames);
    bool Keep(const MusicCache& cache);

   private:
    std::string path_, temporary_;
    uint64_t key_ = 0, frames_ = 0, sum_ = 0;
    std::ofstream out_;
  };
  Writer Start(const std::vector<uint8_t>& midi) const;

  const std::string& Folder() const { return folder_; }

 private:
  uint64_t KeyOf(const std::vector<uint8_t>& midi) const;
  std::string PathOf(uint64_t key) const;
  void Trim(const std::string& kept) const;

  std::string folder_, identity_;
  uintmax_t mostBytes_;
};

}  // namespace gd

#include "platform/sdl/music_cache.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/places.h"

namespace gd {
namespace {

namespace fs = std::filesystem;

// A file: the magic, the piece's key, its frames and the sum of its samples, then the samples
// (16-bit stereo, little-endian as the machines that run the game are).
constexpr char kMagic[8] = {'G', 'D', 'M', 'U', 'S', 'I', 'C', '1'};
constexpr size_t kHeaderBytes = 32;
constexpr size_t kFrameBytes = 2 * sizeof(int16_t);
// No piece is longer than the renderer makes (600 s at 48 kHz).
constexpr uint64_t kMostFrames = uint64_t{600} * 48000;
constexpr size_t kBlockFrames = 4096;

uint64_t Fnv1a(uint64_t h, const void* bytes, size_t n) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
  return h;
}
constexpr uint64_t kFnvStart = 0xCBF29CE484222325ull;

// The samples' sum, a frame at a time: cheap beside reading them.
uint64_t SumFrames(uint64_t sum, const int16_t* samples, size_t frames) {
  for (size_t i = 0; i < frames; ++i) {
    uint32_t frame;
    std::memcpy(&frame, samples + 2 * i, sizeof frame);
    sum = (sum ^ frame) * 0x100000001B3ull;
  }
  return sum;
}

struct Header {
  uint64_t key = 0, frames = 0, sum = 0;
};

void PutHeader(char (&out)[kHeaderBytes], const Header& h) {
  std::memcpy(out, kMagic, 8);
  std::memcpy(out + 8, &h.key, 8);
  std::memcpy(out + 16, &h.frames, 8);
  std::memcpy(out + 24, &h.sum, 8);
}

bool ReadFrames(std::ifstream& in, std::vector<int16_t>& block, size_t frames) {
  block.resize(frames * 2);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(block.data()),
                                   static_cast<std::streamsize>(frames * kFrameBytes)));
}

}  // namespace

MusicCache::MusicCache(std::string folder, std::string identity, uintmax_t mostBytes)
    : folder_(std::move(folder)), identity_(std::move(identity)), mostBytes_(mostBytes) {}

uint64_t MusicCache::KeyOf(const std::vector<uint8_t>& midi) const {
  const uint64_t h = Fnv1a(kFnvStart, identity_.data(), identity_.size());
  return Fnv1a(h, midi.data(), midi.size());
}

std::string MusicCache::PathOf(uint64_t key) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.pcm", static_cast<unsigned long long>(key));
  return folder_ + name;
}

bool MusicCache::Load(const std::vector<uint8_t>& midi, const Take& take) const {
  if (folder_.empty()) return false;
  const uint64_t key = KeyOf(midi);
  const std::string path = PathOf(key);
  if (!FileExists(path)) return false;  // a regular file only: nothing that could hold us up
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  char head[kHeaderBytes];
  if (ec || !in.read(head, kHeaderBytes) || std::memcmp(head, kMagic, 8) != 0) return false;
  Header h;
  std::memcpy(&h.key, head + 8, 8);
  std::memcpy(&h.frames, head + 16, 8);
  std::memcpy(&h.sum, head + 24, 8);
  if (h.key != key || h.frames > kMostFrames || size != kHeaderBytes + h.frames * kFrameBytes)
    return false;
  // Checked whole before a sample is handed over; the second reading comes from the page cache.
  std::vector<int16_t> block;
  uint64_t sum = kFnvStart;
  for (uint64_t at = 0; at < h.frames; at += kBlockFrames) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(kBlockFrames, h.frames - at));
    if (!ReadFrames(in, block, n)) return false;
    sum = SumFrames(sum, block.data(), n);
  }
  if (sum != h.sum) return false;
  in.clear();
  in.seekg(kHeaderBytes);
  for (uint64_t at = 0; at < h.frames; at += kBlockFrames) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(kBlockFrames, h.frames - at));
    if (!ReadFrames(in, block, n) || !take(block.data(), n)) break;
  }
  // Heard now: the last to go when the folder is trimmed.
  fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
  return true;
}

MusicCache::Writer MusicCache::Start(const std::vector<uint8_t>& midi) const {
  if (folder_.empty() || !CreateFolders(folder_)) return Writer();
  const uint64_t key = KeyOf(midi);
  return Writer(PathOf(key), key);
}

MusicCache::Writer::Writer(std::string path, uint64_t key)
    : path_(std::move(path)),
      temporary_(path_ + "." + std::to_string(getpid()) + ".part"),
      key_(key),
      sum_(kFnvStart),
      out_(temporary_, std::ios::binary | std::ios::trunc) {
  const char blank[kHeaderBytes] = {};
  out_.write(blank, kHeaderBytes);  // filled in once the samples are all there
}

MusicCache::Writer::~Writer() {
  if (temporary_.empty()) return;
  out_.close();
  std::error_code ec;
  fs::remove(temporary_, ec);
}

void MusicCache::Writer::Add(const int16_t* samples, size_t frames) {
  if (!out_.is_open()) return;
  out_.write(reinterpret_cast<const char*>(samples),
             static_cast<std::streamsize>(frames * kFrameBytes));
  sum_ = SumFrames(sum_, samples, frames);
  frames_ += frames;
}

bool MusicCache::Writer::Keep(const MusicCache& cache) {
  if (!out_.is_open()) return false;
  char head[kHeaderBytes];
  PutHeader(head, {key_, frames_, sum_});
  out_.seekp(0);
  out_.write(head, kHeaderBytes);
  out_.close();
  std::error_code ec;
  if (out_.fail() || (fs::rename(temporary_, path_, ec), ec)) return false;
  temporary_.clear();
  cache.Trim(path_);
  return true;
}

// Keeps the folder within its most bytes, the pieces heard longest ago going first; `kept` (the
// piece just made) stays. Temporaries a killed game left behind go too.
void MusicCache::Trim(const std::string& kept) const {
  struct Entry {
    fs::path path;
    fs::file_time_type heard;
    uintmax_t bytes;
  };
  std::vector<Entry> entries;
  uintmax_t total = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder_, ec)) {
    const std::string name = e.path().filename().string();
    std::error_code fileEc;
    if (!e.is_regular_file(fileEc)) continue;
    const bool piece = name.size() == 20 && name.ends_with(".pcm");
    const bool stale =
        name.ends_with(".part") && fs::last_write_time(e.path(), fileEc) <
                                       fs::file_time_type::clock::now() - std::chrono::hours(1);
    if (stale) {
      fs::remove(e.path(), fileEc);
      continue;
    }
    if (!piece) continue;
    Entry entry{e.path(), fs::last_write_time(e.path(), fileEc), e.file_size(fileEc)};
    if (fileEc) continue;
    total += entry.bytes;
    if (e.path().string() != kept) entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.heard < b.heard; });
  for (const Entry& e : entries) {
    if (total <= mostBytes_) break;
    if (fs::remove(e.path, ec)) total -= e.bytes;
  }
}

}  // namespace gd

#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gd {

// The states a search has seen: 64-bit state hashes with the best cost found for each, in
// one open-addressed table (16 bytes a slot, at most half full), so millions fit in a few
// hundred megabytes. Two states whose hashes collide count as one; at 64 bits that is
// vanishingly rare for the few million states a search can hold.
class StateTable {
 public:
  explicit StateTable(size_t capacity = 1 << 16) { Resize(capacity); }

  // True when hash is new, or when cost is below the best cost recorded for it; then cost
  // becomes its best.
  bool Offer(uint64_t hash, uint64_t cost) {
    if (2 * (size_ + 1) > keys_.size()) Resize(2 * keys_.size());
    const size_t at = Find(hash);
    if (keys_[at] == 0) {
      keys_[at] = Key(hash);
      costs_[at] = cost;
      ++size_;
      return true;
    }
    if (cost >= costs_[at]) return false;
    costs_[at] = cost;
    return true;
  }
  // The best cost recorded for hash; the largest cost when it is not there.
  uint64_t Best(uint64_t hash) const {
    const size_t at = Find(hash);
    return keys_[at] == 0 ? UINT64_MAX : costs_[at];
  }
  size_t Size() const { return size_; }
  size_t Bytes() const { return keys_.size() * 2 * sizeof(uint64_t); }

 private:
  static uint64_t Key(uint64_t hash) { return hash == 0 ? 1 : hash; }  // 0 marks a free slot
  size_t Find(uint64_t hash) const {
    const uint64_t key = Key(hash);
    const size_t mask = keys_.size() - 1;
    size_t at = static_cast<size_t>(key) & mask;
    while (keys_[at] != 0 && keys_[at] != key) at = (at + 1) & mask;
    return at;
  }
  void Resize(size_t capacity) {
    size_t size = 16;
    while (size < capacity) size *= 2;
    std::vector<uint64_t> oldKeys(size, 0), oldCosts(size, 0);
    oldKeys.swap(keys_);
    oldCosts.swap(costs_);
    for (size_t i = 0; i < oldKeys.size(); ++i) {
      if (oldKeys[i] == 0) continue;
      const size_t at = Find(oldKeys[i]);
      keys_[at] = oldKeys[i];
      costs_[at] = oldCosts[i];
    }
  }

  std::vector<uint64_t> keys_, costs_;
  size_t size_ = 0;
};

}  // namespace gd

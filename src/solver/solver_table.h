#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gd {

// The states a search has expanded, each as a 64-bit fingerprint of everything but the jewels
// and the set of jewels still on the board (a bit each), in one open-addressed table (12 bytes a
// slot, at most 70 % full). A state is as good as another with the same fingerprint whose
// jewels are all among its own: whatever the other can still do, it can do too.
//
// Two states whose fingerprints collide count as one; at 64 bits the chance of any collision
// among a billion states is below 3 %, and among the tens of millions a search holds, below one
// in ten thousand.
class StateTable {
 public:
  explicit StateTable(size_t capacity = 1 << 16) {
    keys_.assign(Round(capacity), 0);
    jewels_.assign(keys_.size(), 0);
  }

  // True when a state already in the table is as good as this one.
  bool Covers(uint64_t fingerprint, uint32_t jewels) const {
    const uint64_t key = Key(fingerprint);
    const size_t mask = keys_.size() - 1;
    for (size_t at = Home(key, mask); keys_[at] != 0; at = (at + 1) & mask) {
      if (keys_[at] == key && (jewels_[at] & ~jewels) == 0) return true;
    }
    return false;
  }
  // Adds the state unless the table covers it; true when it was added. One walk along the
  // probe run both looks for a state that covers it and finds the free slot it goes in.
  bool Insert(uint64_t fingerprint, uint32_t jewels) {
    const uint64_t key = Key(fingerprint);
    const size_t mask = keys_.size() - 1;
    size_t at = Home(key, mask);
    for (; keys_[at] != 0; at = (at + 1) & mask) {
      if (keys_[at] == key && (jewels_[at] & ~jewels) == 0) return false;
    }
    if (10 * (size_ + 1) > 7 * keys_.size()) {
      Grow();
      Place(key, jewels);
    } else {
      keys_[at] = key;
      jewels_[at] = jewels;
    }
    ++size_;
    return true;
  }
  // Asks the memory for the slot a fingerprint starts its probe at, ahead of its Insert or
  // Covers: the table is far larger than the caches, so nearly every probe would wait for it.
  void Prefetch(uint64_t fingerprint) const {
    const size_t at = Home(Key(fingerprint), keys_.size() - 1);
    __builtin_prefetch(&keys_[at]);
    __builtin_prefetch(&jewels_[at]);
  }
  size_t Size() const { return size_; }
  size_t Bytes() const { return keys_.size() * kSlotBytes; }
  // The bytes the table will take once it holds n states (it doubles as it fills).
  size_t BytesHolding(size_t n) const {
    size_t slots = keys_.size();
    while (10 * n > 7 * slots) slots *= 2;
    return slots * kSlotBytes;
  }

 private:
  static constexpr size_t kSlotBytes = sizeof(uint64_t) + sizeof(uint32_t);
  static size_t Round(size_t capacity) {
    size_t size = 16;
    while (size < capacity) size *= 2;
    return size;
  }
  static uint64_t Key(uint64_t fingerprint) { return fingerprint == 0 ? 1 : fingerprint; }
  static size_t Home(uint64_t key, size_t mask) {
    return static_cast<size_t>(key ^ (key >> 29)) & mask;
  }
  void Place(uint64_t key, uint32_t jewels) {
    const size_t mask = keys_.size() - 1;
    size_t at = Home(key, mask);
    while (keys_[at] != 0) at = (at + 1) & mask;
    keys_[at] = key;
    jewels_[at] = jewels;
  }
  void Grow() {
    std::vector<uint64_t> oldKeys(keys_.size() * 2, 0);
    std::vector<uint32_t> oldJewels(keys_.size() * 2, 0);
    oldKeys.swap(keys_);
    oldJewels.swap(jewels_);
    for (size_t i = 0; i < oldKeys.size(); ++i) {
      if (oldKeys[i] != 0) Place(oldKeys[i], oldJewels[i]);
    }
  }

  std::vector<uint64_t> keys_;  // 0 marks a free slot
  std::vector<uint32_t> jewels_;
  size_t size_ = 0;
};

}  // namespace gd

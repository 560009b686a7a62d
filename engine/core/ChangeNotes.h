#pragma once
// Change notes let a cache of derived values (the world boxes of the renderers) visit only
// what changed since it last looked, instead of asking every source each frame. The cache
// gives each source it watches a slot; the source notes its slot whenever something the
// cache derives from it changes (a transform that moves, a mesh whose box changes) and when
// it goes away. Each slot is noted at most once between two reads.
#include <cstdint>
#include <vector>

namespace engine {

class ChangeNotes;

// Held by a watched source: where its changes are noted. A source has one watcher at most;
// a copy of a source starts unwatched.
class WatchLink {
 public:
  WatchLink() = default;
  WatchLink(const WatchLink&) {}
  WatchLink& operator=(const WatchLink&) { return *this; }
  ~WatchLink();

  inline void Note() const;
  ChangeNotes* notes() const { return notes_; }
  uint32_t slot() const { return slot_; }

 private:
  friend class ChangeNotes;
  ChangeNotes* notes_ = nullptr;
  uint32_t slot_ = 0;
};

class ChangeNotes {
 public:
  ChangeNotes() = default;
  ChangeNotes(const ChangeNotes&) = delete;
  ChangeNotes& operator=(const ChangeNotes&) = delete;
  // Lets go of every source still watched.
  ~ChangeNotes();

  // Watches the source holding `link` under a new slot, noted at once. The link must be
  // unwatched.
  uint32_t Watch(WatchLink& link);
  // Ends the watch of a slot (of a source alive or gone); the slot may be given out again.
  void Unwatch(uint32_t slot);
  void Note(uint32_t slot) {
    if (noted_[slot]) return;
    noted_[slot] = 1;
    changed_.push_back(slot);
  }
  // True when the source of a watched slot was destroyed while watched.
  bool gone(uint32_t slot) const { return links_[slot] == nullptr; }
  // The slots noted since the last call, each once, into `out` (its contents replaced).
  // Notes made while the caller works through them count for the next call.
  void Take(std::vector<uint32_t>& out);

 private:
  friend class WatchLink;
  void Gone(uint32_t slot) {
    links_[slot] = nullptr;
    Note(slot);
  }
  std::vector<WatchLink*> links_;  // none where the slot is free or its source gone
  std::vector<uint8_t> noted_;
  std::vector<uint32_t> changed_;
  std::vector<uint32_t> free_;
};

inline void WatchLink::Note() const {
  if (notes_) notes_->Note(slot_);
}

}  // namespace engine

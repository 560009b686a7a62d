/*
 * Keeps links and slots pointing at each other, and cuts the tie from whichever side dies first,
 * so neither is left with a dangling pointer.
 */
#include "engine/core/ChangeNotes.h"

namespace engine {

WatchLink::~WatchLink() {
  if (notes_) notes_->Gone(slot_);
}

ChangeNotes::~ChangeNotes() {
  for (WatchLink* link : links_)
    if (link) link->notes_ = nullptr;
}

uint32_t ChangeNotes::Watch(WatchLink& link) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
    links_[slot] = &link;
  } else {
    slot = static_cast<uint32_t>(links_.size());
    links_.push_back(&link);
    noted_.push_back(0);
  }
  link.notes_ = this;
  link.slot_ = slot;
  // A reused slot may still be noted from its former source; Note then adds no second entry.
  Note(slot);
  return slot;
}

void ChangeNotes::Unwatch(uint32_t slot) {
  if (WatchLink* link = links_[slot]) link->notes_ = nullptr;
  links_[slot] = nullptr;
  free_.push_back(slot);
}

void ChangeNotes::Take(std::vector<uint32_t>& out) {
  out.clear();
  out.swap(changed_);
  for (uint32_t slot : out) noted_[slot] = 0;
}

}  // namespace engine

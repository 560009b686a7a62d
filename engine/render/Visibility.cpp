/*
 * Works out on Update which renderers are in view of an active camera, and tells objects that went
 * out of view. An entry's index also addresses the box columns and the seen_ and tested_ bytes, so
 * these arrays must grow, shrink and move together. Change notes from transforms and meshes put
 * entries on dirty_; Update takes the notes, recomputes those boxes, tests them and runs the hooks
 * last. If the frustums are the same as last time, only boxes that changed are tested.
 */
#include "engine/render/Visibility.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

// The index alone proves nothing, as it may be unset or stem from another pass; the entry must
// also point back at the renderer.
bool Visibility::Holds(const Renderer* r) const {
  const uint32_t id = r->visibilityEntry_;
  return id < entries_.size() && entries_[id].renderer == r;
}

void Visibility::Add(Renderer* r) {
  if (Holds(r)) return;
  const auto id = static_cast<uint32_t>(entries_.size());
  // Indices change when entries are removed, so the order of adding is kept as a separate number
  // that keeps counting up.
  entries_.push_back(Entry{r, nextOrder_++});
  for (auto* column : {&cx_, &cy_, &cz_, &ex_, &ey_, &ez_}) column->push_back(0);
  // Starts from the renderer's own flag, so that seen_ and visible_ agree from the outset; Apply
  // then changes both together.
  seen_.push_back(r->visible_);
  tested_.push_back(0);
  r->visibilityEntry_ = id;
  WatchObject(id);
  ResolveMesh(id);
  MarkDirty(id, false);
}

void Visibility::Remove(Renderer* r) {
  if (!Holds(r)) return;
  const uint32_t id = r->visibilityEntry_;
  Entry& e = entries_[id];
  // The lists still name this entry by its index, so it must leave them all before another entry
  // takes that index over.
  Detach(objectNotes_, objects_, e.object, id);
  Detach(meshNotes_, meshes_, e.mesh, id);
  if (e.polled) polled_.erase(std::find(polled_.begin(), polled_.end(), id));
  if (e.dirty) dirty_.erase(std::find(dirty_.begin(), dirty_.end(), id));
  r->visibilityEntry_ = kNone;
  // The last entry takes its place, so that the arrays the test runs over have no holes.
  const auto last = static_cast<uint32_t>(entries_.size() - 1);
  if (id != last) MoveEntry(last, id);
  entries_.pop_back();
  for (auto* column : {&cx_, &cy_, &cz_, &ex_, &ey_, &ez_}) column->pop_back();
  seen_.pop_back();
  tested_.pop_back();
}

// Gives entry `from` the index `to`, which no list may name any more. With four entries, removing
// 1 moves 3 there, and each list that named 3 now says 1. tested_ is not copied because a full
// test clears it before use.
void Visibility::MoveEntry(uint32_t from, uint32_t to) {
  entries_[to] = entries_[from];
  for (auto* column : {&cx_, &cy_, &cz_, &ex_, &ey_, &ez_}) (*column)[to] = (*column)[from];
  seen_[to] = seen_[from];
  const Entry& e = entries_[to];
  e.renderer->visibilityEntry_ = to;
  auto rename = [&](std::vector<uint32_t>& ids) { *std::find(ids.begin(), ids.end(), from) = to; };
  if (e.object != kNone) rename(objects_[e.object].entries);
  if (e.mesh != kNone) rename(meshes_[e.mesh].entries);
  if (e.polled) rename(polled_);
  if (e.dirty) rename(dirty_);
}

// Entries with the same source share one slot: the first registers the watch and later ones only
// join its list. One note thus reaches all renderers of a shared mesh.
void Visibility::Attach(ChangeNotes& notes, std::vector<Watched>& watched, uint32_t& slot, uint32_t id,
                        WatchLink& link, const void* source) {
  if (link.notes() == nullptr) {
    const uint32_t s = notes.Watch(link);
    if (s >= watched.size()) watched.resize(s + 1);
    watched[s].source = source;
  } else if (link.notes() != &notes) {
    // Watched by another pass: this entry asks every frame instead.
    Entry& e = entries_[id];
    if (!e.polled) polled_.push_back(id);
    e.polled = true;
    return;
  }
  slot = link.slot();
  watched[slot].entries.push_back(id);
}

void Visibility::Detach(ChangeNotes& notes, std::vector<Watched>& watched, uint32_t& slot, uint32_t id) {
  if (slot == kNone) return;
  Watched& w = watched[slot];
  w.entries.erase(std::find(w.entries.begin(), w.entries.end(), id));
  // The last entry to leave ends the watch.
  if (w.entries.empty()) Release(notes, watched, slot);
  slot = kNone;
}

void Visibility::Release(ChangeNotes& notes, std::vector<Watched>& watched, uint32_t slot) {
  watched[slot].entries.clear();
  watched[slot].source = nullptr;
  notes.Unwatch(slot);
}

void Visibility::WatchObject(uint32_t id) {
  Transform& t = entries_[id].renderer->transform();
  Attach(objectNotes_, objects_, entries_[id].object, id, t.changeWatch(), &t);
}

void Visibility::ResolveMesh(uint32_t id) {
  Entry& e = entries_[id];
  Mesh* mesh = e.renderer->boundsMesh();
  // The same address is not enough: a new mesh may be allocated where a destroyed one was, so the
  // old watch must also still be alive.
  if (e.mesh != kNone && meshes_[e.mesh].source == mesh && !meshNotes_.gone(e.mesh)) return;
  Detach(meshNotes_, meshes_, e.mesh, id);
  if (mesh) Attach(meshNotes_, meshes_, e.mesh, id, mesh->boundsWatch(), mesh);
}

void Visibility::MarkDirty(uint32_t id, bool resolve) {
  Entry& e = entries_[id];
  // Set before the early return, so that an entry already dirty still gets its mesh looked up when
  // a later note asks for it.
  e.resolve |= resolve;
  if (e.dirty) return;
  e.dirty = true;
  dirty_.push_back(id);
}

void Visibility::TakeNotes() {
  meshNotes_.Take(taken_);
  for (uint32_t slot : taken_) {
    Watched& w = meshes_[slot];
    if (w.entries.empty()) continue;  // no longer watched
    if (meshNotes_.gone(slot)) {
      // The mesh went: its renderers draw another one now, or none.
      for (uint32_t id : w.entries) {
        entries_[id].mesh = kNone;
        MarkDirty(id, true);
      }
      // Releasing empties the list just walked, so it has to follow the loop.
      Release(meshNotes_, meshes_, slot);
    } else {
      for (uint32_t id : w.entries) MarkDirty(id, false);
    }
  }
  objectNotes_.Take(taken_);
  for (uint32_t slot : taken_) {
    Watched& w = objects_[slot];
    if (w.entries.empty()) continue;
    if (objectNotes_.gone(slot)) {
      // Destroyed with its renderers still added; they are removed on their own.
      for (uint32_t id : w.entries) entries_[id].object = kNone;
      Release(objectNotes_, objects_, slot);
      continue;
    }
    // A change on the object may mean that the renderer draws another mesh, so the mesh is looked
    // up again as well.
    for (uint32_t id : w.entries) MarkDirty(id, true);
  }
  for (uint32_t id : polled_) MarkDirty(id, true);
}

namespace {

// Equal values (Vec3's == allows a small distance); zeros of either sign are alike, as they
// are to the test.
bool SameBox(const Bounds& a, const Bounds& b) {
  for (int i = 0; i < 3; ++i)
    if (a.center[i] != b.center[i] || a.extents[i] != b.extents[i]) return false;
  return true;
}

}  // namespace

void Visibility::StoreBox(uint32_t id, const Bounds& b) {
  cx_[id] = b.center.x;
  cy_[id] = b.center.y;
  cz_[id] = b.center.z;
  ex_[id] = b.extents.x;
  ey_[id] = b.extents.y;
  ez_[id] = b.extents.z;
}

Bounds Visibility::BoxOf(uint32_t id) const { return {{cx_[id], cy_[id], cz_[id]}, {ex_[id], ey_[id], ez_[id]}}; }

void Visibility::RefreshBoxes() {
  moved_.clear();
  for (size_t i = 0; i < dirty_.size(); ++i) {
    const uint32_t id = dirty_[i];
    Entry& e = entries_[id];
    e.dirty = false;
    if (e.resolve) {
      e.resolve = false;
      ResolveMesh(id);
    }
    const Bounds box = e.renderer->bounds();
    // A note does not prove that the box differs; an equal box is left out of moved_ and costs no
    // test. A fresh entry skips the comparison, because it needs a first test even when its box
    // equals the stored values.
    if (!e.fresh && SameBox(box, BoxOf(id))) continue;
    e.fresh = false;
    StoreBox(id, box);
    moved_.push_back(id);
  }
  dirty_.clear();
}

void Visibility::Apply(uint32_t id, bool seen) {
  if (seen_[id] == seen) return;
  Renderer* r = entries_[id].renderer;
  // Only the change from seen to unseen is recorded. The object is held through a Ref because a
  // hook of another object may destroy it before its turn.
  if (seen_[id]) left_.push_back({entries_[id].order, Ref<SceneObject>(&r->gameObject())});
  seen_[id] = seen;
  r->visible_ = seen;
}

void Visibility::Test(bool sameViews) {
  if (sameViews) {
    // Only a box that changed can change its answer.
    for (uint32_t id : moved_) {
      const Bounds box = BoxOf(id);
      bool seen = false;
      for (const Frustum& f : views_)
        if (f.Intersects(box)) {
          seen = true;
          break;
        }
      Apply(id, seen);
    }
    return;
  }
  const size_t n = entries_.size();
  std::fill(tested_.begin(), tested_.end(), uint8_t{0});
  const BoxColumns boxes{cx_.data(), cy_.data(), cz_.data(), ex_.data(), ey_.data(), ez_.data()};
  // The views share tested_, so a renderer marked by at least one of them counts as seen.
  for (const Frustum& f : views_) f.MarkIntersecting(boxes, n, tested_.data());
  // Most answers stay as they were: compare them eight at a time.
  uint32_t id = 0;
  // With 20 entries, two blocks cover 0 to 15 and the loop below takes 16 to 19. Copying through
  // memcpy avoids reading bytes through a pointer of another type.
  for (; id + 8 <= n; id += 8) {
    uint64_t now, before;
    std::memcpy(&now, &tested_[id], 8);
    std::memcpy(&before, &seen_[id], 8);
    if (now == before) continue;
    for (uint32_t k = id; k < id + 8; ++k)
      if (tested_[k] != seen_[k]) Apply(k, tested_[k] != 0);
  }
  for (; id < n; ++id)
    if (tested_[id] != seen_[id]) Apply(id, tested_[id] != 0);
}

void Visibility::Update(const std::vector<Camera*>& cameras) {
  views_.clear();
  for (Camera* c : cameras)
    if (c->isActiveAndEnabled()) views_.emplace_back(c->viewProjectionMatrix());
  // Views are compared in camera order, so swapping two cameras leads to a full test, which costs
  // time but gives the same answers.
  bool sameViews = views_.size() == lastViews_.size();
  for (size_t i = 0; sameViews && i < views_.size(); ++i) sameViews = views_[i].SamePlanes(lastViews_[i]);

  TakeNotes();
  RefreshBoxes();
  left_.clear();
  Test(sameViews);
  // This pass's views become the ones to compare with next time; the old buffer is reused.
  std::swap(views_, lastViews_);

  // Hooks run after the pass, in the order the renderers were added: they may move,
  // disable or destroy renderers.
  std::sort(left_.begin(), left_.end(), [](const Left& a, const Left& b) { return a.order < b.order; });
  for (auto& left : left_) {
    SceneObject* object = left.object.Get();
    if (!object || object->isPendingDestroy()) continue;
    // The size is read anew on each turn, since a hook may change the component list.
    for (size_t i = 0; i < object->components().size(); ++i) {
      Component* c = object->components()[i].get();
      if (c->isEnabledHookActive()) c->OnBecameInvisible();
    }
  }
}

}  // namespace engine

#pragma once
// Each frame, tests every renderer against the view of every camera. A renderer that was
// seen and is now outside all of them raises the became-invisible hook on the enabled
// components of its object, once. Runs alike in windowed and headless runs.
//
// World boxes are kept from frame to frame: a renderer's box is computed again only when
// its transform (or one above it) changed, the box of its mesh changed, or its object noted
// another change (a new mesh); those sources note themselves in change notes, so a frame
// visits only what changed. The boxes are kept by axis for the test; when the views are
// those of the frame before, only the boxes that changed are tested again.
#include <cstdint>
#include <vector>

#include "engine/core/ChangeNotes.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Frustum.h"

namespace engine {

class Camera;
class Renderer;

class Visibility {
 public:
  // Renderers take part while they are added; adding one twice changes nothing.
  void Add(Renderer* r);
  void Remove(Renderer* r);
  void Update(const std::vector<Camera*>& cameras);

 private:
  static constexpr uint32_t kNone = ~uint32_t{0};
  struct Entry {
    Renderer* renderer = nullptr;
    uint64_t order = 0;            // when it was added: the order of the hooks
    uint32_t object = kNone;       // its object's slot in objectNotes_
    uint32_t mesh = kNone;         // its mesh's slot in meshNotes_
    bool polled = false;           // a source is watched elsewhere: its box is computed every frame
    bool dirty = false;            // in dirty_
    bool resolve = false;          // ask for its mesh again
    bool fresh = true;             // no box yet
  };
  // The entries that derive from one watched source.
  struct Watched {
    const void* source = nullptr;
    std::vector<uint32_t> entries;
  };
  bool Holds(const Renderer* r) const;
  void MoveEntry(uint32_t from, uint32_t to);
  void WatchObject(uint32_t id);
  void ResolveMesh(uint32_t id);
  void Detach(ChangeNotes& notes, std::vector<Watched>& watched, uint32_t& slot, uint32_t id);
  // Stops watching a slot whose source went or has no renderer left.
  void Release(ChangeNotes& notes, std::vector<Watched>& watched, uint32_t slot);
  void Attach(ChangeNotes& notes, std::vector<Watched>& watched, uint32_t& slot, uint32_t id, WatchLink& link,
              const void* source);
  void MarkDirty(uint32_t id, bool resolve);
  void TakeNotes();
  void RefreshBoxes();
  void Test(bool sameViews);
  void Apply(uint32_t id, bool seen);
  void StoreBox(uint32_t id, const Bounds& box);
  Bounds BoxOf(uint32_t id) const;

  std::vector<Entry> entries_;  // no holes: a removed entry's place goes to the last one
  uint64_t nextOrder_ = 0;
  // The world boxes by axis, and the answers of the last test, indexed like entries_.
  std::vector<float> cx_, cy_, cz_, ex_, ey_, ez_;
  std::vector<uint8_t> seen_, tested_;

  ChangeNotes objectNotes_, meshNotes_;
  std::vector<Watched> objects_, meshes_;  // by slot
  std::vector<uint32_t> polled_;

  // Kept between frames so that a warm pass allocates nothing.
  std::vector<uint32_t> taken_, dirty_, moved_;
  std::vector<Frustum> views_, lastViews_;
  struct Left {
    uint64_t order;
    Ref<SceneObject> object;
  };
  std::vector<Left> left_;
};

}  // namespace engine

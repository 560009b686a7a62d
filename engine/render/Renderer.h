#pragma once
// Base of everything drawn in the world: a list of materials, world bounds, and whether
// any camera saw it in the last frame. The materials are shared with other renderers
// until materials() is read: then this renderer gets its own copies, made once.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Matrix4.h"
#include "engine/render/Mesh.h"

namespace engine {

class Renderer : public Component {
 public:
  // The materials as assigned; entries may be none.
  std::vector<Material*> sharedMaterials() const;
  Material* sharedMaterial() const;  // the first, or none
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copies (made on the first call), so that changing them affects
  // this object only.
  std::vector<Material*> materials();
  Material* material();  // the first own copy, or none
  size_t materialCount() const { return slots_.size(); }

  // Box of the drawn geometry in the object's local space. It may change only when the box
  // of boundsMesh() does or a change is noted on the object's change watch (the visibility
  // pass keeps world boxes until then).
  virtual Bounds localBounds() const = 0;
  // The mesh whose box localBounds() reads, if any.
  virtual Mesh* boundsMesh() const { return nullptr; }
  // Axis-aligned box around the geometry in world space.
  Bounds bounds() const;
  Matrix4 localToWorldMatrix() const;
  // True when a camera's view held the renderer at the last visibility pass.
  bool isVisible() const { return visible_; }

  void VisitFields(FieldVisitor& v) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class Visibility;
  struct Slot {
    std::shared_ptr<Material> held;
    Ref<Material> asset;
    Material* get() const { return held ? held.get() : asset.Get(); }
  };
  std::vector<Slot> slots_;
  bool ownCopies_ = false;
  bool visible_ = false;
  uint32_t visibilityEntry_ = ~uint32_t{0};  // its place in the visibility pass, if any
  // The last world box, valid while neither the transform chain nor the local box changed.
  mutable Bounds worldBounds_;
  mutable Bounds worldBoundsLocal_;
  mutable uint64_t worldBoundsVersion_ = ~uint64_t{0};
};

}  // namespace engine

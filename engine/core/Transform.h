#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the
// conversions between local and world space. Parent and children are non-owning links;
// the scene owns every object.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/ChangeNotes.h"
#include "engine/math/Affine.h"
#include "engine/math/Math.h"
#include "engine/math/SameBits.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  // Setting the value a transform already holds (the same bits) is no change: nothing
  // below it is marked stale. Animations and followers set their pose every frame, mostly
  // to where it already is.
  void SetLocalPosition(Vec3 p) {
    if (SameBits(p, localPosition_)) return;
    localPosition_ = p;
    Touch();
  }
  void SetLocalRotation(Quat q) {
    const Quat n = q.Normalized();
    if (SameBits(n, localRotation_)) return;
    localRotation_ = n;
    Touch();
  }
  void SetLocalScale(Vec3 s) {
    if (SameBits(s, localScale_)) return;
    localScale_ = s;
    Touch();
  }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

  Vec3 position() const { return parent_ ? localToWorld().t : localPosition_; }
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
  // Product of the scales along the parent chain (exact without rotated non-uniform scale).
  Vec3 lossyScale() const;
  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  // The map from this object's space to the world's: the parent's map after this one's
  // translation, rotation and scale. Kept until the world version grows, and refreshed
  // parent-first: a stale parent's map is made again before its child's is built on it.
  const Affine& localToWorld() const {
    if (matrixKept_ != worldVersion_) KeepMatrix();
    return matrix_;
  }

  // Points: position, rotation and scale. Vectors: rotation and scale. Directions: rotation.
  Vec3 TransformPoint(Vec3 local) const { return localToWorld().MultiplyPoint(local); }
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformVector(Vec3 local) const { return localToWorld().MultiplyVector(local); }
  Vec3 InverseTransformVector(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(Vec3 localEulerDeg) { SetLocalRotation(localRotation_ * Quat::Euler(localEulerDeg)); }
  void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());

  // Grows whenever this transform or one above it moves, turns, scales or is re-parented,
  // so caches of world values (bounds) can tell they are stale.
  uint64_t worldVersion() const { return worldVersion_; }
  // Where a cache of values derived from this object's world pose (the renderers' world
  // boxes) is told of each change of it: noted whenever the world version grows, and by the
  // object's components when something else the cache derives from them changes.
  WatchLink& changeWatch() { return watch_; }

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
  // The object moves to the parent's scene. Refuses to create a cycle.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  // A direct child with this name, or a descendant at a path "a/b/c".
  Transform* Find(std::string_view path) const;
  // The first descendant (depth first) with this name.
  Transform* FindDeep(std::string_view name) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();

 private:
  friend class SceneObject;
  friend class Engine;
  void DetachFromParent();
  // Bumps the world version of this transform and everything below it.
  void Touch();
  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  uint64_t worldVersion_ = 0;
  WatchLink watch_;
  // The world map, rotation and scale, each kept until the world version grows. They are
  // computed exactly as they would be afresh (a child's on its parent's kept ones), so a
  // kept value has the same bits as a fresh one.
  void KeepMatrix() const;
  struct Turn {
    Quat rotation;
    Vec3 scale;
  };
  Turn KeepTurn() const;
  mutable uint64_t matrixKept_ = ~uint64_t{0};
  mutable uint64_t turnKept_ = ~uint64_t{0};
  mutable Affine matrix_;
  mutable Turn turn_;
};

}  // namespace engine

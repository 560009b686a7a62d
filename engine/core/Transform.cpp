/*
 * Derives world matrix, rotation and scale from local values up the parent chain, and edits that
 * chain. Results are kept with the worldVersion_ they were made at and count as stale once the
 * number moves on. Touch raises it through the whole subtree, since descendants' world values
 * depend on this one.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {
// A zero scale axis yields 0 instead of infinity or NaN, which would spread into positions.
float SafeDiv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
Vec3 SafeDiv(Vec3 a, Vec3 b) { return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)}; }
}  // namespace

void Transform::KeepMatrix() const {
  const Affine local = Affine::TRS(localPosition_, localRotation_, localScale_);
  matrix_ = parent_ ? parent_->localToWorld() * local : local;
  matrixKept_ = worldVersion_;
}

Quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  if (turnKept_ == worldVersion_) return turn_.rotation;
  return KeepTurn().rotation;
}

Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  if (turnKept_ == worldVersion_) return turn_.scale;
  return KeepTurn().scale;
}

// A value just computed is returned as it is rather than read back from where it was kept,
// which stalls the read.
Transform::Turn Transform::KeepTurn() const {
  // Needs a parent. Asking it for rotation and scale refreshes stale values up the chain.
  const Turn t{parent_->rotation() * localRotation_, Vec3::Scale(parent_->lossyScale(), localScale_)};
  turn_ = t;
  turnKept_ = worldVersion_;
  return t;
}

void Transform::SetPosition(Vec3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

void Transform::SetRotation(Quat world) { SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  // Undoes position, rotation, then scale, the reverse of how they were applied. With no parent or
  // rotation, position 2 and scale 4, world 10 gives (10 - 2) / 4 = 2.
  return SafeDiv(localRotation_.Inverse() * (inParent - localPosition_), localScale_);
}

Vec3 Transform::InverseTransformVector(Vec3 v) const {
  Vec3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
  return SafeDiv(localRotation_.Inverse() * inParent, localScale_);
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  Vec3 dir = target - position();
  if (dir.SqrMagnitude() == 0.0f) return;
  SetRotation(Quat::LookRotation(dir, up));
}

// A transform counts as its own child, so SetParent also refuses to make it its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::Touch() {
  ++worldVersion_;
  watch_.Note();
  for (Transform* c : children_) c->Touch();
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  Touch();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  owner_->BeforeReparent(parent ? &parent->gameObject() : nullptr);
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // World scale 6 under a parent scaled 2 becomes local 3. This writes the field directly, so
    // the Touch below is what makes kept values stale.
    localScale_ = parent_ ? SafeDiv(worldScale, parent_->lossyScale()) : worldScale;
  }
  Touch();
  owner_->AfterReparent();
}

// An empty path gives this transform. Each part takes the first child of that name and never
// backtracks, so A/B fails when only a second A holds B.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->gameObject().GetName() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// Searches depth first: a match deep under the first child wins over the second child itself.
Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->gameObject().GetName() == name) return c;
    if (Transform* t = c->FindDeep(name)) return t;
  }
  return nullptr;
}

}  // namespace engine

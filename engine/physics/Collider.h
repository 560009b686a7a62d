#pragma once
// Base of the colliders. A collider takes part in the physics world while it is enabled on
// an active object: it registers in its enabled hook and leaves in its disabled hook.
//
// Attachment: a collider belongs to the nearest registered Rigidbody on its own object or
// its parents (attachedRigidbody). The first non-trigger collider on the body's own object
// is the body's shape; the body's other colliders are carried along with it. A collider
// with no rigid body is static; it still follows its transform when something moves it.
//
// Leaving the world ends the collider's overlaps and contacts at once (see PhysicsWorld.h
// for the exit and end callbacks that produces).
#include "engine/core/Component.h"
#include "engine/physics/ColliderGeometry.h"

namespace engine {

class BulletScene;
class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

class Collider : public Component {
  RR_TYPE(Collider, "")

 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // The body this collider moves with; none for a static collider.
  Rigidbody* attachedRigidbody() const;
  // True while the collider is part of a physics world.
  bool isRegistered() const { return proxy_ != nullptr; }

  // The shape the world builds for this collider.
  virtual ColliderGeometry Geometry() const = 0;

  void VisitFields(FieldVisitor& v) override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnValidated() override { ShapeChanged(); }

 protected:
  // Subclasses call this when a field of their shape changed, so the world rebuilds it.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class BulletScene;
  bool isTrigger_ = false;
  PhysicsWorld* world_ = nullptr;
  ColliderProxy* proxy_ = nullptr;
};

}  // namespace engine

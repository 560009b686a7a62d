#include "engine/physics/Collider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Proxies.h"

namespace engine {

Collider::~Collider() {
  // Normally gone already (disabled hook); one freed without its hooks leaves silently,
  // since nobody may be handed a collider that is being destroyed.
  if (world_) world_->Remove(*this, false);
}

void Collider::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("isTrigger", isTrigger_);
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  if (proxy_) return proxy_->body ? proxy_->body->rigidbody : nullptr;
  return GetComponentInParent<Rigidbody>();
}

void Collider::OnEnabled() {
  if (PhysicsWorld* w = PhysicsWorld::Of(engine())) w->Add(*this);
}

void Collider::OnDisabled() {
  if (world_) world_->Remove(*this);
}

void Collider::OnDestroyed() {
  if (world_) world_->Remove(*this);
}

void Collider::ShapeChanged() {
  if (world_) world_->Rebuild(*this);
}

}  // namespace engine

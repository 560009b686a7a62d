/*
 * Keeps a body's settings, velocities and requested moves on the component and passes changes on
 * while world_ is set. Enabling registers the body if the engine has a physics world; disabling,
 * destruction and the destructor take it out again. The setters of settings store the value first,
 * because SettingsChanged has the world rebuild the body from the stored fields. Velocities are
 * read from the Bullet body while it holds the current ones, otherwise from the copies kept here.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/Proxies.h"

namespace engine {

Rigidbody::~Rigidbody() {
  // A world torn down first has already cleared world_, so a body that outlives it calls nothing.
  if (world_) world_->Remove(*this);
}

void Rigidbody::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("mass", mass_);
  v.Field("drag", drag_);
  v.Field("angularDrag", angularDrag_);
  v.Field("useGravity", useGravity_);
  v.Field("isKinematic", isKinematic_);
  v.Field("constraints", constraints_);
}

void Rigidbody::OnEnabled() {
  if (PhysicsWorld* w = PhysicsWorld::Of(engine())) w->Add(*this);
}

void Rigidbody::OnDisabled() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::OnDestroyed() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::SettingsChanged() {
  if (world_) world_->Rebuild(*this);
}

void Rigidbody::MovePosition(Vec3 position) {
  if (!world_) return transform().SetPosition(position);
  pendingPosition_ = position;
  // Without a proxy the stored request is enough: AddBody sets the flag from it.
  if (proxy_) proxy_->pending = true;
}

void Rigidbody::MoveRotation(Quat rotation) {
  if (!world_) return transform().SetRotation(rotation);
  pendingRotation_ = rotation;
  if (proxy_) proxy_->pending = true;
}

// A kinematic body out of Bullet's world keeps the velocity of its last move on its Bullet
// body all the same.
Vec3 Rigidbody::velocity() const {
  if (proxy_ && (proxy_->body->isInWorld() || proxy_->kinematic)) return FromBullet(proxy_->body->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
  if (isKinematic_) return;
  velocity_ = v;
  if (proxy_ && proxy_->body->isInWorld() && !proxy_->kinematic) proxy_->body->setLinearVelocity(ToBullet(v));
}

Vec3 Rigidbody::angularVelocity() const {
  if (proxy_ && (proxy_->body->isInWorld() || proxy_->kinematic)) return FromBullet(proxy_->body->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  if (isKinematic_) return;
  angularVelocity_ = w;
  if (proxy_ && proxy_->body->isInWorld() && !proxy_->kinematic) proxy_->body->setAngularVelocity(ToBullet(w));
}

void Rigidbody::SetMass(float m) {
  mass_ = m >= 1e-7f ? m : 1e-7f;  // also turns NaN into the minimum
  SettingsChanged();
}

void Rigidbody::SetDrag(float d) {
  drag_ = std::clamp(d, 0.0f, 1.0f);
  SettingsChanged();
}

void Rigidbody::SetAngularDrag(float d) {
  angularDrag_ = std::clamp(d, 0.0f, 1.0f);
  SettingsChanged();
}

void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  SettingsChanged();
}

void Rigidbody::SetKinematic(bool on) {
  if (isKinematic_ == on) return;
  isKinematic_ = on;
  // The proxy still has the old mode when the rebuild takes the body out, so a dynamic body
  // turning kinematic gets its velocity saved first.
  SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  SettingsChanged();
}

}  // namespace engine

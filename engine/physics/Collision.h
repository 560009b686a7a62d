#pragma once
// What a contact callback receives: the other side of the contact and where it touches.
// Seen from the receiver: points lie on the other collider's surface and normals point
// out of the other collider, towards the receiver.
#include <array>
#include <span>

#include "engine/math/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
  Vec3 point{};
  Vec3 normal{};
  float separation = 0;  // negative while the shapes interpenetrate
};

struct Collision {
  static constexpr int kMaxContacts = 4;

  Ref<Collider> collider;      // the other collider
  Ref<Rigidbody> rigidbody;    // its rigid body, none for a static collider
  Ref<SceneObject> gameObject; // its rigid body's object, or its own when it has none
  Vec3 relativeVelocity{};     // the receiver's velocity minus the other's
  std::array<ContactPoint, kMaxContacts> points{};
  int contactCount = 0;

  std::span<const ContactPoint> contacts() const { return {points.data(), static_cast<size_t>(contactCount)}; }
  // The first contact, or a zero point when the contact has just ended.
  const ContactPoint& GetContact(int i) const { return points[static_cast<size_t>(i)]; }
};

}  // namespace engine

#pragma once
// A body moved by the physics world. Dynamic bodies fall under gravity and are pushed by
// contacts; kinematic bodies go exactly where MovePosition/MoveRotation or their transform
// put them and push dynamic bodies aside. The body's shape is the first non-trigger
// collider on its own object (see Collider.h).
//
// Without a physics world installed the body keeps its settings and velocity, and
// MovePosition/MoveRotation set the transform directly.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/math/Math.h"

namespace engine {

class BulletScene;
class PhysicsWorld;
struct BodyProxy;

// Axes the simulation may not move or turn the body along (world axes).
enum class RigidbodyConstraints : int32_t {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
template <>
struct EnumNames<RigidbodyConstraints> {
  static constexpr EnumName kNames[] = {
      {"None", 0},           {"FreezePositionX", 2},  {"FreezePositionY", 4},  {"FreezePositionZ", 8},
      {"FreezeRotationX", 16}, {"FreezeRotationY", 32}, {"FreezeRotationZ", 64}, {"FreezePosition", 14},
      {"FreezeRotation", 112}, {"FreezeAll", 126}};
  static constexpr bool kFlags = true;
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

class Rigidbody final : public Component {
  RR_TYPE(Rigidbody, "")

 public:
  ~Rigidbody() override;

  // Moves the body to `position` (world) in the next physics step: a kinematic body travels
  // there with the matching velocity, a dynamic body is placed there keeping its velocity.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

  // Linear velocity in world units per second. Setting it on a kinematic body does nothing;
  // reading it gives the velocity of its last move.
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(Vec3 w);

  float mass() const { return mass_; }
  void SetMass(float m);  // clamped to at least 1e-7
  // Fractions (0..1) of linear and angular speed lost per second.
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool on);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c);

  bool isRegistered() const { return proxy_ != nullptr; }

  void VisitFields(FieldVisitor& v) override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnValidated() override { SettingsChanged(); }

 private:
  friend class PhysicsWorld;
  friend class BulletScene;
  void SettingsChanged();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

  // Requested moves, applied at the start of the next physics step.
  std::optional<Vec3> pendingPosition_;
  std::optional<Quat> pendingRotation_;
  // Kept while the body is outside a world.
  Vec3 velocity_{};
  Vec3 angularVelocity_{};

  PhysicsWorld* world_ = nullptr;
  BodyProxy* proxy_ = nullptr;
};

}  // namespace engine

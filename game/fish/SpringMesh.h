#pragma once
// The vertex state of a deformable mesh: rest positions, current positions and velocities,
// stored as separate x, y and z arrays padded to a multiple of eight entries so that the
// per-vertex loops run eight vertices at a time (VertexKernels). Padding entries rest at the
// origin and are never written out. The rest positions never change, so meshes made from
// the same shape share them.
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "game/fish/VertexKernels.h"

class SpringMesh {
 public:
  static constexpr size_t kBlock = 8;

  // Rest positions, padded as the other arrays are.
  struct Rest {
    size_t count = 0, padded = 0;
    std::vector<float> x, y, z;
  };
  static std::shared_ptr<const Rest> MakeRest(std::span<const engine::Vec3> positions);

  // Allocates the arrays for `rest` and puts every vertex at rest with zero velocity.
  void Reset(std::span<const engine::Vec3> rest) { Reset(MakeRest(rest)); }
  void Reset(std::shared_ptr<const Rest> rest);

  // One damped-spring step of every vertex (semi-implicit Euler: velocity, then position).
  void Step(float springForce, float damping, float uniformScale, float dt);
  // The same step, writing the new positions into `out` (size() entries) and giving their
  // box, in the same pass.
  void Step(float springForce, float damping, float uniformScale, float dt, std::span<engine::Vec3> out,
            engine::Vec3& lo, engine::Vec3& hi);
  // The same step for vertex `i` alone.
  void StepVertex(size_t i, float springForce, float damping, float uniformScale, float dt);
  // Pushes every vertex away from `localPoint` with a gain of force / (1 + distance²).
  // Presses change velocities only, so they are applied on the way through the next Step
  // (one pass instead of two); every read of a velocity sees them already.
  void AddForce(engine::Vec3 localPoint, float force, float uniformScale, float dt);
  void AddForceToVertex(size_t i, engine::Vec3 localPoint, float force, float uniformScale, float dt);

  // Applies every waiting press but the last and hands that one over to a caller that walks
  // the vertices anyway, with the arrays it acts on; the caller must apply it to every
  // vertex before anything else reads or moves them. None (a null press) when none waits.
  WaitingPress TakeLastPress();

  size_t size() const { return count_; }
  // Allocated length of each array: a multiple of kBlock with at least kBlock - 1 spare
  // entries past the last vertex, so block loops that start at any vertex stay inside (and
  // at least the vertices rounded up to sixteen, which the normals read whole).
  size_t paddedSize() const { return padded_; }

  engine::Vec3 RestPosition(size_t i) const { return {rest_->x[i], rest_->y[i], rest_->z[i]}; }
  const std::shared_ptr<const Rest>& rest() const { return rest_; }
  engine::Vec3 Displaced(size_t i) const { return {posX_[i], posY_[i], posZ_[i]}; }
  engine::Vec3 Velocity(size_t i) const;
  void SetDisplaced(size_t i, engine::Vec3 p);
  void SetVelocity(size_t i, engine::Vec3 v);

  const float* displacedX() const { return posX_.data(); }
  const float* displacedY() const { return posY_.data(); }
  const float* displacedZ() const { return posZ_.data(); }

  // Writes the current positions into `out`, which must hold size() entries, and gives
  // their box in the same pass (both corners zero without vertices).
  void CopyDisplacedTo(std::span<engine::Vec3> out, engine::Vec3& lo, engine::Vec3& hi) const;

  // The loops to run: the best the processor runs unless told otherwise.
  void UseKernels(const VertexKernels& kernels) { kernels_ = &kernels; }
  const VertexKernels& kernels() const { return *kernels_; }

 private:
  size_t count_ = 0;
  size_t padded_ = 0;
  std::shared_ptr<const Rest> rest_;
  std::vector<float> posX_, posY_, posZ_;
  std::vector<float> velX_, velY_, velZ_;
  // Applies the presses waiting for the next step, in the order they came.
  void ApplyPending();

  const VertexKernels* kernels_ = &VertexKernels::Active();
  static constexpr size_t kMaxPending = 4;
  PendingPress pending_[kMaxPending];
  PendingPress handedOver_{};
  size_t pendingCount_ = 0;
};

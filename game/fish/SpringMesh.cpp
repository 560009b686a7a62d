#include "game/fish/SpringMesh.h"

#include <algorithm>

using engine::Vec3;

void SpringMesh::Reset(std::span<const Vec3> rest) {
  pendingCount_ = 0;
  count_ = rest.size();
  padded_ = (count_ + 2 * kBlock - 1) / kBlock * kBlock;
  for (auto* a : {&restX_, &restY_, &restZ_, &posX_, &posY_, &posZ_, &velX_, &velY_, &velZ_}) a->assign(padded_, 0.0f);
  for (size_t i = 0; i < count_; ++i) {
    restX_[i] = posX_[i] = rest[i].x;
    restY_[i] = posY_[i] = rest[i].y;
    restZ_[i] = posZ_[i] = rest[i].z;
  }
}

void SpringMesh::Step(float springForce, float damping, float uniformScale, float dt) {
  const size_t blocks = padded_ / kBlock;
  const float keep = 1.0f - damping * dt;  // not clamped: a large damping reverses the velocity
  const float move = dt / uniformScale;
  if (pendingCount_ > 0) {
    // All but the last press on their own, the last one in the same pass as the step.
    const PendingPress last = pending_[--pendingCount_];
    ApplyPending();
    const float* rest[3] = {restX_.data(), restY_.data(), restZ_.data()};
    float* pos[3] = {posX_.data(), posY_.data(), posZ_.data()};
    float* vel[3] = {velX_.data(), velY_.data(), velZ_.data()};
    kernels_->pressThenStep(blocks, rest, pos, vel, last, uniformScale, springForce, dt, keep, move);
    return;
  }
  const auto step = kernels_->stepAxis;
  step(blocks, restX_.data(), posX_.data(), velX_.data(), uniformScale, springForce, dt, keep, move);
  step(blocks, restY_.data(), posY_.data(), velY_.data(), uniformScale, springForce, dt, keep, move);
  step(blocks, restZ_.data(), posZ_.data(), velZ_.data(), uniformScale, springForce, dt, keep, move);
}

void SpringMesh::StepVertex(size_t i, float springForce, float damping, float uniformScale, float dt) {
  ApplyPending();
  Vec3 v = Velocity(i);
  Vec3 d = (Displaced(i) - Rest(i)) * uniformScale;
  v = v - d * springForce * dt;
  v = v * (1.0f - damping * dt);
  SetVelocity(i, v);
  SetDisplaced(i, Displaced(i) + v * (dt / uniformScale));
}

void SpringMesh::AddForce(Vec3 localPoint, float force, float uniformScale, float dt) {
  if (pendingCount_ == kMaxPending) ApplyPending();
  pending_[pendingCount_++] = {localPoint, dt * force, uniformScale};
}

void SpringMesh::ApplyPending() {
  for (size_t k = 0; k < pendingCount_; ++k)
    kernels_->press(padded_ / kBlock, posX_.data(), posY_.data(), posZ_.data(), velX_.data(), velY_.data(),
                    velZ_.data(), pending_[k]);
  pendingCount_ = 0;
}

Vec3 SpringMesh::Velocity(size_t i) const {
  Vec3 v{velX_[i], velY_[i], velZ_[i]};
  for (size_t k = 0; k < pendingCount_; ++k) {
    const PendingPress& p = pending_[k];
    const float dx = (posX_[i] - p.point.x) * p.uniformScale;
    const float dy = (posY_[i] - p.point.y) * p.uniformScale;
    const float dz = (posZ_[i] - p.point.z) * p.uniformScale;
    const float gain = PressGain(dx, dy, dz, p.gain);
    v = {v.x + dx * gain, v.y + dy * gain, v.z + dz * gain};
  }
  return v;
}

void SpringMesh::AddForceToVertex(size_t i, Vec3 localPoint, float force, float uniformScale, float dt) {
  ApplyPending();
  Vec3 d = (Displaced(i) - localPoint) * uniformScale;
  float a = force / (1.0f + d.SqrMagnitude());
  SetVelocity(i, Velocity(i) + d.Normalized() * (dt * a));
}

void SpringMesh::SetDisplaced(size_t i, Vec3 p) {
  ApplyPending();  // they push from the positions they were made at
  posX_[i] = p.x;
  posY_[i] = p.y;
  posZ_[i] = p.z;
}

void SpringMesh::SetVelocity(size_t i, Vec3 v) {
  ApplyPending();
  velX_[i] = v.x;
  velY_[i] = v.y;
  velZ_[i] = v.z;
}

void SpringMesh::CopyDisplacedTo(std::span<Vec3> out, Vec3& lo, Vec3& hi) const {
  const size_t n = std::min(out.size(), count_);
  lo = hi = Vec3{};
  if (n > 0) kernels_->writeWithBounds(posX_.data(), posY_.data(), posZ_.data(), out.data(), n, lo, hi);
}

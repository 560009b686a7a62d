/*
 * Keeps mesh vertices on damped springs and queues pushes, so that the last one can go to the
 * kernel together with the next step. Reset must come first, since it supplies the rest shape and
 * sizes the arrays. The single-vertex writers flush the queue before they change anything, while
 * Velocity adds the waiting pushes on the fly. Whole-mesh loops go through the kernel table.
 */
#include "game/fish/SpringMesh.h"

#include <algorithm>

using engine::Vec3;

std::shared_ptr<const SpringMesh::Rest> SpringMesh::MakeRest(std::span<const Vec3> positions) {
  auto rest = std::make_shared<Rest>();
  rest->count = positions.size();
  // Adding 15 before rounding down leaves 8 to 15 spare entries: 8 vertices give 23 / 8 * 8 = 16,
  // and 9 give 24.
  rest->padded = (rest->count + 2 * kBlock - 1) / kBlock * kBlock;
  for (auto* a : {&rest->x, &rest->y, &rest->z}) a->assign(rest->padded, 0.0f);
  for (size_t i = 0; i < rest->count; ++i) {
    rest->x[i] = positions[i].x;
    rest->y[i] = positions[i].y;
    rest->z[i] = positions[i].z;
  }
  return rest;
}

// `rest` must not be null. Presses still waiting are dropped, and positions are copied, so moving
// vertices leaves the shared rest shape untouched.
void SpringMesh::Reset(std::shared_ptr<const Rest> rest) {
  rest_ = std::move(rest);
  pendingCount_ = 0;
  count_ = rest_->count;
  padded_ = rest_->padded;
  posX_ = rest_->x, posY_ = rest_->y, posZ_ = rest_->z;
  for (auto* a : {&velX_, &velY_, &velZ_}) a->assign(padded_, 0.0f);
}

void SpringMesh::Step(float springForce, float damping, float uniformScale, float dt) {
  Vec3 lo, hi;
  Step(springForce, damping, uniformScale, dt, {}, lo, hi);
}

void SpringMesh::Step(float springForce, float damping, float uniformScale, float dt, std::span<Vec3> out, Vec3& lo,
                      Vec3& hi) {
  const SpringStep s{uniformScale, springForce, dt,
                     1.0f - damping * dt,  // not clamped: a large damping reverses the velocity
                     dt / uniformScale};
  // All but the last press on their own, the last one in the same pass as the step.
  const PendingPress* last = nullptr;
  PendingPress kept;
  if (pendingCount_ > 0) {
    // Lowering the count first keeps ApplyPending from applying this press as well, which would
    // push twice.
    kept = pending_[--pendingCount_];
    last = &kept;
    ApplyPending();
  }
  const AxisArrays axes[3] = {{rest_->x.data(), posX_.data(), velX_.data()},
                              {rest_->y.data(), posY_.data(), velY_.data()},
                              {rest_->z.data(), posZ_.data(), velZ_.data()}};
  const size_t n = std::min(out.size(), count_);
  lo = hi = Vec3{};
  kernels_->step(padded_ / kBlock, axes, last, s, n > 0 ? out.data() : nullptr, n, lo, hi);
}

void SpringMesh::StepVertex(size_t i, float springForce, float damping, float uniformScale, float dt) {
  ApplyPending();
  Vec3 v = Velocity(i);
  // With an offset of 2, scale 1, springForce 10, damping 1, dt 0.1 and no velocity, v becomes -2,
  // then -1.8, and the offset ends at 1.82.
  Vec3 d = (Displaced(i) - RestPosition(i)) * uniformScale;
  v = v - d * springForce * dt;
  v = v * (1.0f - damping * dt);
  SetVelocity(i, v);
  SetDisplaced(i, Displaced(i) + v * (dt / uniformScale));
}

void SpringMesh::AddForce(Vec3 localPoint, float force, float uniformScale, float dt) {
  if (pendingCount_ == kMaxPending) ApplyPending();
  // The gain fixes this call's dt, so a later step of another length doesn't change the push.
  pending_[pendingCount_++] = {localPoint, dt * force, uniformScale};
}

WaitingPress SpringMesh::TakeLastPress() {
  if (pendingCount_ == 0) return {};
  // The returned struct points at this member, so the next press handed over overwrites it.
  handedOver_ = pending_[--pendingCount_];
  ApplyPending();
  return {&handedOver_, posX_.data(), posY_.data(), posZ_.data(), velX_.data(), velY_.data(), velZ_.data()};
}

void SpringMesh::ApplyPending() {
  for (size_t k = 0; k < pendingCount_; ++k)
    kernels_->press(padded_ / kBlock, posX_.data(), posY_.data(), posZ_.data(), velX_.data(), velY_.data(),
                    velZ_.data(), pending_[k]);
  pendingCount_ = 0;
}

Vec3 SpringMesh::Velocity(size_t i) const {
  Vec3 v{velX_[i], velY_[i], velZ_[i]};
  // Positions haven't moved since these presses were queued, so the sum matches what ApplyPending
  // would store, without changing any state.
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
  // A press left waiting would otherwise be added on top of the value set here.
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

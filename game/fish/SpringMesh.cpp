#include "game/fish/SpringMesh.h"

#include <algorithm>

#include "game/fish/VertexMath.h"

using engine::Vec3;

void SpringMesh::Reset(std::span<const Vec3> rest) {
  count_ = rest.size();
  padded_ = (count_ + 2 * kBlock - 1) / kBlock * kBlock;
  for (auto* a : {&restX_, &restY_, &restZ_, &posX_, &posY_, &posZ_, &velX_, &velY_, &velZ_, &squared_, &length_}) a->assign(padded_, 0.0f);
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
  vertex_math::StepAxis(blocks, restX_.data(), posX_.data(), velX_.data(), uniformScale, springForce, dt, keep, move);
  vertex_math::StepAxis(blocks, restY_.data(), posY_.data(), velY_.data(), uniformScale, springForce, dt, keep, move);
  vertex_math::StepAxis(blocks, restZ_.data(), posZ_.data(), velZ_.data(), uniformScale, springForce, dt, keep, move);
}

void SpringMesh::StepVertex(size_t i, float springForce, float damping, float uniformScale, float dt) {
  Vec3 v = Velocity(i);
  Vec3 d = (Displaced(i) - Rest(i)) * uniformScale;
  v = v - d * springForce * dt;
  v = v * (1.0f - damping * dt);
  SetVelocity(i, v);
  SetDisplaced(i, Displaced(i) + v * (dt / uniformScale));
}

void SpringMesh::AddForce(Vec3 localPoint, float force, float uniformScale, float dt) {
  const size_t blocks = padded_ / kBlock;
  vertex_math::SquaredDistances(blocks, posX_.data(), posY_.data(), posZ_.data(), squared_.data(), localPoint, uniformScale);
  std::copy(squared_.begin(), squared_.end(), length_.begin());
  vertex_math::SqrtInPlace(length_.data(), padded_);
  vertex_math::ApplyForce(blocks, posX_.data(), posY_.data(), posZ_.data(), squared_.data(), length_.data(), velX_.data(),
             velY_.data(), velZ_.data(), localPoint, force, uniformScale, dt);
}

void SpringMesh::AddForceToVertex(size_t i, Vec3 localPoint, float force, float uniformScale, float dt) {
  Vec3 d = (Displaced(i) - localPoint) * uniformScale;
  float a = force / (1.0f + d.SqrMagnitude());
  SetVelocity(i, Velocity(i) + d.Normalized() * (dt * a));
}

void SpringMesh::SetDisplaced(size_t i, Vec3 p) {
  posX_[i] = p.x;
  posY_[i] = p.y;
  posZ_[i] = p.z;
}

void SpringMesh::SetVelocity(size_t i, Vec3 v) {
  velX_[i] = v.x;
  velY_[i] = v.y;
  velZ_[i] = v.z;
}

void SpringMesh::CopyDisplacedTo(std::span<Vec3> out) const {
  vertex_math::WriteInterleaved(posX_.data(), posY_.data(), posZ_.data(), out.data(), std::min(out.size(), count_));
}

#include "engine/render/Renderer.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderSystem.h"

namespace engine {

std::vector<Material*> Renderer::sharedMaterials() const {
  std::vector<Material*> out;
  out.reserve(slots_.size());
  for (const Slot& s : slots_) out.push_back(s.get());
  return out;
}

Material* Renderer::sharedMaterial() const { return slots_.empty() ? nullptr : slots_[0].get(); }

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  slots_.clear();
  for (auto& m : materials) slots_.push_back({std::move(m), {}});
  ownCopies_ = false;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  std::vector<std::shared_ptr<Material>> list{std::move(material)};
  SetSharedMaterials(std::move(list));
}

std::vector<Material*> Renderer::materials() {
  if (!ownCopies_) {
    for (Slot& s : slots_) {
      Material* source = s.get();
      s.held = source ? source->Clone() : nullptr;
      s.asset.Reset();
    }
    ownCopies_ = true;
  }
  return sharedMaterials();
}

Material* Renderer::material() {
  auto list = materials();
  return list.empty() ? nullptr : list[0];
}

Matrix4 Renderer::localToWorldMatrix() const {
  const Transform& t = transform();
  return Matrix4::TRS(t.position(), t.rotation(), t.lossyScale());
}

namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// localToWorldMatrix() without its two 4x4 products: the rotation's matrix with its columns
// scaled, and the position. Every entry is the one the products give, which add only exact
// zeros to it (a zero may differ in sign only, which no box test can tell); a position that
// is not finite goes the long way, since there the products' zeros are not zeros.
Matrix4 BoxMatrix(const Transform& t) {
  const Vec3 p = t.position();
  const Quat q = t.rotation();
  const Vec3 s = t.lossyScale();
  if (!Finite(p)) return Matrix4::TRS(p, q, s);
  const glm::mat3 r = glm::mat3_cast(glm::quat(q.w, q.x, q.y, q.z));
  Matrix4 m;
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) m.at(row, c) = r[c][row] * s[c];
  m.at(0, 3) = p.x;
  m.at(1, 3) = p.y;
  m.at(2, 3) = p.z;
  return m;
}

}  // namespace

Bounds Renderer::bounds() const {
  const Bounds local = localBounds();
  const uint64_t version = transform().worldVersion();
  if (version == worldBoundsVersion_ && local.center == worldBoundsLocal_.center &&
      local.extents == worldBoundsLocal_.extents)
    return worldBounds_;
  // The world box of a transformed box: centre moves, extents spread over |M|.
  const Matrix4 m = BoxMatrix(transform());
  Bounds world;
  world.center = m.MultiplyPoint3x4(local.center);
  for (int r = 0; r < 3; ++r) {
    float e = 0;
    for (int c = 0; c < 3; ++c) e += std::fabs(m.at(r, c)) * local.extents[c];
    world.extents[r] = e;
  }
  worldBounds_ = world;
  worldBoundsLocal_ = local;
  worldBoundsVersion_ = version;
  return world;
}

void Renderer::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  std::vector<Ref<Material>> list;
  if (!v.IsReading())
    for (const Slot& s : slots_) list.emplace_back(s.get());
  v.Field("materials", list);
  if (v.IsReading()) {
    slots_.clear();
    for (auto& r : list) slots_.push_back({nullptr, r});
    ownCopies_ = false;
  }
}

void Renderer::OnEnabled() {
  if (auto* s = RenderSystem::Of(engine())) s->Add(this);
}

void Renderer::OnDisabled() {
  visible_ = false;
  if (auto* s = RenderSystem::Of(engine())) s->Remove(this);
}

}  // namespace engine

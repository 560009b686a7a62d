/*
 * Holds a renderer's material slots and derives its world box from the local one. A slot yields
 * its held material if there is one, otherwise its asset reference; assigning or loading materials
 * replaces the slots and makes them shared again. Enabling and disabling keep the render system's
 * lists in step.
 */
#include "engine/render/Renderer.h"

#include <cmath>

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
      // The source must be fetched before held is overwritten. Empty slots stay in place as null,
      // so indices still match those of sharedMaterials().
      Material* source = s.get();
      s.held = source ? source->Clone() : nullptr;
      s.asset.Reset();
    }
    // Later calls return the same copies, so changes made to them last until materials are
    // assigned or loaded again.
    ownCopies_ = true;
  }
  return sharedMaterials();
}

Material* Renderer::material() {
  auto list = materials();
  return list.empty() ? nullptr : list[0];
}

Matrix4 Renderer::localToWorldMatrix() const { return Matrix4::FromAffine(transform().localToWorld()); }

Bounds Renderer::bounds() const {
  const Bounds local = localBounds();
  const uint64_t version = transform().worldVersion();
  // The local box is compared as well as the transform version, because a mesh can change its box
  // while the object stands still.
  if (version == worldBoundsVersion_ && local.center == worldBoundsLocal_.center &&
      local.extents == worldBoundsLocal_.extents)
    return worldBounds_;
  // The world box of a transformed box: centre moves, extents spread over |M|.
  const Affine& m = transform().localToWorld();
  Bounds world;
  world.center = m.MultiplyPoint(local.center);
  const Vec3 e = local.extents;
  // Absolute values keep extents positive under rotation and mirroring. A quarter turn about z has
  // columns (0,1,0), (-1,0,0), (0,0,1), so extents (1,2,3) become (2,1,3).
  world.extents = Vec3{std::fabs(m.c0.x), std::fabs(m.c0.y), std::fabs(m.c0.z)} * e.x +
                  Vec3{std::fabs(m.c1.x), std::fabs(m.c1.y), std::fabs(m.c1.z)} * e.y +
                  Vec3{std::fabs(m.c2.x), std::fabs(m.c2.y), std::fabs(m.c2.z)} * e.z;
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
    // A loaded material is kept as a reference with nothing held, so get() resolves it at each
    // use.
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

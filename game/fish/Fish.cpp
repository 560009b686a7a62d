/*
 * Handles a fish's roe from press to refill. OnGrinding dents the mesh and reports hardness, then
 * PushRoe decides whether a roe comes out, taking it from a pool and launching it from the mouth.
 * The last push time drives both cooldowns, and isDeformed marks a fish that has something to
 * reload. Leaving the view is what triggers Reload, which restores the count and lets the springs
 * settle.
 */
#include "game/fish/Fish.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/tween/Tweens.h"
#include "game/roe/Roe.h"
#include "game/roe/RoeState.h"

using engine::Vec3;

float Fish::Now() const { return engine().time().time(); }
bool Fish::onFishCooldown() const { return Now() - lastGrindingTime <= (brain ? brain->cooldown : 0.0f); }
// The limit itself still counts as cooling down: with a roeCooldown of 0.5 and a push at 10.0, a
// press at 10.5 yields nothing. Without a brain the cooldown is 0.
bool Fish::onPushCooldown() const { return Now() - lastGrindingTime <= (brain ? brain->roeCooldown : 0.0f); }

// Sets the field directly, so enabling a fish raises no OnCapacityPercent.
void Fish::OnEnabled() { roeCount = brain ? brain->capacity : 0; }

void Fish::SetRoeCount(int32_t value) {
  if (value == roeCount) return;
  roeCount = value;
  const int32_t capacity = brain ? brain->capacity : 0;
  // 5 roe of a capacity of 20 gives 0.25. A capacity of 0 gives 0 instead of dividing by it.
  float fraction = capacity == 0 ? 0.0f : engine::mathf::Clamp01(static_cast<float>(value) / static_cast<float>(capacity));
  OnCapacityPercent.Invoke(fraction);
}

void Fish::OnGrinding(Vec3 point, float force, float& hardness) {
  if (Deformable* d = deformable.Get()) {
    // Steps before adding the force, so this press moves the shape at the next Execute, not at
    // this one.
    d->Execute();
    d->AddDeformingForce(point, force);
  }
  // Without a brain the caller's hardness keeps its value.
  if (brain) hardness = brain->hardness;
  PushRoe();
}

void Fish::PushRoe() {
  if (!brain || roeCount <= 0 || onPushCooldown()) return;
  isDeformed = true;
  lastGrindingTime = Now();
  // The count drops before the roe is made, so a brain without a prefab still uses up one roe and
  // raises OnRoePush.
  SetRoeCount(roeCount - 1);
  const engine::ObjectTemplate* prefab = brain->roe ? brain->roe->prefab.Get() : nullptr;
  if (prefab) {
    engine::ObjectPool& pool = engine().state<RoeState>().PoolFor(*prefab);
    engine::SceneObject* made = pool.Take(engine(), *prefab, GetMouthPosition(), engine::Quat::Identity());
    if (Roe* roe = made ? made->GetComponent<Roe>() : nullptr) {
      roe->pool = &pool;
      roe->Launch(brain->roeCooldown * 0.5f, GetLaunchTarget());
    }
  }
  OnRoePush.Invoke();
}

int32_t Fish::MouthVertex(const engine::Mesh& mesh) {
  const auto count = static_cast<int32_t>(mesh.vertices.size());
  if (count > MOUTH_VERTEX) return MOUTH_VERTEX;
  // The search result is kept, which also limits the warning to one; it is searched again if the
  // mesh shrinks below that index.
  if (mouthVertex_ >= 0 && mouthVertex_ < count) return mouthVertex_;
  if (count == 0) return -1;
  mouthVertex_ = 0;
  for (int32_t i = 1; i < count; ++i)
    if (mesh.vertices[static_cast<size_t>(i)].z > mesh.vertices[static_cast<size_t>(mouthVertex_)].z) mouthVertex_ = i;
  engine().log().Warning("Fish mesh has " + std::to_string(count) + " vertices, none at the mouth (" +
                             std::to_string(MOUTH_VERTEX) + "); using its front-most vertex",
                         &gameObject());
  return mouthVertex_;
}

Vec3 Fish::GetMouthPosition() {
  if (!fishMesh)
    if (auto* filter = GetComponent<engine::MeshFilter>()) fishMesh = filter->mesh();
  engine::Mesh* mesh = fishMesh.Get();
  const int32_t i = mesh ? MouthVertex(*mesh) : -1;
  if (i < 0) return transform().position();
  Vec3 v = mesh->vertices[static_cast<size_t>(i)];
  // The 0.1 is taken off in local space, so the transform's scale applies to it too.
  return transform().TransformPoint({v.x, v.y, v.z - 0.1f});
}

Vec3 Fish::GetLaunchTarget() {
  Vec3 p = transform().position();
  Vec3 r{};
  Vector3Collection* positions = brain ? brain->roePositions.Get() : nullptr;
  if (positions && !positions->collection.empty()) {
    r = positions->GetRandom();
  } else if (!warnedNoTargets_) {
    // Without offsets the roe lands around the fish itself.
    warnedNoTargets_ = true;
    engine().log().Warning("Fish has no roe positions; roe lands at the fish", &gameObject());
  }
  Vec3 j = GetRandomization(-0.5f, 0.5f);
  // The height is fixed at 1 and the random y goes unused. A fish at x 4 with offset 2 and jitter
  // -0.3 aims at x 5.7.
  return {p.x + r.x + j.x, 1, p.z + r.z + j.z};
}

Vec3 Fish::GetRandomization(float rangeMin, float rangeMax) {
  auto& random = engine().random();
  auto one = [&] {
    // For a range of 0.2 to 0.5 the second branch draws from -0.5 to -0.2, leaving a gap around
    // zero.
    return random.Range(0, 2) == 1 ? random.Range(rangeMin, rangeMax) : random.Range(-rangeMax, -rangeMin);
  };
  float x = one();
  float y = one();
  float z = one();
  return {x, y, z};
}

void Fish::Reload() {
  // Cleared at once, so leaving the view again does not reload until another roe is pushed.
  isDeformed = false;
  SetRoeCount(brain ? brain->capacity : 0);
  // A second of spring steps without new forces lets the dent spring back.
  engine::tween::Float(engine(), 0, 1, 1, [this](float) {
    // The callback captures this; SetLink ties the tween to the fish.
    if (Deformable* d = deformable.Get()) d->Execute();
  }).SetLink(*this);
  engine().log().Info("Fish reloaded", &gameObject());
}

void Fish::OnBecameInvisible() {
  if (isDeformed && !onFishCooldown()) Reload();
}

void Fish::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("brain", brain);
  v.Field("deformable", deformable);
  v.Field("OnRoePush", OnRoePush);
  v.Field("OnCapacityPercent", OnCapacityPercent);
}

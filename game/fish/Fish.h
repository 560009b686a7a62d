#pragma once
// A fish that holds roe. Each press of the roller dents it one step, tells the roller its
// hardness and, once per roeCooldown, squeezes one roe out of its mouth toward a spot near
// it. Emptied, it still dents but yields nothing. It refills, and its dent springs back,
// only when it leaves the camera's view more than `cooldown` seconds after its last push.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "engine/render/Mesh.h"
#include "game/fish/Deformable.h"
#include "game/fish/FishBrain.h"

class Fish : public engine::Component {
  RR_TYPE(Fish, "")

 public:
  static constexpr int32_t MOUTH_VERTEX = 2916;

  engine::Ref<FishBrain> brain;
  engine::Ref<Deformable> deformable;
  engine::WiredEvent<> OnRoePush;
  engine::WiredEvent<float> OnCapacityPercent;  // the fill fraction, whenever RoeCount changes
  bool isDeformed = false;                      // pushed roe since the last reload
  float lastGrindingTime = 0;                   // game time of the last push

  int32_t RoeCount() const { return roeCount; }
  void SetRoeCount(int32_t value);

  // One press of the roller at the world point `point`.
  void OnGrinding(engine::Vec3 point, float force, float& hardness);
  // Per axis: a uniform float in [rangeMin, rangeMax] or in [-rangeMax, -rangeMin], by a coin.
  engine::Vec3 GetRandomization(float rangeMin, float rangeMax);

  engine::Vec3 GetMouthPosition();
  engine::Vec3 GetLaunchTarget();

  void OnEnabled() override;
  void OnBecameInvisible() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  float Now() const;
  bool onFishCooldown() const;
  bool onPushCooldown() const;
  void Reload();
  void PushRoe();
  // Vertex 2916, or the front-most vertex (one warning) of a mesh that has no vertex 2916.
  int32_t MouthVertex(const engine::Mesh& mesh);

  int32_t roeCount = 0;
  engine::Ref<engine::Mesh> fishMesh;
  int32_t mouthVertex_ = -1;
  bool warnedNoTargets_ = false;
};

#pragma once
// A second fisherman who earns gold on a timer. When his slider is full his catch shows;
// walking into him then claims it: a fish hops in place, turns into a coin 0.3 s
// (unscaled) after landing, the gold is credited as the coin appears, and the timer
// restarts from empty. He is ready from his first frame.
#include <vector>

#include "engine/core/ObjectPool.h"
#include "engine/math/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "game/economy/IdleFishermanBrain.h"
#include "game/economy/Shop.h"

class IdleFisherman : public Shop {
  RR_TYPE(IdleFisherman, "")

 public:
  engine::Ref<IdleFishermanBrain> brain;
  std::vector<engine::Ref<engine::SceneObject>> fishes;  // the ready catch, shown all together
  engine::Ref<engine::Slider> slider;
  float fillAmount = 0;  // the timer's fill, 0 to 1
  engine::Tween timerTween;

  // Claims when the timer is full.
  void Enter() override;
  void Exit() override {}
  void OnUpdate() override {}
  // Three uniform numbers in [rangeMin, rangeMax], for x, then y, then z.
  engine::Vec3 GetRandomization(float rangeMin, float rangeMax);

  void OnFirstFrame() override { FillPercent(1); }
  // The parked catch and coins go with him.
  void OnDestroyed() override {
    Shop::OnDestroyed();
    catches_.Clear(engine());
    coins_.Clear(engine());
  }
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void FillPercent(float percent);
  void FishActivate(bool state);
  void Claim();
  void ConvertCoin(engine::SceneObject& obj);
  // Hops `made` in place at `at`; 0.3 s (unscaled) after it lands it turns into the coin
  // (`thenCoin`) or goes.
  void HopInPlace(engine::SceneObject& made, engine::Vec3 at, bool thenCoin);
  bool HasBrain();
  bool warned_ = false;
  // The hopping catch and coins, reused from one claim to the next.
  engine::ObjectPool catches_, coins_;
};

#pragma once
// The picture of one conversion of `from` into `to`: icons leave the source's on-screen
// element, fly into the world to `area`, turn into target icons that hop there, and then
// fly as on-screen icons into the target's element. Purely visual: the balances have
// changed already. Every component listens to the one shared OnConversion and plays only
// for its own pair; at most `maxCount` icons wait or are in their first stage at once.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/currency/CurrencyType.h"
#include "game/economy/CurrencyConversionCallback.h"

class CurrencyConversionEvent : public engine::Component {
  RR_TYPE(CurrencyConversionEvent, "")

 public:
  int32_t maxCount = 0;
  float perDelay = 0;     // upper bound of each icon's random start delay, seconds
  engine::Vec3 area{};    // where first-stage icons arrive, in the world
  engine::Ref<engine::SceneObject> fromParent;  // on-screen element the icons leave
  engine::Ref<engine::ObjectTemplate> fromPrefab;  // world-space icon of the source
  QCurrency::CurrencyType from = QCurrency::CurrencyType::GOLD;
  engine::Ref<engine::SceneObject> toParent;     // on-screen element the icons fly into
  engine::Ref<engine::ObjectTemplate> toPrefab;   // world-space icon of the target
  engine::Ref<engine::ObjectTemplate> toPrefab2;  // on-screen icon of the target
  QCurrency::CurrencyType to = QCurrency::CurrencyType::GOLD;
  int32_t currentCount = 0;  // icons waiting to start or in their first stage

  // The shared callback, raised by the roe shop after each conversion (one per run, in
  // the engine's state).
  static CurrencyConversionCallback& OnConversion();

  void OnConversionCallback(QCurrency::CurrencyType x, QCurrency::CurrencyType y);
  // Second and third stage of one icon.
  void Converted();
  // The world point under the screen point (target.x, target.y), at the depth of the
  // main camera's negated world z.
  engine::Vec3 GetWorldPosition(engine::Vec3 target);
  // (a, 0, b), a and b uniform in [rangeMin, rangeMax], a drawn first.
  engine::Vec3 GetRandomization(float rangeMin, float rangeMax);

  // Subscribes when created and unsubscribes when disabled; enabling again does not
  // subscribe again.
  void OnCreated() override;
  void OnDisabled() override;
  // The icons parked for reuse go with the effect.
  void OnDestroyed() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void FirstStage();
  void FlyIntoTarget(engine::SceneObject& icon);
  engine::Camera* MainCamera();
  bool CanPlay();

  engine::Ref<engine::Camera> _main;
  bool warned_ = false;
  // Icons of the three stages, reused from one conversion to the next: a sale flies dozens.
  engine::ObjectPool fromIcons_, toIcons_, screenIcons_;
};

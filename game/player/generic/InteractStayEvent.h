#pragma once
// Generic stay trigger: handled once per stay tick (see StayTick). The timer restarts even
// when the tagged object turns out to have no T.
#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "game/player/StayTimer.h"
#include "game/player/generic/InteractEventBase.h"

namespace QuendoLibrary::Generic {

template <class T>
class InteractStayEvent : public InteractEventBase<T> {
 public:
  float tickPerTime = 0;  // seconds between stay ticks
  float tickTime() const { return tickTime_; }

  void OnTriggerStay(engine::Collider& other) override {
    if (!other.CompareTag(this->compareTag)) return;
    if (StayTick(tickTime_, tickPerTime, engine::TimeOf(this->engine()).fixedDeltaTime())) this->Handle(other);
  }
  void VisitFields(engine::FieldVisitor& v) override {
    InteractEventBase<T>::VisitFields(v);
    v.Field("tickPerTime", tickPerTime);
  }

 private:
  float tickTime_ = 0;
};

}  // namespace QuendoLibrary::Generic

#pragma once
// Plain stay trigger: reports once per stay tick (see StayTick) while a tagged collider
// stays in the volume.
#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "game/player/InteractEventBase.h"
#include "game/player/StayTimer.h"

namespace QuendoLibrary {

class InteractStayEvent : public InteractEventBase {
  RR_TYPE(InteractStayEvent, "QuendoLibrary")

 public:
  float tickPerTime = 0;  // seconds between stay ticks
  float tickTime() const { return tickTime_; }

  void OnTriggerStay(engine::Collider& other) override {
    if (!other.CompareTag(compareTag)) return;
    if (StayTick(tickTime_, tickPerTime, engine::TimeOf(engine()).fixedDeltaTime())) Handle(other);
  }
  void VisitFields(engine::FieldVisitor& v) override {
    InteractEventBase::VisitFields(v);
    v.Field("tickPerTime", tickPerTime);
  }

 private:
  float tickTime_ = 0;
};

}  // namespace QuendoLibrary

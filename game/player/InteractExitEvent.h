#pragma once
// Plain exit trigger: a tagged collider leaving the volume raises the event and logs.
#include "engine/physics/Collider.h"
#include "game/player/InteractEventBase.h"

namespace QuendoLibrary {

class InteractExitEvent : public InteractEventBase {
  RR_TYPE(InteractExitEvent, "QuendoLibrary")

 public:
  void OnTriggerExit(engine::Collider& other) override {
    if (other.CompareTag(compareTag)) Handle(other);
  }
};

}  // namespace QuendoLibrary

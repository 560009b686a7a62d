#pragma once
// Plain enter trigger: a tagged collider entering the volume raises the event and logs.
#include "engine/physics/Collider.h"
#include "game/player/InteractEventBase.h"

namespace QuendoLibrary {

class InteractEnterEvent : public InteractEventBase {
  RR_TYPE(InteractEnterEvent, "QuendoLibrary")

 public:
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.CompareTag(compareTag)) Handle(other);
  }
};

}  // namespace QuendoLibrary

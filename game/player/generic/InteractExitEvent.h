#pragma once
// Generic exit trigger: a tagged collider leaving the volume is handled (see InteractEventBase).
#include "engine/physics/Collider.h"
#include "game/player/generic/InteractEventBase.h"

namespace QuendoLibrary::Generic {

template <class T>
class InteractExitEvent : public InteractEventBase<T> {
 public:
  void OnTriggerExit(engine::Collider& other) override {
    if (other.CompareTag(this->compareTag)) this->Handle(other);
  }
};

}  // namespace QuendoLibrary::Generic

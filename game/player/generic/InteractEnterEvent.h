#pragma once
// Generic enter trigger: a tagged collider entering the volume is handled (see InteractEventBase).
#include "engine/physics/Collider.h"
#include "game/player/generic/InteractEventBase.h"

namespace QuendoLibrary::Generic {

template <class T>
class InteractEnterEvent : public InteractEventBase<T> {
 public:
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.CompareTag(this->compareTag)) this->Handle(other);
  }
};

}  // namespace QuendoLibrary::Generic

#pragma once
// The fisherman's enter trigger: passes him to every interactable it reaches, then
// raises its wired event with that interactable.
#include "engine/core/Ref.h"
#include "game/player/Fisherman.h"
#include "game/player/IInteractable.h"
#include "game/player/generic/InteractEnterEvent.h"

class FishermanInteractEnter : public QuendoLibrary::Generic::InteractEnterEvent<IInteractable<Fisherman>> {
  RR_TYPE(FishermanInteractEnter, "")
  using Base = QuendoLibrary::Generic::InteractEnterEvent<IInteractable<Fisherman>>;

 public:
  engine::Ref<Fisherman> fisherman;

  using Base::Raise;
  void Raise(IInteractable<Fisherman>* source) override {
    source->OnInteractEnter(fisherman.Get());
    Base::Raise(source);
  }
  void VisitFields(engine::FieldVisitor& v) override {
    Base::VisitFields(v);
    v.Field("fisherman", fisherman);
  }
};

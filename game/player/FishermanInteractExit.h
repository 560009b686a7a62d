#pragma once
// The fisherman's exit trigger: passes him to every interactable it reaches, then
// raises its wired event with that interactable.
#include "engine/core/Ref.h"
#include "game/player/Fisherman.h"
#include "game/player/IInteractable.h"
#include "game/player/generic/InteractExitEvent.h"

class FishermanInteractExit : public QuendoLibrary::Generic::InteractExitEvent<IInteractable<Fisherman>> {
  RR_TYPE(FishermanInteractExit, "")
  using Base = QuendoLibrary::Generic::InteractExitEvent<IInteractable<Fisherman>>;

 public:
  engine::Ref<Fisherman> fisherman;

  using Base::Raise;
  void Raise(IInteractable<Fisherman>* source) override {
    source->OnInteractExit(fisherman.Get());
    Base::Raise(source);
  }
  void VisitFields(engine::FieldVisitor& v) override {
    Base::VisitFields(v);
    v.Field("fisherman", fisherman);
  }
};

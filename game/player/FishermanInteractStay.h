#pragma once
// The fisherman's stay trigger: passes him to every interactable it reaches, then
// raises its wired event with that interactable.
#include "engine/core/Ref.h"
#include "game/player/Fisherman.h"
#include "game/player/IInteractable.h"
#include "game/player/generic/InteractStayEvent.h"

class FishermanInteractStay : public QuendoLibrary::Generic::InteractStayEvent<IInteractable<Fisherman>> {
  RR_TYPE(FishermanInteractStay, "")
  using Base = QuendoLibrary::Generic::InteractStayEvent<IInteractable<Fisherman>>;

 public:
  engine::Ref<Fisherman> fisherman;

  using Base::Raise;
  void Raise(IInteractable<Fisherman>* source) override {
    source->OnInteractStay(fisherman.Get());
    Base::Raise(source);
  }
  void VisitFields(engine::FieldVisitor& v) override {
    Base::VisitFields(v);
    v.Field("fisherman", fisherman);
  }
};

#pragma once
// Base of the places the fisherman walks into (roe shop, tool shop, idle fisherman): his
// enter, stay-tick and exit become Enter, OnUpdate and Exit.
#include "engine/core/Component.h"
#include "game/player/IInteractable.h"

class Fisherman;

class Shop : public engine::Component, public IInteractable<Fisherman> {
  RR_TYPE(Shop, "")

 public:
  virtual void OnUpdate() = 0;
  virtual void Enter() = 0;
  virtual void Exit() = 0;

  void OnInteractEnter(Fisherman* /*source*/) override { Enter(); }
  void OnInteractExit(Fisherman* /*source*/) override { Exit(); }
  void OnInteractStay(Fisherman* /*source*/) override { OnUpdate(); }
};

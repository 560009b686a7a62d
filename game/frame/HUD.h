#pragma once
#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"

namespace QuendoScripting {

class IHUD {
 public:
  virtual ~IHUD() = default;
};

// An empty heads-up display component, a place for later code.
class HUD : public engine::Component, public IHUD {
  RR_TYPE(HUD, "QuendoScripting")

 public:
  void Initializing() {}
};

}  // namespace QuendoScripting

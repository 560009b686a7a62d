#pragma once
// Fixes the app's target frame rate at 30 when it is created.
#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"

namespace QuendoLibrary {

class GameManager : public engine::Component {
  RR_TYPE(GameManager, "QuendoLibrary")

 public:
  static constexpr int kTargetFrameRate = 30;
  void OnCreated() override { engine::TimeOf(engine()).SetTargetFrameRate(kTargetFrameRate); }
};

}  // namespace QuendoLibrary

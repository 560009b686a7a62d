#pragma once
// Flashes a vignette picture when a level fails: its opacity jumps to `fromValue` and
// bounces to `endValue` over `duration`. The space key triggers it too, and so does the
// run-wide DOVignette slot, which the last enabled vignette fills.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/EngineParts.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/VignetteState.h"

namespace QuendoLibrary::UI::Effect {

class Vignette : public engine::Component {
  RR_TYPE(Vignette, "QuendoLibrary.UI.Effect")

 public:
  float endValue = 0;
  float fromValue = 0;
  float duration = 0;
  engine::Ref<engine::Image> m_VignetteImage;

  // The slot itself: empty while no vignette is enabled.
  static std::function<void()>& DOVignette() {
    return engine::StateOf<VignetteState>(engine::CurrentEngine()).DOVignette;
  }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnabled() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  void Execute();
  void LevelManager_OnLevelFail(int) { Execute(); }
};

}  // namespace QuendoLibrary::UI::Effect

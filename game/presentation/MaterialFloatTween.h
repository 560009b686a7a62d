#pragma once
// Animates a float property of its renderer's material from `fromValue` to `endValue` over
// `duration` seconds each time Execute is called (a wired event). A new call kills the
// running tween where it stands and starts again from `fromValue`.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "game/presentation/EaseSetting.h"

namespace QuendoLibrary {

class MaterialFloatTween : public engine::Component {
  RR_TYPE(MaterialFloatTween, "QuendoLibrary")

 public:
  std::string variableName;
  float fromValue = 0;
  float endValue = 0;
  std::string easing;  // a curve's name; empty: the tween library's default
  float duration = 0;
  int32_t index = 0;

  void Execute();

  bool IsPlaying() const { return tween.IsPlaying(); }
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void Apply(float value);

  engine::Ref<engine::Material> material;
  engine::Tween tween;
  EaseSetting ease_;
  bool warned_ = false;
};

}  // namespace QuendoLibrary

#pragma once
// A label that shows the level number whenever a level is loaded or completed: its
// `format` with "{level}" replaced ("LEVEL {level}").
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace QuendoGames::UITemplate {

class LevelText : public engine::Component {
  RR_TYPE(LevelText, "QuendoGames.UITemplate")

 public:
  engine::Ref<engine::Text> label;
  std::string format = "LEVEL {level}";

  static std::string Format(const std::string& format, int level);

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Component::VisitFields(v);
    v.Field("label", label);
    v.Field("format", format);
  }
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void LevelManager_OnLevel(int level);
};

}  // namespace QuendoGames::UITemplate

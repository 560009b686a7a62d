#pragma once
// A text label: one line of DejaVu Sans inside the element's rectangle, with an outline
// that keeps it readable over the scene.
#include <string>

#include "engine/render/DrawList2D.h"
#include "engine/ui/TintedElement.h"

namespace engine {

class Text : public TintedElement {
  RR_TYPE(Text, "")

 public:
  float fontSize = 64;  // reference units
  bool bold = true;
  TextAlign alignment = TextAlign::Center;
  Rgba outlineColor{0.08f, 0.12f, 0.25f, 0.65f};
  float outlineWidth = 5;  // reference units; 0 for none

  Text() { size = {600, 100}; }
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  void Draw(DrawList2D& list) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  std::string text_;
};

}  // namespace engine

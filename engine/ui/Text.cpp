/*
 * Queues a label as one text command whose letter size and outline grow by the same factor; empty
 * text queues nothing.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::Draw(DrawList2D& list) {
  if (text_.empty()) return;
  // Only the vertical scale counts, so stretching the element in x widens its rectangle but not
  // the letters.
  const float k = scaleFactor() * transform().lossyScale().y;
  DrawCommand2D& c = list.Text(text_, screenPosition(), screenSize(), fontSize * k, color_);
  c.bold = bold;
  c.align = alignment;
  c.outlineColor = outlineColor;
  c.outlinePixels = outlineWidth * k;
}

void Text::VisitFields(FieldVisitor& v) {
  UIElement::VisitFields(v);
  v.Field("text", text_);
  v.Field("color", color_);
  v.Field("fontSize", fontSize);
  v.Field("bold", bold);
  v.Field("alignment", alignment);
  v.Field("outlineColor", outlineColor);
  v.Field("outlineWidth", outlineWidth);
}

}  // namespace engine

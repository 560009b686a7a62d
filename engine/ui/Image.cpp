/*
 * Draws the image as one shape at its screen position, with an optional soft shadow put in the
 * list first so that it lies behind.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/DrawList2D.h"

namespace engine {

void Image::DrawShape(DrawList2D& list, Rgba c, float grow) {
  const Vec2 size = screenSize() * grow;
  const float k = scaleFactor();
  float radius = 0;
  // Half the shorter side: a size of 420 × 140 gives 70, a pill rather than a circle.
  if (shape == Shape::Circle) radius = std::min(size.x, size.y) * 0.5f;
  if (shape == Shape::Rounded) radius = cornerRadius * k;
  const Vec2 at = screenPosition();
  if (dropShadow && c.a > 0) {
    // The shadow's alpha follows the shape's, so both fade together.
    DrawCommand2D& s = list.Shape(at + Vec2{0, -8 * k}, size, Rgba(0.05f, 0.08f, 0.2f, 0.28f * c.a), radius);
    s.softness = 14 * k;
    s.ringWidth = ringWidth * k;
  }
  list.Shape(at, size, c, radius).ringWidth = ringWidth * k;
}

void Image::Draw(DrawList2D& list) { DrawShape(list, color_); }

void Image::VisitFields(FieldVisitor& v) {
  UIElement::VisitFields(v);
  v.Field("color", color_);
  v.Field("shape", shape);
  v.Field("cornerRadius", cornerRadius);
  v.Field("ringWidth", ringWidth);
  v.Field("dropShadow", dropShadow);
}

}  // namespace engine

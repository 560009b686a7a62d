#pragma once
// A filled shape with a colour: rectangle, rounded rectangle or circle, optionally only
// its outline, optionally with a soft drop shadow. Its alpha can be faded on its own.
#include "engine/ui/TintedElement.h"

namespace engine {

class Image : public TintedElement {
  RR_TYPE(Image, "")

 public:
  enum class Shape { Rectangle, Rounded, Circle };

  Shape shape = Shape::Rounded;
  float cornerRadius = 24;  // reference units, for rounded rectangles
  float ringWidth = 0;      // above 0: only an outline this wide (reference units)
  bool dropShadow = false;


  void Draw(DrawList2D& list) override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  // Draws the shape in `c` at the element's place, grown by `grow` (1 = as is).
  void DrawShape(DrawList2D& list, Rgba c, float grow = 1.0f);

 private:
};

template <>
struct EnumNames<Image::Shape> {
  static constexpr EnumName kNames[] = {{"Rectangle", 0}, {"Rounded", 1}, {"Circle", 2}};
};

}  // namespace engine

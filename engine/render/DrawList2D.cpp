/*
 * Appends commands in drawing order and returns each one for the caller to refine; that reference
 * holds only until the next command is added, since the vector may move.
 */
#include "engine/render/DrawList2D.h"

namespace engine {

DrawCommand2D& DrawList2D::Shape(Vec2 center, Vec2 size, Rgba color, float cornerRadius) {
  DrawCommand2D& c = commands_.emplace_back();
  c.kind = DrawCommand2D::Kind::Shape;
  c.center = center;
  c.size = size;
  c.color = color;
  c.cornerRadius = cornerRadius;
  return c;
}

DrawCommand2D& DrawList2D::Text(const std::string& text, Vec2 center, Vec2 size, float fontPixels, Rgba color) {
  DrawCommand2D& c = commands_.emplace_back();
  c.kind = DrawCommand2D::Kind::Text;
  c.text = text;
  c.center = center;
  c.size = size;
  c.fontPixels = fontPixels;
  c.color = color;
  return c;
}

// Factors multiply, so a group faded by 0.5 twice ends at 0.25; a `first` past the end changes
// nothing.
void DrawList2D::ScaleAlpha(size_t first, float factor) {
  for (size_t i = first; i < commands_.size(); ++i) {
    commands_[i].color.a *= factor;
    commands_[i].outlineColor.a *= factor;
  }
}

}  // namespace engine

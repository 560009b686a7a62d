#pragma once
// What the on-screen UI asks the renderer to draw over the scene this frame, in order:
// shapes (rectangles, rounded rectangles, circles, rings) and text, in screen pixels with
// y upwards.
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/math/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
template <>
struct EnumNames<TextAlign> {
  static constexpr EnumName kNames[] = {{"Left", 0}, {"Center", 1}, {"Right", 2}};
};

struct DrawCommand2D {
  enum class Kind { Shape, Text };
  Kind kind = Kind::Shape;
  Vec2 center{};
  Vec2 size{};  // full width and height in pixels
  Rgba color{};
  // Shapes: corner radius in pixels (half the smaller side gives a circle or a capsule);
  // a ring width above 0 draws only an outline; softness widens the edge (soft shadows).
  float cornerRadius = 0;
  float ringWidth = 0;
  float softness = 1;
  // Text: drawn inside the rectangle, vertically centred.
  std::string text;
  float fontPixels = 0;
  bool bold = false;
  TextAlign align = TextAlign::Center;
  Rgba outlineColor{0, 0, 0, 0};
  float outlinePixels = 0;
};

class DrawList2D {
 public:
  DrawCommand2D& Shape(Vec2 center, Vec2 size, Rgba color, float cornerRadius = 0);
  DrawCommand2D& Text(const std::string& text, Vec2 center, Vec2 size, float fontPixels, Rgba color);
  const std::vector<DrawCommand2D>& commands() const { return commands_; }
  void Clear() { commands_.clear(); }
  // Multiplies the opacity of the commands from `first` on by `factor` (a faded group).
  void ScaleAlpha(size_t first, float factor);

 private:
  std::vector<DrawCommand2D> commands_;
};

// Anything that adds to the overlay each frame (a UI canvas). Lower orders draw first.
class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual int overlayOrder() const { return 0; }
  virtual void DrawOverlay(DrawList2D& list) = 0;
};

}  // namespace engine

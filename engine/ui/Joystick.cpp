#include "engine/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/render/DrawList2D.h"

namespace engine {

Joystick::Joystick() {
  size = {360, 360};
  raycastTarget = true;
}

float Joystick::radius() const {
  const Vec2 s = screenSize();
  // The smaller side decides, so the circle fits inside a rectangle that isn't square.
  return std::min(s.x, s.y) * 0.5f;
}

void Joystick::SetStickOffset(Vec2 offset) {
  if (axisOptions == AxisOptions::Horizontal) offset.y = 0;
  if (axisOptions == AxisOptions::Vertical) offset.x = 0;
  // Measured after the unused axis is cleared: a horizontal stick with a dead zone of 0.2 pushed
  // to (0.1, 0.9) has length 0.1 and reads zero.
  const float length = offset.Magnitude();
  if (length > deadZone)
    input_ = length > 1 ? offset.Normalized() : offset;
  else
    input_ = {};
}

float Joystick::Snap(float value, Axis axis) const {
  if (value == 0) return value;
  const float sign = value > 0 ? 1.0f : -1.0f;
  if (axisOptions != AxisOptions::Both) return sign;
  // Angle between the stick direction and straight up, 0..180 degrees.
  const Vec2 d = input_.Normalized();
  // The clamp keeps a rounding error just past 1 from turning the arccosine into NaN. For input
  // (0.3, 0.9) the angle is about 18 degrees, so with both axes snapped horizontal reads 0 and
  // vertical reads 1.
  const float angle = mathf::Acos(mathf::Clamp(d.y, -1.0f, 1.0f)) * kRad2Deg;
  if (axis == Axis::Horizontal) return (angle < 22.5f || angle > 157.5f) ? 0.0f : sign;
  return (angle > 67.5f && angle < 112.5f) ? 0.0f : sign;
}

float Joystick::Horizontal() const { return snapX ? Snap(input_.x, Axis::Horizontal) : input_.x; }

float Joystick::Vertical() const { return snapY ? Snap(input_.y, Axis::Vertical) : input_.y; }

void Joystick::ResetInput() { input_ = {}; }

bool Joystick::Contains(Vec2 p) const { return (p - screenPosition()).Magnitude() <= radius(); }

bool Joystick::OnPointerDown(Vec2 at) {
  held_ = true;
  keyDriven_ = false;
  padDriven_ = false;
  OnPointerDrag(at);
  return true;
}

void Joystick::OnPointerDrag(Vec2 at) {
  if (!held_) return;
  const float r = radius();
  SetStickOffset(r > 0 ? (at - screenPosition()) / r : Vec2{});
}

void Joystick::OnPointerUp(Vec2) {
  held_ = false;
  ResetInput();
}

void Joystick::OnDisabled() {
  held_ = false;
  ResetInput();
}

void Joystick::OnFrame() {
  if (held_) return;  // a thumb on the stick wins over the keys and the controller
  const Input& in = engine::InputOf(engine());
  auto down = [&](Key a, Key b) { return in.GetKey(a) || in.GetKey(b) ? 1.0f : 0.0f; };
  const Vec2 keys{down(Key::Right, Key::D) - down(Key::Left, Key::A), down(Key::Up, Key::W) - down(Key::Down, Key::S)};
  if (keys.x != 0 || keys.y != 0) {
    SetStickOffset(keys);
    keyDriven_ = true;
    padDriven_ = false;
    return;
  }
  if (keyDriven_) {
    keyDriven_ = false;
    ResetInput();
  }
  // A controller's left stick moves the handle as a thumb would, through the same dead zone.
  const Vec2 pad = in.gamepadStick();
  if (pad.Magnitude() > deadZone) {
    SetStickOffset(pad);
    padDriven_ = true;
  } else if (padDriven_) {
    padDriven_ = false;
    ResetInput();
  }
}

void Joystick::Draw(DrawList2D& list) {
  const Vec2 at = screenPosition();
  const float r = radius();
  const float k = scaleFactor();
  list.Shape(at, {2 * r, 2 * r}, backgroundColor, r);
  list.Shape(at, {2 * r, 2 * r}, ringColor, r).ringWidth = std::max(2.0f, 8 * k);
  const Vec2 handle = at + (keyDriven_ ? Vec2{} : input_) * (r * handleRange);
  const float hr = r * 0.42f;
  DrawCommand2D& shadow = list.Shape(handle + Vec2{0, -6 * k}, {2 * hr, 2 * hr}, Rgba(0.05f, 0.08f, 0.2f, 0.3f), hr);
  shadow.softness = 12 * k;
  list.Shape(handle, {2 * hr, 2 * hr}, handleColor, hr);
  list.Shape(handle + Vec2{0, hr * 0.25f}, {hr * 1.1f, hr * 0.6f}, Rgba(1, 1, 1, 0.35f), hr * 0.3f);
}

void Joystick::VisitFields(FieldVisitor& v) {
  UIElement::VisitFields(v);
  v.Field("handleRange", handleRange);
  v.Field("deadZone", deadZone);
  v.Field("axisOptions", axisOptions);
  v.Field("snapX", snapX);
  v.Field("snapY", snapY);
  v.Field("backgroundColor", backgroundColor);
  v.Field("ringColor", ringColor);
  v.Field("handleColor", handleColor);
}

}  // namespace engine

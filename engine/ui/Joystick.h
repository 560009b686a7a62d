#pragma once
// The fixed on-screen joystick. Pressing inside its circle and dragging moves the handle;
// the stick's input is the handle's offset in radii:
//  - in one-axis mode the other axis is always 0;
//  - a deflection at or below the dead zone reads (0, 0); above 1 it is cut to length 1,
//    so both axes lie in [-1, 1] and the vector's length is at most 1;
//  - with an axis's snap flag set, that axis reads snapped: 0 stays 0; with both axes,
//    horizontal is 0 within 22.5° of straight up or down and its sign otherwise, vertical
//    is 0 strictly between 67.5° and 112.5° from straight up and its sign otherwise; a
//    one-axis stick snaps to the sign.
// Releasing the pointer, ResetInput() or hiding the joystick's object sets the input to 0.
// On a keyboard the arrow keys and WASD push the stick too, by the same rules (full
// deflection, diagonals cut to length 1) while no pointer holds it; the drawn handle stays
// in the centre then, since no thumb is on it. A game controller's left stick pushes it as
// a thumb would (its exact deflection, through the same dead zone), and the handle follows.
#include "engine/ui/UIElement.h"

namespace engine {

class Joystick : public UIElement {
  RR_TYPE(Joystick, "")

 public:
  enum class AxisOptions { Both, Horizontal, Vertical };

  float handleRange = 1;  // how far the handle travels, in radii
  float deadZone = 0;
  AxisOptions axisOptions = AxisOptions::Both;
  bool snapX = false;
  bool snapY = false;
  Rgba backgroundColor{0.08f, 0.12f, 0.25f, 0.35f};
  Rgba ringColor{1, 1, 1, 0.75f};
  Rgba handleColor{1, 1, 1, 0.95f};

  Joystick();
  float Horizontal() const;
  float Vertical() const;
  Vec2 Direction() const { return {Horizontal(), Vertical()}; }
  // The stick's input before snapping.
  Vec2 input() const { return input_; }
  void ResetInput();
  // Pushes the stick as a thumb would: `offset` in radii from the centre.
  void SetStickOffset(Vec2 offset);
  // Sets the input to a value read from input() before, bit for bit (a replayed run puts
  // back what a scripted player pushed), without the dead zone and length rules again.
  void RestoreInput(Vec2 input) { input_ = input; }
  bool held() const { return held_; }

  bool Contains(Vec2 screenPoint) const override;
  bool OnPointerDown(Vec2 at) override;
  void OnPointerDrag(Vec2 at) override;
  void OnPointerUp(Vec2 at) override;
  void Draw(DrawList2D& list) override;
  void OnDisabled() override;
  void OnFrame() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  enum class Axis { Horizontal, Vertical };
  float radius() const;
  float Snap(float value, Axis axis) const;
  Vec2 input_{};
  bool held_ = false;
  bool keyDriven_ = false;  // the input comes from the keys
  bool padDriven_ = false;  // or from a game controller's left stick
};

template <>
struct EnumNames<Joystick::AxisOptions> {
  static constexpr EnumName kNames[] = {{"Both", 0}, {"Horizontal", 1}, {"Vertical", 2}};
};

}  // namespace engine

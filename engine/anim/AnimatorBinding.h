#pragma once
// One procedural animation of an animator, described in data: a parameter drives one
// property of a transform below the animator's object.
//
//   input   the parameter's value (a bool reads 0 or 1, a set trigger 1), mapped from
//           [inMin, inMax] onto [outMin, outMax], clamped to that range
//   smooth  with `smoothing` > 0 the output follows exponentially, closing about two
//           thirds of the gap every `smoothing` seconds
//   swing   with `frequency` > 0 the output becomes the amplitude of a sine of that many
//           cycles per second (a walk bob that grows with speed)
//   apply   Rotation: the rest rotation turned by output degrees about `axis`;
//           Position: the rest position plus `axis` × output;
//           Scale: the rest scale, multiplied by output along the axes where `axis` is 1
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/math/Math.h"

namespace engine {

// Stored in content as integers: append, never reorder.
enum class AnimatorProperty : int32_t { Rotation, Position, Scale };
template <>
struct EnumNames<AnimatorProperty> {
  static constexpr EnumName kNames[] = {{"Rotation", 0}, {"Position", 1}, {"Scale", 2}};
};

struct AnimatorBinding {
  std::string target;     // path below the animator's object ("Lid", "Body/Head"); empty: itself
  std::string parameter;
  AnimatorProperty property = AnimatorProperty::Rotation;
  Vec3 axis{1, 0, 0};
  float inMin = 0, inMax = 1;
  float outMin = 0, outMax = 1;
  float smoothing = 0;
  float frequency = 0;

  void VisitFields(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("parameter", parameter);
    v.Field("property", property);
    v.Field("axis", axis);
    v.Field("inMin", inMin);
    v.Field("inMax", inMax);
    v.Field("outMin", outMin);
    v.Field("outMax", outMax);
    v.Field("smoothing", smoothing);
    v.Field("frequency", frequency);
  }

  // The output for a parameter value, before smoothing and swing.
  float Map(float input) const {
    float t = inMax == inMin ? (input >= inMax ? 1.0f : 0.0f) : mathf::Clamp01((input - inMin) / (inMax - inMin));
    return outMin + (outMax - outMin) * t;
  }
};

}  // namespace engine

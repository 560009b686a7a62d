#pragma once
// The animation controller: named float, bool and trigger parameters, and procedural
// bindings (AnimatorBinding) that drive child transforms from them, applied in the late
// frame. A parameter comes into being when it is first set; reading an unknown one gives
// 0 or false.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorBinding.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator : public Component {
  RR_TYPE(Animator, "")

 public:
  std::vector<AnimatorBinding> bindings;

  void SetFloat(std::string_view name, float value);
  // Moves the parameter towards `value` by one step of `deltaTime` seconds of critically
  // damped smoothing that takes about `dampTime` seconds to arrive.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // A trigger stays set until a binding has read it in a late frame, or until reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;

  void VisitFields(FieldVisitor& v) override;
  void OnLateFrame() override;

 private:
  enum class Kind { Float, Bool, Trigger };
  struct Parameter {
    std::string name;
    Kind kind = Kind::Float;
    float value = 0;
    float velocity = 0;  // of the damped set
  };
  struct BindingState {
    Ref<SceneObject> target;
    Vec3 restPosition{}, restScale{1, 1, 1};
    Quat restRotation{};
    float value = 0;
    float phase = 0;
    bool started = false;
    bool warned = false;
  };

  Parameter& Get(std::string_view name, Kind kind);
  const Parameter* Find(std::string_view name) const;
  bool Resolve(const AnimatorBinding& b, BindingState& s);
  void Apply(const AnimatorBinding& b, BindingState& s, float dt);

  std::vector<Parameter> parameters_;
  std::vector<BindingState> states_;
};

}  // namespace engine

#pragma once
// An operation that wired-event listeners in content files can call by name: no argument,
// or one int, float, bool, string or object argument.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/FieldVisitor.h"

namespace engine {

enum class ArgKind { None, Int, Float, Bool, String, Object };

// The kind's name as WiredEventSlot::Signature spells it ("" for none).
std::string_view ArgKindName(ArgKind kind);

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  // Called with the target (of the registered type) and an argument of the kind `arg`.
  std::function<void(Object& target, const WiredValue& arg)> call;
};

namespace detail {
template <class P>
constexpr ArgKind ArgKindOf() {
  using D = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<D, int32_t>) return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
  else if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
  else {
    static_assert(std::is_pointer_v<D> && std::is_class_v<std::remove_pointer_t<D>>,
                  "a wired operation takes no argument or one int, float, bool, string or object pointer");
    return ArgKind::Object;
  }
}

// The argument as the parameter type P; a value of another kind gives P's zero.
template <class P>
std::remove_cvref_t<P> ArgAs(const WiredValue& v) {
  using D = std::remove_cvref_t<P>;
  if constexpr (std::is_pointer_v<D>) {
    Object* const* o = std::get_if<Object*>(&v);
    return o && *o ? dynamic_cast<D>(*o) : nullptr;
  } else {
    const D* p = std::get_if<D>(&v);
    return p ? *p : D{};
  }
}
}  // namespace detail

}  // namespace engine

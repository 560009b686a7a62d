/*
 * Resolves an easing name to a curve and remembers the last name with its result, so asking again
 * costs one string comparison.
 */
#include "game/presentation/EaseSetting.h"

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"

namespace QuendoLibrary {

engine::Ease EaseSetting::Get(const std::string& name, const engine::Component& owner) {
  if (name == name_) return ease_;
  // Stored before the lookup, so an unknown name is remembered as well and warns once, until
  // another name comes between.
  name_ = name;
  ease_ = engine::Ease::Unset;
  if (name.empty()) return ease_;
  if (auto ease = engine::EaseFromName(name)) {
    ease_ = *ease;
  } else {
    engine::LogOf(owner.engine()).Warning(std::string(owner.TypeName()) + ": unknown easing \"" + name + "\"; using " +
                                     std::string(engine::EaseName(engine::kDefaultEase)),
                                 &owner.gameObject());
  }
  return ease_;
}

}  // namespace QuendoLibrary

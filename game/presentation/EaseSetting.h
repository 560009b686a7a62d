#pragma once
// An easing curve as scene data names it ("OutElastic"). Empty means none of its own (the
// tween library's default); an unknown name is reported once and also gives the default.
// Keeps the curve of the last name it resolved, so a component can ask on every play.
#include <string>

#include "engine/tween/Ease.h"

namespace engine {
class Component;
}

namespace QuendoLibrary {

class EaseSetting {
 public:
  engine::Ease Get(const std::string& name, const engine::Component& owner);

 private:
  std::string name_;
  engine::Ease ease_ = engine::Ease::Unset;
};

}  // namespace QuendoLibrary

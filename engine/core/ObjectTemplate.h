#pragma once
// A stored scene object that can be instantiated at a position and rotation.
#include <functional>

#include "engine/core/DataAsset.h"

namespace engine {

class SceneObject;

class ObjectTemplate : public DataAsset {
  RR_TYPE(ObjectTemplate, "")

 public:
  // Builds the template's components and children on `root` (already named and placed in
  // its scene). Hooks run after this returns. False with `error` set on bad content.
  virtual bool Populate(SceneObject& root, std::string& error) const = 0;
};

// A template built by code.
class CodeTemplate final : public ObjectTemplate {
 public:
  using Builder = std::function<void(SceneObject&)>;
  CodeTemplate(std::string name, Builder builder) : builder_(std::move(builder)) { SetName(std::move(name)); }
  bool Populate(SceneObject& root, std::string&) const override {
    builder_(root);
    return true;
  }

 private:
  Builder builder_;
};

}  // namespace engine

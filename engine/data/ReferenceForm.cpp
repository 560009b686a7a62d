/*
 * Converts between the JSON a file uses to name an object and a ReferenceForm. Parse checks an
 * entry key by key and fills a form from it; Describe goes the other way, with Of classifying a
 * live object and ToJson writing the outcome. Both directions share one key table indexed by the
 * Kind value.
 */
#include "engine/data/ReferenceForm.h"

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {
// Indexed by Kind, so the order must match the enum: "object" is entry 2, as Kind::Object is.
constexpr const char* kKindKeys[] = {"asset", "template", "object", "id"};

// Walks up the parents, putting each name in front: Hand under Arm under Root gives
// "Root/Arm/Hand".
std::string PathOf(const SceneObject& object) {
  std::string path = object.GetName();
  for (const Transform* p = object.transform().parent(); p; p = p->parent())
    path = p->gameObject().GetName() + "/" + path;
  return path;
}
}  // namespace

// Members whose keys are absent from the entry keep what `out` held before, so pass a fresh form.
bool ReferenceForm::Parse(const Json& ref, ReferenceForm& out, std::string& error) {
  if (!ref.is_object()) {
    error = "expected a reference ({\"asset\":...}, {\"template\":...}, {\"object\":...} or {\"id\":...}) or null, found " +
            json::Describe(ref);
    return false;
  }
  int kinds = 0;
  for (const auto& [key, value] : ref.items()) {
    int k = -1;
    for (int i = 0; i < 4; ++i)
      if (key == kKindKeys[i]) k = i;
    if (k < 0 && key != "component" && key != "scene") {
      error = "unknown key \"" + key + "\" in a reference";
      return false;
    }
    if (!value.is_string()) {
      error = "\"" + key + "\" of a reference must be a string, found " + json::Describe(value);
      return false;
    }
    if (k >= 0) {
      ++kinds;
      out.kind = static_cast<Kind>(k);
      out.key = value.get<std::string>();
    } else {
      (key == "scene" ? out.scene : out.component) = value.get<std::string>();
    }
  }
  // Must precede the rules below: they trust out.kind, which is just the last kind key seen.
  if (kinds != 1) {
    error = "a reference names exactly one of \"asset\", \"template\", \"object\" or \"id\"";
    return false;
  }
  if (!out.component.empty() && (out.kind == Kind::Asset || out.kind == Kind::Template)) {
    error = "\"component\" belongs to object references only";
    return false;
  }
  // Tests for the key itself, so that "scene":"" is refused too.
  if (ref.contains("scene") && (out.kind != Kind::Object || out.scene.empty())) {
    error = "\"scene\" names the scene of an {\"object\":...} reference and cannot be empty";
    return false;
  }
  return true;
}

Json ReferenceForm::ToJson() const {
  Json j = Json::object();
  j[kKindKeys[static_cast<int>(kind)]] = key;
  if (!component.empty()) j["component"] = component;
  if (!scene.empty()) j["scene"] = scene;
  return j;
}

Json ReferenceForm::Describe(const Object* target) {
  ReferenceForm form;
  if (!Of(target, form)) return nullptr;
  return form.ToJson();
}

// Leaves form.scene alone; Describe starts from a fresh form and so writes no "scene".
bool ReferenceForm::Of(const Object* target, ReferenceForm& form) {
  if (!target || !target->IsAlive()) return false;
  // Tested before DataAsset, so a template that is also a data asset gets the template form.
  if (dynamic_cast<const ObjectTemplate*>(target)) {
    form.kind = Kind::Template;
    form.key = target->GetName();
  } else if (dynamic_cast<const DataAsset*>(target)) {
    form.kind = Kind::Asset;
    form.key = target->GetName();
  } else if (auto* object = dynamic_cast<const SceneObject*>(target)) {
    form.kind = Kind::Object;
    form.key = PathOf(*object);
  } else if (auto* component = dynamic_cast<const Component*>(target)) {
    form.kind = Kind::Object;
    form.key = PathOf(component->gameObject());
    form.component = std::string(component->TypeName());
  } else {
    return false;
  }
  return true;
}

}  // namespace engine

#include "engine/data/ObjectTreeBuilder.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/JsonReader.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

// The plain values of an object entry.
struct ObjectEntry {
  std::string name = "GameObject";
  std::string id;
  std::string tag = "Untagged";
  int32_t layer = 0;
  bool active = true;
  Vec3 position{};
  std::vector<float> rotation;
  Vec3 scale{1, 1, 1};
  void VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("id", id);
    v.Field("tag", tag);
    v.Field("layer", layer);
    v.Field("active", active);
    v.Field("position", position);
    v.Field("rotation", rotation);
    v.Field("scale", scale);
  }
};

struct ComponentEntry {
  std::string type;
  bool enabled = true;
  void VisitFields(FieldVisitor& v) {
    v.Field("type", type);
    v.Field("enabled", enabled);
  }
};

// The first key of `entry` that is not in `allowed`, or none.
std::optional<std::string> UnknownKey(const Json& entry, std::initializer_list<const char*> allowed) {
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; })) return it.key();
  return std::nullopt;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

bool ObjectTreeBuilder::Fail(const std::string& label, const std::string& message) {
  if (error_.empty()) error_ = label.empty() ? message : label + ": " + message;
  return false;
}

bool ObjectTreeBuilder::BuildScene(const Json& document, Scene& scene, std::string& error) {
  scene_ = &scene;
  bool ok = [&] {
    if (!document.is_object()) return Fail("", "a scene file holds an object, found " + json::Describe(document));
    if (auto key = UnknownKey(document, {"objects"})) return Fail("", "unknown key " + Quote(*key));
    auto objects = document.find("objects");
    if (objects == document.end()) return true;  // an empty scene
    if (!objects->is_array()) return Fail("objects", "expected a list of objects, found " + json::Describe(*objects));
    for (size_t i = 0; i < objects->size(); ++i)
      if (!CreateObject((*objects)[i], nullptr, "objects[" + std::to_string(i) + "]", nullptr)) return false;
    return Finish();
  }();
  if (!ok) error = error_;
  return ok;
}

bool ObjectTreeBuilder::BuildTemplate(const Json& document, SceneObject& root, std::string& error) {
  scene_ = root.scene();
  root_ = &root;
  bool ok = [&] {
    if (!document.is_object()) return Fail("", "a template file holds an object, found " + json::Describe(document));
    for (const char* placed : {"name", "position", "rotation"})
      if (document.contains(placed))
        return Fail("", Quote(placed) + " of a template's root is given by whoever instantiates it");
    return CreateObject(document, nullptr, "", &root) && Finish();
  }();
  if (!ok) error = error_;
  return ok;
}

bool ObjectTreeBuilder::CreateObject(const Json& entry, Transform* parent, const std::string& label,
                                     SceneObject* existing) {
  if (!entry.is_object()) return Fail(label, "expected an object entry, found " + json::Describe(entry));
  if (auto key = UnknownKey(entry, {"name", "id", "tag", "layer", "active", "position", "rotation",
                                                  "scale", "components", "children"}))
    return Fail(label, "unknown key " + Quote(*key));
  ObjectEntry values;
  JsonReader reader(entry, ReadOptions{false, nullptr});
  if (!reader.ReadFields(values)) return Fail(label, reader.error());
  std::string where = label.empty() ? label : label + " " + Quote(values.name);
  if (values.layer < 0 || values.layer > 31) return Fail(where, "layer " + std::to_string(values.layer) + " is out of range 0 to 31");
  if (!values.rotation.empty() && values.rotation.size() != 3 && values.rotation.size() != 4)
    return Fail(where, "rotation: expected 3 Euler angles or a quaternion of 4 numbers");

  SceneObject& object = existing ? *existing : engine_.CreateObject(values.name, scene_, parent);
  object.SetTag(values.tag);
  object.SetLayer(values.layer);
  Transform& t = object.transform();
  if (!existing) t.SetLocalPosition(values.position);
  if (values.rotation.size() == 3) t.SetLocalEulerAngles({values.rotation[0], values.rotation[1], values.rotation[2]});
  if (values.rotation.size() == 4) t.SetLocalRotation(Quat{values.rotation[0], values.rotation[1], values.rotation[2], values.rotation[3]});
  t.SetLocalScale(values.scale);
  if (!values.id.empty() && !ids_.emplace(values.id, &object).second)
    return Fail(where, "the id " + Quote(values.id) + " is used twice");
  objects_.push_back({&object, &entry, where, values.active});
  return CreateChildren(entry, object, where);
}

bool ObjectTreeBuilder::CreateChildren(const Json& entry, SceneObject& object, const std::string& label) {
  auto children = entry.find("children");
  if (children == entry.end()) return true;
  std::string prefix = label.empty() ? "" : label + " > ";
  if (!children->is_array()) return Fail(prefix + "children", "expected a list of objects, found " + json::Describe(*children));
  for (size_t i = 0; i < children->size(); ++i)
    if (!CreateObject((*children)[i], &object.transform(), prefix + "children[" + std::to_string(i) + "]", nullptr))
      return false;
  return true;
}

bool ObjectTreeBuilder::CreateComponents(const PendingObject& pending) {
  auto list = pending.entry->find("components");
  if (list == pending.entry->end()) return true;
  std::string prefix = pending.label.empty() ? "" : pending.label + " > ";
  if (!list->is_array()) return Fail(prefix + "components", "expected a list of components, found " + json::Describe(*list));
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    std::string label = prefix + "components[" + std::to_string(i) + "]";
    if (!entry.is_object()) return Fail(label, "expected a component entry, found " + json::Describe(entry));
    if (auto key = UnknownKey(entry, {"type", "enabled", "fields"}))
      return Fail(label, "unknown key " + Quote(*key));
    ComponentEntry values;
    JsonReader reader(entry, ReadOptions{false, nullptr});
    if (!reader.ReadFields(values)) return Fail(label, reader.error());
    if (values.type.empty()) return Fail(label, "a component entry needs a \"type\"");
    label += " " + Quote(values.type);
    std::unique_ptr<Component> made = registry_.CreateComponent(values.type);
    if (!made) return Fail(label, "unknown component type " + Quote(values.type));
    Component* component = pending.object->Attach(std::move(made));
    component->SetEnabled(values.enabled);
    auto fields = entry.find("fields");
    components_.push_back({component, fields == entry.end() ? nullptr : &*fields, label});
  }
  return true;
}

bool ObjectTreeBuilder::ReadComponentFields() {
  for (const PendingComponent& p : components_) {
    if (!p.fields) continue;
    JsonReader reader(*p.fields, ReadOptions{true, this});
    if (!reader.ReadFields(*p.component)) return Fail(p.label, reader.error());
  }
  return true;
}

bool ObjectTreeBuilder::Finish() {
  for (const PendingObject& p : objects_)
    if (!CreateComponents(p)) return false;
  if (!ReadComponentFields()) return false;
  for (const PendingObject& p : objects_)
    if (!p.active) p.object->SetActive(false);
  return true;
}

Object* ObjectTreeBuilder::Resolve(const ReferenceForm& ref, std::string_view typeName, FieldVisitor::TypeTest isA,
                                   std::string& error) {
  SceneObject* object = nullptr;
  switch (ref.kind) {
    case ReferenceForm::Kind::Asset:
    case ReferenceForm::Kind::Template:
      return assets_.Resolve(ref, typeName, isA, error);
    case ReferenceForm::Kind::Id: {
      auto it = ids_.find(ref.key);
      if (it != ids_.end()) object = it->second;
      if (!object) error = "no object has the id " + Quote(ref.key);
      break;
    }
    case ReferenceForm::Kind::Object:
      if (root_) {
        Transform* t = ref.key.empty() || ref.key == "." ? &root_->transform() : root_->transform().Find(ref.key);
        object = t ? &t->gameObject() : nullptr;
      } else {
        object = scene_->Find(ref.key);
      }
      if (!object) error = "no object at the path " + Quote(ref.key) + (root_ ? " in this template" : " in this scene");
      break;
  }
  return object ? PickComponent(*object, ref, typeName, isA, error) : nullptr;
}

Object* ObjectTreeBuilder::PickComponent(SceneObject& object, const ReferenceForm& ref, std::string_view typeName,
                                         FieldVisitor::TypeTest isA, std::string& error) const {
  if (!ref.component.empty()) {
    const TypeInfo* info = registry_.Find(ref.component);
    for (const auto& c : object.components())
      if (c->TypeName() == ref.component || (info && info->isA && info->isA(c.get()))) return c.get();
    error = "the object " + Quote(ref.key) + " has no component " + Quote(ref.component);
    return nullptr;
  }
  if (!isA || isA(&object)) return &object;
  for (const auto& c : object.components())
    if (isA(c.get())) return c.get();
  error = "the object " + Quote(ref.key) + " has no component of the type " + std::string(typeName);
  return nullptr;
}

}  // namespace engine

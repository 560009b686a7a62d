#pragma once
// Builds scene objects from the object entries of a scene or template file:
//
//   {"name":"Player","id":"player","tag":"Player","layer":3,"active":true,
//    "position":[0,0,0],"rotation":[0,90,0],"scale":[1,1,1],
//    "components":[{"type":"Fisherman","enabled":true,"fields":{"speed":4.5}}],
//    "children":[ ...more entries... ]}
//
// Only "name" is required. "rotation" is Euler angles in degrees (3 numbers) or a
// quaternion x, y, z, w (4 numbers). The build runs in phases, so that references may point
// forwards: every object first, then every component, then the components' fields, and the
// active flags last. The first error stops the build with a message naming the entry and
// the field; the caller discards what was built. The engine holds construction meanwhile,
// so no hook of a half-built object runs.
#include <map>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/data/ReferenceResolver.h"

namespace engine {

class Component;
class Engine;
class Scene;
class SceneObject;
class Transform;

class ObjectTreeBuilder final : public ReferenceResolver {
 public:
  // `assets` resolves references to data assets and templates.
  ObjectTreeBuilder(Engine& engine, const TypeRegistry& registry, ReferenceResolver& assets)
      : engine_(engine), registry_(registry), assets_(assets) {}

  // A scene document {"objects":[entries]}: its objects become roots of `scene`. Paths in
  // references start at a root object's name.
  bool BuildScene(const Json& document, Scene& scene, std::string& error);
  // A template document (one entry without name, position or rotation) built onto `root`.
  // Paths in references are relative to the root; "." is the root itself.
  bool BuildTemplate(const Json& document, SceneObject& root, std::string& error);

  Object* Resolve(const ReferenceForm& ref, std::string_view typeName, FieldVisitor::TypeTest isA,
                  std::string& error) override;
  const TypeRegistry* registry() const override { return &registry_; }

 private:
  struct PendingObject {
    SceneObject* object;
    const Json* entry;
    std::string label;  // "objects[0] \"Player\" > children[1] \"Roller\""
    bool active;
  };
  struct PendingComponent {
    Component* component;
    const Json* fields;  // none when the entry has no "fields"
    std::string label;
  };
  bool CreateObject(const Json& entry, Transform* parent, const std::string& label, SceneObject* existing);
  bool CreateChildren(const Json& entry, SceneObject& object, const std::string& label);
  bool CreateComponents(const PendingObject& pending);
  bool ReadComponentFields();
  bool Finish();
  bool Fail(const std::string& label, const std::string& message);
  Object* PickComponent(SceneObject& object, const ReferenceForm& ref, std::string_view typeName,
                        FieldVisitor::TypeTest isA, std::string& error) const;

  Engine& engine_;
  const TypeRegistry& registry_;
  ReferenceResolver& assets_;
  Scene* scene_ = nullptr;
  SceneObject* root_ = nullptr;  // templates: the root that relative paths start from
  std::map<std::string, SceneObject*> ids_;
  std::vector<PendingObject> objects_;
  std::vector<PendingComponent> components_;
  std::string error_;
};

}  // namespace engine

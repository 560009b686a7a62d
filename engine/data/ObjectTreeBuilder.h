#pragma once
// Builds scene objects from the object entries of a scene or template file:
//
//   {"name":"Player","id":"player","tag":"Player","layer":3,"active":true,
//    "position":[0,0,0],"rotation":[0,90,0],"scale":[1,1,1],
//    "components":[{"type":"Fisherman","enabled":true,"fields":{"speed":4.5}}],
//    "children":[ ...more entries... ]}
//
// Only "name" is required. "rotation" is Euler angles in degrees (3 numbers) or a
// quaternion x, y, z, w (4 numbers). An entry may instead place a template:
//
//   {"instance":"Stall","name":"Stall 2","position":[3,0,1],"rotation":[0,90,0],"scale":[1,1,1],
//    "overrides":{"Sign/Text.text":"Roe","Shop.price":20}}
//
// which builds the template's objects as part of this build (templates may place templates;
// one that places itself, directly or not, is an error). References inside the template's
// entries resolve within the instance; those in "overrides" (see InstanceOverrides.h) in the
// file that places it.
//
// The build runs in phases, so that references may point forwards: every object first, then
// every component, then the components' fields, then the overrides (inner instances before
// the instances that place them, so the outer file has the last word), and the active flags
// last. The first error stops the build with a message naming the entry and the field; the
// caller discards what was built. The engine holds construction meanwhile, so no hook of a
// half-built object runs.
#include <map>
#include <string>
#include <vector>

#include "engine/data/EntryLabels.h"
#include "engine/data/Json.h"
#include "engine/data/ReferenceResolver.h"
#include "engine/data/TemplateEntries.h"

namespace engine {

class Component;
class Engine;
class FileTemplate;
class ObjectTemplate;
class Scene;
class SceneObject;
class Transform;

class ObjectTreeBuilder final : public ReferenceResolver {
 public:
  // Deepest nesting of object entries, counting children and the entries of placed
  // templates; a deeper tree is refused with an error, never followed down the stack.
  static constexpr int kMaxDepth = 64;
  // Most objects one scene or template may make, counting the objects of every instance as
  // it is expanded, so a template fan-out is refused as soon as it passes the limit.
  static constexpr size_t kMaxObjects = 20000;

  // `assets` resolves references to data assets and templates.
  ObjectTreeBuilder(Engine& engine, const TypeRegistry& registry, ReferenceResolver& assets)
      : engine_(engine), registry_(registry), assets_(assets) {}

  // A scene document {"objects":[entries]}: its objects become roots of `scene`. Paths in
  // references start at a root object's name.
  bool BuildScene(const Json& document, Scene& scene, std::string& error);
  // A template (one entry without name, position or rotation) built onto `root`. Paths in
  // references are relative to the root; "." is the root itself.
  bool BuildTemplate(const FileTemplate& tmpl, SceneObject& root, std::string& error);

  Object* Resolve(const ReferenceForm& ref, std::string_view typeName, FieldVisitor::TypeTest isA,
                  std::string& error) override;
  const TypeRegistry* registry() const override { return &registry_; }

 private:
  // The objects that one file's entries build: the scene or template being built, or an
  // instance placed by another file. References in those entries resolve in it.
  struct Scope {
    SceneObject* root;  // none: the scene's root objects
    std::map<std::string, SceneObject*> ids;
    TemplateEntries* entries;  // the checked entries of a template's file; none for a scene
  };
  struct PendingObject {
    SceneObject* object;
    const Json* entry;  // none: built by code
    int label;
    size_t scope;
    bool active;
  };
  struct PendingComponent {
    Component* component;
    const Json* fields;  // none when the entry has no "fields"
    int label;
    size_t scope;
  };
  struct PendingOverrides {
    SceneObject* root;
    const Json* overrides;
    int label;
    size_t scope;  // of the file that places the instance
  };
  bool CreateObject(const Json& entry, Transform* parent, int label, size_t scope, SceneObject* existing);
  bool CreateChildren(const Json& entry, SceneObject& object, int label, size_t scope);
  bool PlaceObject(const Json& entry, const ObjectEntry& values, Transform* parent, int label, size_t scope,
                   SceneObject* existing);
  bool CreateInstance(const Json& entry, Transform* parent, int label, size_t scope, SceneObject* existing);
  // The plain values of an instance entry, checked; none after an error.
  const InstanceEntry* ReadInstanceEntry(const Json& entry, int label, size_t scope, InstanceEntry& read);
  bool CreateComponent(const PendingObject& pending, const Json& entry, size_t index);
  bool Expand(const ObjectTemplate& tmpl, SceneObject& root, int label, size_t scope);
  bool CreateTemplateRoot(const Json& document, SceneObject& root, int label, size_t scope);
  const ObjectTemplate* FindTemplate(const std::string& name, int label);
  bool RegisterId(const std::string& id, SceneObject& object, int label, size_t scope);
  bool CreateComponents(const PendingObject& pending);
  bool ReadComponentFields();
  bool ApplyAllOverrides();
  bool Finish();
  bool Fail(int label, const std::string& message);
  // The templates being expanded now, as "A" > "B" (empty outside any template).
  std::string PlacingChain() const;
  // An object of another loaded scene ({"object":..., "scene":...}).
  Object* ResolveInScene(const ReferenceForm& ref, std::string_view typeName, FieldVisitor::TypeTest isA,
                         std::string& error);
  Object* PickComponent(SceneObject& object, const ReferenceForm& ref, std::string_view typeName,
                        FieldVisitor::TypeTest isA, std::string& error) const;

  Engine& engine_;
  const TypeRegistry& registry_;
  ReferenceResolver& assets_;
  Scene* scene_ = nullptr;
  std::vector<Scope> scopes_;
  size_t scope_ = 0;                           // the scope references resolve in now
  std::vector<const ObjectTemplate*> placing_;  // the templates being expanded, outermost first
  std::vector<PendingObject> objects_;
  std::vector<PendingComponent> components_;
  std::vector<PendingOverrides> overrides_;
  EntryLabels labels_;
  int depth_ = 0;  // object entries open on the way down
  size_t made_ = 0;  // objects made by this build
  std::string error_;
};

}  // namespace engine

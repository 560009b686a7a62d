/*
 * Builds live objects from the JSON of a scene or a template, expanding nested template instances
 * on the way. CreateObject and its helpers first walk the entries, make the objects, register ids
 * and queue each object and each instance's overrides. Finish then attaches components, reads
 * their fields, applies the overrides and switches off inactive objects, so a reference may point
 * to an object that comes later in the file. Every expanded file template has its own scope of
 * ids, and queued work keeps the index of its scope so that Resolve, called back while fields are
 * read, searches the right file. The first failure ends the build.
 */
#include "engine/data/ObjectTreeBuilder.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/FileTemplate.h"
#include "engine/data/InstanceOverrides.h"
#include "engine/data/JsonReader.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

// The first key of `entry` that is not in `allowed`, or none.
std::optional<std::string> UnknownKey(const Json& entry, std::initializer_list<const char*> allowed) {
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; })) return it.key();
  return std::nullopt;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }
// Indexed("children", 2) gives children[2], the form in which labels name a list element.
std::string Indexed(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// An empty list is valid: no rotation was given, and SetRotation then leaves the transform as it
// is.
bool ValidRotation(const std::vector<float>& r) { return r.empty() || r.size() == 3 || r.size() == 4; }
constexpr const char* kBadRotation = "rotation: expected 3 Euler angles or a quaternion of 4 numbers";

void SetRotation(Transform& t, const std::vector<float>& r) {
  if (r.size() == 3) t.SetLocalEulerAngles({r[0], r[1], r[2]});
  if (r.size() == 4) t.SetLocalRotation(Quat{r[0], r[1], r[2], r[3]});
}

}  // namespace

// Returns false in every case, so a caller can report and leave in one statement. Only the first
// message is kept, which is the one closest to the cause; later calls made while the failure
// travels up change nothing.
bool ObjectTreeBuilder::Fail(int label, const std::string& message) {
  if (!error_.empty()) return false;
  std::string where = labels_.Text(label);
  error_ = where.empty() ? message : where + ": " + message;
  return false;
}

// When this returns false, the objects made up to that point are still in the scene; nothing here
// removes them, so the caller has to deal with a half-built scene.
bool ObjectTreeBuilder::BuildScene(const Json& document, Scene& scene, std::string& error) {
  scene_ = &scene;
  // Scope 0 has no root object, which makes Resolve look up paths in the whole scene. It has no
  // TemplateEntries either, so the entries of a scene are parsed and checked on every build.
  scopes_.push_back({nullptr, {}, nullptr});
  bool ok = [&] {
    const int none = EntryLabels::kNone;
    if (!document.is_object()) return Fail(none, "a scene file holds an object, found " + json::Describe(document));
    if (auto key = UnknownKey(document, {"objects"})) return Fail(none, "unknown key " + Quote(*key));
    auto objects = document.find("objects");
    if (objects == document.end()) return true;  // an empty scene
    if (!objects->is_array())
      return Fail(labels_.Add(none, "objects"), "expected a list of objects, found " + json::Describe(*objects));
    for (size_t i = 0; i < objects->size(); ++i)
      if (!CreateObject((*objects)[i], nullptr, labels_.Add(none, Indexed("objects", i)), 0, nullptr)) return false;
    return Finish();
  }();
  if (!ok) error = error_;
  return ok;
}

// The caller supplies the root, and object paths in the template start from it. The template goes
// onto placing_ before anything is created, so that FindTemplate notices when it places itself,
// directly or through other templates.
bool ObjectTreeBuilder::BuildTemplate(const FileTemplate& tmpl, SceneObject& root, std::string& error) {
  scene_ = root.scene();
  scopes_.push_back({&root, {}, &tmpl.entries()});
  placing_.push_back(&tmpl);
  bool ok = CreateTemplateRoot(tmpl.document(), root, EntryLabels::kNone, 0) && Finish();
  if (!ok) error = error_;
  return ok;
}

// Handing the root on as `existing` makes CreateObject fill that object in instead of making a
// second one. Both BuildTemplate and Expand come through here, so the ban on name, position and
// rotation holds for nested templates too.
bool ObjectTreeBuilder::CreateTemplateRoot(const Json& document, SceneObject& root, int label, size_t scope) {
  if (!document.is_object()) return Fail(label, "a template file holds an object, found " + json::Describe(document));
  for (const char* placed : {"name", "position", "rotation"})
    if (document.contains(placed))
      return Fail(label, Quote(placed) + " of a template's root is given by whoever instantiates it");
  return CreateObject(document, nullptr, label, scope, &root);
}

bool ObjectTreeBuilder::CreateObject(const Json& entry, Transform* parent, int label, size_t scope,
                                     SceneObject* existing) {
  if (!entry.is_object()) return Fail(label, "expected an object entry, found " + json::Describe(entry));
  // Counts the nesting for as long as this call runs, whichever return ends it. Children and
  // template roots both pass through CreateObject, so an instance uses two levels: one for its
  // entry and one for the root entry of its template.
  struct Level {
    int& depth;
    explicit Level(int& d) : depth(++d) {}
    ~Level() { --depth; }
  } level(depth_);
  if (depth_ > kMaxDepth)
    return Fail(label, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels (children and instances)");
  // An entry of a template that was kept by an earlier expansion has passed the checks below, so
  // it goes straight to PlaceObject. In a scene `checked` is null and the full path is taken.
  TemplateEntries* checked = scopes_[scope].entries;
  if (const ObjectEntry* known = checked ? checked->ObjectAt(entry) : nullptr) {
    if (!existing) labels_.Append(label, " " + Quote(known->name));
    return PlaceObject(entry, *known, parent, label, scope, existing);
  }
  // Must come before the key check below, because an instance entry allows a different set of
  // keys.
  if (entry.contains("instance")) return CreateInstance(entry, parent, label, scope, existing);
  if (auto key = UnknownKey(entry, {"name", "id", "tag", "layer", "active", "position", "rotation", "scale",
                                    "components", "children"}))
    return Fail(label, "unknown key " + Quote(*key));
  ObjectEntry values;
  // Not strict, because the entry also holds keys such as "components" and "children" that are
  // handled elsewhere; UnknownKey has already refused misspelled ones. No resolver is given, as
  // references belong in component fields and overrides.
  JsonReader reader(entry, ReadOptions{false, nullptr});
  if (!reader.ReadFields(values)) return Fail(label, reader.error());
  if (!existing) labels_.Append(label, " " + Quote(values.name));
  if (values.layer < 0 || values.layer > 31)
    return Fail(label, "layer " + std::to_string(values.layer) + " is out of range 0 to 31");
  if (!ValidRotation(values.rotation)) return Fail(label, kBadRotation);
  // Kept only after the last check has passed, since a kept entry is not checked again.
  if (checked) checked->Keep(entry, values);
  return PlaceObject(entry, values, parent, label, scope, existing);
}

bool ObjectTreeBuilder::PlaceObject(const Json& entry, const ObjectEntry& values, Transform* parent, int label,
                                    size_t scope, SceneObject* existing) {
  // The depth limit alone does not bound the number of objects. In a chain of 11 templates, each
  // placing two of the next, one instance of the first already makes 1024 of the last without any
  // template placing itself.
  if (++made_ > kMaxObjects) {
    const std::string chain = PlacingChain();
    return Fail(label, "more than " + std::to_string(kMaxObjects) + " objects" +
                           (chain.empty() ? std::string() : ", while placing the templates " + chain));
  }
  SceneObject& object = existing ? *existing : engine_.CreateObject(values.name, scene_, parent);
  object.SetTag(values.tag);
  object.SetLayer(values.layer);
  Transform& t = object.transform();
  if (!existing) t.SetLocalPosition(values.position);
  SetRotation(t, values.rotation);
  t.SetLocalScale(values.scale);
  if (!values.id.empty() && !RegisterId(values.id, object, label, scope)) return false;
  // The record points into the JSON document, which therefore has to stay alive and unchanged
  // until Finish is done. An object is queued before its children, and CreateInstance relies on
  // that order.
  objects_.push_back({&object, &entry, label, scope, values.active});
  return CreateChildren(entry, object, label, scope);
}

bool ObjectTreeBuilder::CreateChildren(const Json& entry, SceneObject& object, int label, size_t scope) {
  auto children = entry.find("children");
  if (children == entry.end()) return true;
  if (!children->is_array())
    return Fail(labels_.Add(label, "children"), "expected a list of objects, found " + json::Describe(*children));
  for (size_t i = 0; i < children->size(); ++i)
    if (!CreateObject((*children)[i], &object.transform(), labels_.Add(label, Indexed("children", i)), scope, nullptr))
      return false;
  return true;
}

// Returns either the kept entry or `read`, which the caller owns and must keep alive while it uses
// the result; null means the failure has been reported.
const InstanceEntry* ObjectTreeBuilder::ReadInstanceEntry(const Json& entry, int label, size_t scope,
                                                          InstanceEntry& read) {
  TemplateEntries* checked = scopes_[scope].entries;
  if (const InstanceEntry* known = checked ? checked->InstanceAt(entry) : nullptr) return known;
  if (auto key = UnknownKey(entry, {"instance", "name", "id", "active", "position", "rotation", "scale", "overrides"})) {
    Fail(label, "unknown key " + Quote(*key) + " in an instance entry");
    return nullptr;
  }
  JsonReader reader(entry, ReadOptions{false, nullptr});
  if (!reader.ReadFields(read)) {
    Fail(label, reader.error());
    return nullptr;
  }
  if (read.instance.empty()) {
    Fail(label, "\"instance\" needs the name of a template");
    return nullptr;
  }
  if (read.name.empty()) read.name = read.instance;
  // A bad rotation is not reported here but by CreateInstance, once the label names the instance.
  // Until then the entry must not be kept as checked.
  if (ValidRotation(read.rotation) && checked) checked->Keep(entry, read);
  return &read;
}

bool ObjectTreeBuilder::CreateInstance(const Json& entry, Transform* parent, int label, size_t scope,
                                       SceneObject* existing) {
  InstanceEntry read;
  const InstanceEntry* checked = ReadInstanceEntry(entry, label, scope, read);
  if (!checked) return false;
  const InstanceEntry& values = *checked;
  labels_.Append(label, (existing ? std::string() : " " + Quote(values.name)) + " (instance of " + Quote(values.instance) + ")");
  if (!ValidRotation(values.rotation)) return Fail(label, kBadRotation);
  const ObjectTemplate* tmpl = FindTemplate(values.instance, label);
  if (!tmpl) return false;

  SceneObject& root = existing ? *existing : engine_.CreateObject(values.name, scene_, parent);
  // The id goes into the scope of the file that places the instance. An id in the template's own
  // root entry goes into the template's scope, so the same object can have one in each.
  if (!values.id.empty() && !RegisterId(values.id, root, label, scope)) return false;
  // Remembers where the root's record will be: every path through Expand queues the root before
  // anything below it, even when the template's root is itself an instance.
  const size_t first = objects_.size();
  if (!Expand(*tmpl, root, label, scope)) return false;
  // The instance entry places the root over what the template's root entry says.
  Transform& t = root.transform();
  if (!existing) t.SetLocalPosition(values.position);
  SetRotation(t, values.rotation);
  // The key itself is tested because values.scale holds a default when the key is missing, and
  // that would overwrite the scale set by the template. The same goes for "active" below.
  if (entry.contains("scale")) t.SetLocalScale(values.scale);
  if (entry.contains("active")) objects_[first].active = values.active;
  auto overrides = entry.find("overrides");
  // Recorded after the template's own instances, so theirs are applied first.
  if (overrides != entry.end()) overrides_.push_back({&root, &*overrides, label, scope});
  return true;
}

// Finds a template by name and refuses one that is still being expanded, which would otherwise
// nest until a limit stopped it. With A, B and C on placing_, a request for B reports "B" > "C" >
// "B".
const ObjectTemplate* ObjectTreeBuilder::FindTemplate(const std::string& name, int label) {
  ReferenceForm form;
  form.kind = ReferenceForm::Kind::Template;
  form.key = name;
  std::string why;
  const auto* tmpl = dynamic_cast<const ObjectTemplate*>(assets_.Resolve(form, "ObjectTemplate", nullptr, why));
  if (!tmpl) {
    Fail(label, why.empty() ? Quote(name) + " is not a template" : why);
    return nullptr;
  }
  auto placed = std::find(placing_.begin(), placing_.end(), tmpl);
  if (placed == placing_.end()) return tmpl;
  std::string chain;
  for (auto it = placed; it != placing_.end(); ++it) chain += Quote((*it)->GetName()) + " > ";
  Fail(label, "the template " + Quote(name) + " places itself: " + chain + Quote(name));
  return nullptr;
}

std::string ObjectTreeBuilder::PlacingChain() const {
  std::string chain;
  for (const ObjectTemplate* t : placing_) chain += (chain.empty() ? "" : " > ") + Quote(t->GetName());
  return chain;
}

// The two kinds of template differ in when work is done: a file template only queues its
// components for Finish, while one built by code populates the root at once. The latter still
// queues a record, with no entry, so that CreateInstance finds the root at its expected index.
bool ObjectTreeBuilder::Expand(const ObjectTemplate& tmpl, SceneObject& root, int label, size_t scope) {
  const auto* file = dynamic_cast<const FileTemplate*>(&tmpl);
  if (!file) {
    // A template built by code makes its objects now; their hooks wait like the others'.
    objects_.push_back({&root, nullptr, label, scope, true});
    std::string why;
    return tmpl.Populate(root, why) || Fail(label, why);
  }
  // The new scope stays in scopes_ after the expansion, unlike the entry in placing_, because
  // queued components and overrides refer to it by index until Finish.
  scopes_.push_back({&root, {}, &file->entries()});
  placing_.push_back(&tmpl);
  bool ok = CreateTemplateRoot(file->document(), root, labels_.AddFile(label, file->file()), scopes_.size() - 1);
  placing_.pop_back();
  return ok;
}

// Ids need to be unique only within one scope, so two instances of a template with the id "door"
// do not clash.
bool ObjectTreeBuilder::RegisterId(const std::string& id, SceneObject& object, int label, size_t scope) {
  if (scopes_[scope].ids.emplace(id, &object).second) return true;
  return Fail(label, "the id " + Quote(id) + " is used twice");
}

bool ObjectTreeBuilder::CreateComponents(const PendingObject& pending) {
  if (!pending.entry) return true;
  auto list = pending.entry->find("components");
  if (list == pending.entry->end()) return true;
  if (!list->is_array())
    return Fail(labels_.Add(pending.label, "components"), "expected a list of components, found " + json::Describe(*list));
  for (size_t i = 0; i < list->size(); ++i)
    if (!CreateComponent(pending, (*list)[i], i)) return false;
  return true;
}

// Attaches the component but leaves its fields for ReadComponentFields, since they may refer to
// components that do not exist yet.
bool ObjectTreeBuilder::CreateComponent(const PendingObject& pending, const Json& entry, size_t index) {
  TemplateEntries* checked = scopes_[pending.scope].entries;
  const TemplateEntries::Component* known = checked ? checked->ComponentAt(entry) : nullptr;
  TemplateEntries::Component read;
  const int label = labels_.Add(pending.label, known ? known->label : Indexed("components", index));
  if (!known) {
    if (!entry.is_object()) return Fail(label, "expected a component entry, found " + json::Describe(entry));
    if (auto key = UnknownKey(entry, {"type", "enabled", "fields"})) return Fail(label, "unknown key " + Quote(*key));
    JsonReader reader(entry, ReadOptions{false, nullptr});
    if (!reader.ReadFields(read.values)) return Fail(label, reader.error());
    if (read.values.type.empty()) return Fail(label, "a component entry needs a \"type\"");
    labels_.Append(label, " " + Quote(read.values.type));
    // Stores the label part with the type already in it, such as components[0] "Door", so a later
    // expansion gives the same messages without reading the entry again.
    read.label = labels_.OwnPart(label);
    auto fields = entry.find("fields");
    read.fields = fields == entry.end() ? nullptr : &*fields;
  }
  const TemplateEntries::Component& c = known ? *known : read;
  // The type is looked up each time: whether a name has a type is the registry's to say.
  std::unique_ptr<Component> made = registry_.CreateComponent(c.values.type);
  if (!made) return Fail(label, "unknown component type " + Quote(c.values.type));
  // Comes after the type lookup, so an entry with an unknown type is never kept.
  if (!known && checked) checked->Keep(entry, read);
  Component* component = pending.object->Attach(std::move(made));
  component->SetEnabled(c.values.enabled);
  components_.push_back({component, c.fields, label, pending.scope});
  return true;
}

bool ObjectTreeBuilder::ReadComponentFields() {
  for (const PendingComponent& p : components_) {
    if (!p.fields) continue;
    // The reader calls back into Resolve, which has no scope parameter and takes it from scope_.
    // Without this line, ids and paths would be looked up in the scope of the component read
    // before.
    scope_ = p.scope;
    JsonReader reader(*p.fields, ReadOptions{true, this});
    if (!reader.ReadFields(*p.component)) return Fail(p.label, reader.error());
  }
  return true;
}

bool ObjectTreeBuilder::ApplyAllOverrides() {
  for (const PendingOverrides& p : overrides_) {
    // Overrides use the scope of the file that wrote them, not that of the template they change,
    // so their references name objects as seen from the placing file.
    scope_ = p.scope;
    std::string why;
    if (!ApplyOverrides(*p.root, *p.overrides, registry_, *this, why)) return Fail(p.label, why);
  }
  return true;
}

// Each step runs for all objects before the next begins: fields need every component attached, and
// overrides come after the fields so that their values win.
bool ObjectTreeBuilder::Finish() {
  for (const PendingObject& p : objects_)
    if (!CreateComponents(p)) return false;
  if (!ReadComponentFields() || !ApplyAllOverrides()) return false;
  for (const PendingObject& p : objects_)
    if (!p.active) p.object->SetActive(false);
  return true;
}

// Turns a reference into an object or component. Assets and templates are left to assets_; ids and
// paths are searched in the current scope, and PickComponent then chooses what on the object is
// meant.
Object* ObjectTreeBuilder::Resolve(const ReferenceForm& ref, std::string_view typeName, FieldVisitor::TypeTest isA,
                                   std::string& error) {
  const Scope& scope = scopes_[scope_];
  SceneObject* object = nullptr;
  switch (ref.kind) {
    case ReferenceForm::Kind::Asset:
    case ReferenceForm::Kind::Template:
      return assets_.Resolve(ref, typeName, isA, error);
    case ReferenceForm::Kind::Id: {
      auto it = scope.ids.find(ref.key);
      if (it != scope.ids.end()) object = it->second;
      if (!object) error = "no object has the id " + Quote(ref.key);
      break;
    }
    case ReferenceForm::Kind::Object:
      if (!ref.scene.empty()) return ResolveInScene(ref, typeName, isA, error);
      // Inside a template, paths are relative to its root, and an empty path or "." is the root
      // itself. This keeps a reference within its own instance when the template is placed several
      // times.
      if (scope.root) {
        Transform* t = ref.key.empty() || ref.key == "." ? &scope.root->transform() : scope.root->transform().Find(ref.key);
        object = t ? &t->gameObject() : nullptr;
      } else {
        object = scene_->Find(ref.key);
      }
      if (!object) error = "no object at the path " + Quote(ref.key) + (scope.root ? " in this template" : " in this scene");
      break;
  }
  return object ? PickComponent(*object, ref, typeName, isA, error) : nullptr;
}

// Handles references that name a scene. That scene must be loaded already, and it may not be the
// one under construction, whose objects are reached by a path without a scene name.
Object* ObjectTreeBuilder::ResolveInScene(const ReferenceForm& ref, std::string_view typeName,
                                          FieldVisitor::TypeTest isA, std::string& error) {
  const Scene* other = engine_.scenes().GetSceneByName(ref.scene);
  if (!other || other == scene_) {
    error = "the scene " + Quote(ref.scene) + (other ? " is the one being built" : " is not loaded");
    return nullptr;
  }
  SceneObject* object = other->Find(ref.key);
  if (!object) {
    error = "no object at the path " + Quote(ref.key) + " in the scene " + Quote(ref.scene);
    return nullptr;
  }
  return PickComponent(*object, ref, typeName, isA, error);
}

Object* ObjectTreeBuilder::PickComponent(SceneObject& object, const ReferenceForm& ref, std::string_view typeName,
                                         FieldVisitor::TypeTest isA, std::string& error) const {
  if (!ref.component.empty()) {
    // With the type's test available, a component of a type derived from the named one matches as
    // well; a name the registry does not know can still match by its exact type name.
    const TypeInfo* info = registry_.Find(ref.component);
    for (const auto& c : object.components())
      if (c->TypeName() == ref.component || (info && info->isA && info->isA(c.get()))) return c.get();
    error = "the object " + Quote(ref.key) + " has no component " + Quote(ref.component);
    return nullptr;
  }
  // No component was named, so the field's type decides: the object itself if it fits or if there
  // is no test, else the first component that fits, in the order of the object's component list.
  if (!isA || isA(&object)) return &object;
  for (const auto& c : object.components())
    if (isA(c.get())) return c.get();
  error = "the object " + Quote(ref.key) + " has no component of the type " + std::string(typeName);
  return nullptr;
}

}  // namespace engine

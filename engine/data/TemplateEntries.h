#pragma once
// The plain values of the entries of a scene or template file (see ObjectTreeBuilder.h), and
// what a template's entries were found to hold the first time they were built. The checks of
// an entry (its keys, its values, its component's type name) depend on nothing but the entry
// itself, and a template's document never changes, so an entry that passed them once passes
// them again with the same values: later builds take them from here instead of reading the
// entry anew.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/data/Json.h"

namespace engine {

// What an object entry and an instance entry both give: the object's name, id, activity
// and placement.
struct PlacedEntry {
  std::string name;
  std::string id;
  bool active = true;
  Vec3 position{};
  std::vector<float> rotation;
  Vec3 scale{1, 1, 1};
  void VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("id", id);
    v.Field("active", active);
    v.Field("position", position);
    v.Field("rotation", rotation);
    v.Field("scale", scale);
  }
};

struct ObjectEntry : PlacedEntry {
  std::string tag = "Untagged";
  int32_t layer = 0;
  ObjectEntry() { name = "GameObject"; }
  void VisitFields(FieldVisitor& v) {
    PlacedEntry::VisitFields(v);
    v.Field("tag", tag);
    v.Field("layer", layer);
  }
};

// An entry that places a template; "overrides" is read later. Its name defaults to the
// template's.
struct InstanceEntry : PlacedEntry {
  std::string instance;
  void VisitFields(FieldVisitor& v) {
    v.Field("instance", instance);
    PlacedEntry::VisitFields(v);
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

// Entries of one template document that passed their checks, by address in the document.
class TemplateEntries {
 public:
  struct Component {
    ComponentEntry values;
    std::string label;   // the entry's own part of its label ("components[2] \"Roe\"")
    const Json* fields = nullptr;  // none when the entry has no "fields"
  };

  const ObjectEntry* ObjectAt(const Json& entry) const { return Find(objects_, entry); }
  const InstanceEntry* InstanceAt(const Json& entry) const { return Find(instances_, entry); }
  const Component* ComponentAt(const Json& entry) const { return Find(components_, entry); }
  void Keep(const Json& entry, const ObjectEntry& values) { objects_.emplace(&entry, values); }
  void Keep(const Json& entry, const InstanceEntry& values) { instances_.emplace(&entry, values); }
  void Keep(const Json& entry, Component checked) { components_.emplace(&entry, std::move(checked)); }

 private:
  template <class T>
  static const T* Find(const std::unordered_map<const Json*, T>& map, const Json& entry) {
    auto it = map.find(&entry);
    return it == map.end() ? nullptr : &it->second;
  }
  std::unordered_map<const Json*, ObjectEntry> objects_;
  std::unordered_map<const Json*, InstanceEntry> instances_;
  std::unordered_map<const Json*, Component> components_;
};

}  // namespace engine

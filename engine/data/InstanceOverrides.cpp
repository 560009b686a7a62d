/*
 * Applies overrides one key at a time, in the order they were written. A key is split into path,
 * component and field, the object and component are looked up, and the value is read by a strict
 * JsonReader. The first failing key ends the loop; keys before it stay applied, so on false the
 * instance may be partly changed.
 */
#include "engine/data/InstanceOverrides.h"

#include "engine/core/SceneObject.h"
#include "engine/data/JsonReader.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

struct OverrideKey {
  std::string_view path;       // of child names; empty: the root
  std::string_view component;  // short or full type name ("Probe", "Tests.Probe")
  std::string_view field;
};

// "Fills/Fill0/Tests.Probe.count" gives path "Fills/Fill0", component "Tests.Probe" and field
// "count". The last slash is cut first, so dots in child names do not matter. The results are
// views into `key` and must not outlive it.
bool ParseKey(std::string_view key, OverrideKey& out) {
  size_t slash = key.rfind('/');
  out.path = slash == std::string_view::npos ? std::string_view() : key.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? key : key.substr(slash + 1);
  size_t dot = rest.rfind('.');
  // Refuses "Probe" (no dot), ".count" (no component) and "Probe." (no field).
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) return false;
  out.component = rest.substr(0, dot);
  out.field = rest.substr(dot + 1);
  return true;
}

// The first component that matches wins, by exact name or by isA, so a derived component listed
// earlier is chosen over an exact match after it. For a type the registry does not know, only the
// name is compared.
Component* FindComponent(SceneObject& object, std::string_view type, const TypeRegistry& registry) {
  const TypeInfo* info = registry.Find(type);
  for (const auto& c : object.components())
    if (c->TypeName() == type || (info && info->isA && info->isA(c.get()))) return c.get();
  return nullptr;
}

bool ApplyOne(SceneObject& root, std::string_view key, const Json& value, const TypeRegistry& registry,
              ReferenceResolver& resolver, std::string& error) {
  OverrideKey parts;
  if (!ParseKey(key, parts)) {
    error = "expected \"path/Component.field\" (or \"Component.field\" for the instance's root)";
    return false;
  }
  SceneObject* object = &root;
  if (!parts.path.empty()) {
    Transform* found = root.transform().Find(parts.path);
    if (!found) {
      error = "no object at the path " + Quote(parts.path) + " in the instance";
      return false;
    }
    object = &found->gameObject();
  }
  Component* component = FindComponent(*object, parts.component, registry);
  if (!component) {
    error = (parts.path.empty() ? std::string("the instance's root") : "the object " + Quote(parts.path)) +
            " has no component " + Quote(parts.component);
    return false;
  }
  // Wrapping the value in a one-key object lets the ordinary field reader do the work: the
  // component's other fields are missing keys and keep their values, and strict mode reports a
  // field name that does not exist.
  Json one = Json::object();
  one[std::string(parts.field)] = value;
  JsonReader reader(one, ReadOptions{true, &resolver});
  if (reader.ReadFields(*component)) return true;
  error = reader.error();
  return false;
}

}  // namespace

bool ApplyOverrides(SceneObject& root, const Json& overrides, const TypeRegistry& registry,
                    ReferenceResolver& resolver, std::string& error) {
  if (!overrides.is_object()) {
    error = "overrides: expected an object of \"path/Component.field\" keys, found " + json::Describe(overrides);
    return false;
  }
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    std::string why;
    if (!ApplyOne(root, it.key(), it.value(), registry, resolver, why)) {
      error = "overrides[" + Quote(it.key()) + "]: " + why;
      return false;
    }
  }
  return true;
}

}  // namespace engine

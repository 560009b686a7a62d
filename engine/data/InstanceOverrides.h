#pragma once
// Sets the field overrides of a template instance on the objects it built:
//   "overrides": {"RoeContainer.fillPercent": 0.5, "Fills/Fill0/MeshRenderer.materials": [...]}
// Each key is a path of child names from the instance's root (none: the root itself), then
// the component's type and, after the last ".", the field. Values are read like the field's
// value in a component entry; references resolve in the file that places the instance.
#include <string>

#include "engine/data/Json.h"

namespace engine {

class ReferenceResolver;
class SceneObject;
class TypeRegistry;

// False with `error` set to the key and the message ("overrides[\"Lid/Probe.count\"]: ...").
bool ApplyOverrides(SceneObject& root, const Json& overrides, const TypeRegistry& registry,
                    ReferenceResolver& resolver, std::string& error);

}  // namespace engine

#pragma once
// Turns references read from a file into objects. Each kind of file has its own resolver:
// saved files and asset files see only data assets and templates, scene files also see
// the objects of the scene being built.
#include <string>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/data/ReferenceForm.h"

namespace engine {

class TypeRegistry;

class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  // The object `ref` names, or null with `error` set. `isA` (may be null) tests the
  // field's type `typeName`; a resolver uses it to pick a component from an object.
  virtual Object* Resolve(const ReferenceForm& ref, std::string_view typeName, FieldVisitor::TypeTest isA,
                          std::string& error) = 0;
  // The registry whose operations wired listeners call; null where no events are wired.
  virtual const TypeRegistry* registry() const { return nullptr; }
};

}  // namespace engine

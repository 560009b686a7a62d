#pragma once
// Resolves references to data assets and templates through the engine's named resources,
// loading them from the content folder when they are not loaded yet. Used for saved files,
// which refer to assets by their stable names.
#include "engine/data/ReferenceResolver.h"

namespace engine {

class Resources;

class ResourceResolver final : public ReferenceResolver {
 public:
  explicit ResourceResolver(Resources& resources) : resources_(resources) {}
  Object* Resolve(const ReferenceForm& ref, std::string_view typeName, FieldVisitor::TypeTest isA,
                  std::string& error) override;

 private:
  Resources& resources_;
};

}  // namespace engine

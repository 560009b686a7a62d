/*
 * Looks up data assets and templates by name in the engine's resources and refuses references to
 * scene objects.
 */
#include "engine/data/ResourceResolver.h"

#include "engine/core/Resources.h"

namespace engine {

Object* ResourceResolver::Resolve(const ReferenceForm& ref, std::string_view typeName, FieldVisitor::TypeTest,
                                  std::string& error) {
  if (ref.kind == ReferenceForm::Kind::Object || ref.kind == ReferenceForm::Kind::Id) {
    error = "only data assets and templates can be referred to here";
    return nullptr;
  }
  // A template is looked up under its fixed type name; for an asset the field's declared type
  // decides.
  std::string type = ref.kind == ReferenceForm::Kind::Template ? "ObjectTemplate" : std::string(typeName);
  DataAsset* asset = resources_.LoadAny(type, ref.key);
  if (!asset) error = "there is no data asset named \"" + ref.key + "\"";
  return asset;
}

}  // namespace engine

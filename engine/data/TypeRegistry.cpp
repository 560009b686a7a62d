/*
 * Stores the registered types and answers lookups by name, for factories and for operations.
 * Searches are linear in registration order, so the first match wins.
 */
#include "engine/data/TypeRegistry.h"

namespace engine {

const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
  for (const auto& op : operations)
    if (op.name == operation) return &op;
  return nullptr;
}

// Matches on the short name alone; for a name already present, the new fullName is ignored.
TypeInfo& TypeRegistry::Slot(std::string name, std::string fullName) {
  for (auto& t : types_)
    if (t->name == name) return *t;
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->fullName = std::move(fullName);
  // Entries are held by pointer, so a TypeInfo keeps its address while the vector grows; Entry
  // relies on that.
  types_.push_back(std::move(info));
  return *types_.back();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  for (const auto& t : types_)
    if (t->name == name || t->fullName == name) return t.get();
  return nullptr;
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view type) const {
  const TypeInfo* info = Find(type);
  // Gives null both for an unknown name and for a type registered without a factory.
  return info && info->makeComponent ? info->makeComponent() : nullptr;
}

std::shared_ptr<DataAsset> TypeRegistry::CreateAsset(std::string_view type) const {
  const TypeInfo* info = Find(type);
  return info && info->makeAsset ? info->makeAsset() : nullptr;
}

const OperationInfo* TypeRegistry::FindOperation(const Object& target, std::string_view operation) const {
  if (const TypeInfo* own = Find(target.TypeName()))
    if (const OperationInfo* op = own->FindOperation(operation)) return op;
  for (const auto& t : types_)
    if (t->isA && t->isA(&target))
      if (const OperationInfo* op = t->FindOperation(operation)) return op;
  return nullptr;
}

}  // namespace engine

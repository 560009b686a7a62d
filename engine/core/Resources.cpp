/*
 * Serves named assets from a map and calls the loader only on a miss.
 */
#include "engine/core/Resources.h"

namespace engine {

DataAsset* Resources::Add(std::shared_ptr<DataAsset> asset) {
  DataAsset* raw = asset.get();
  if (raw) byName_[raw->GetName()] = std::move(asset);
  return raw;
}

DataAsset* Resources::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

DataAsset* Resources::LoadAny(const std::string& type, const std::string& name) {
  if (DataAsset* found = Find(name)) return found;
  if (!loader_) return nullptr;
  ++loads_;
  std::shared_ptr<DataAsset> asset = loader_(type, name);
  if (!asset) return nullptr;
  // Add files the asset under its own name, so the next lookup hits only if that equals the
  // requested name.
  return Add(std::move(asset));
}

}  // namespace engine

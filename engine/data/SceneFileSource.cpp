/*
 * Forwards scene lookups, listing and builds to the shared Content; the names come from its
 * directory, and the engine passed to a build goes unused.
 */
#include "engine/data/SceneFileSource.h"

#include "engine/data/Content.h"

namespace engine {

bool SceneFileSource::HasScene(const std::string& name) const { return content_->HasScene(name); }
std::vector<std::string> SceneFileSource::SceneNames() const { return Content::SceneNamesIn(content_->directory()); }

bool SceneFileSource::BuildScene(const std::string& name, Scene& scene, Engine& /*engine*/, std::string& error) {
  return content_->BuildScene(name, scene, error);
}

}  // namespace engine

/*
 * Finds scenes registered as C++ builders by name and runs the matching one; an unknown name sets
 * the error and leaves the scene untouched.
 */
#include "engine/core/SceneSource.h"

namespace engine {

std::vector<std::string> SceneLibrary::SceneNames() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : builders_) names.push_back(name);
  return names;
}

bool SceneLibrary::BuildScene(const std::string& name, Scene& scene, Engine& engine, std::string& error) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    error = "no such scene";
    return false;
  }
  it->second(scene, engine);
  return true;
}

}  // namespace engine

/*
 * Runs the builder registered under a name; an unknown name sets `error` and leaves the scene
 * untouched.
 */
#include "engine/core/SceneSource.h"

namespace engine {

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

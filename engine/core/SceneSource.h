#pragma once
// Where scenes come from: scenes built by code, or (in the data layer) scene files.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Scene;

class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual bool HasScene(const std::string& name) const = 0;
  // The names of all its scenes, in no particular order.
  virtual std::vector<std::string> SceneNames() const = 0;
  // Fills `scene` with its objects. Returns false with `error` set when the scene is bad;
  // the engine then discards what was built.
  virtual bool BuildScene(const std::string& name, Scene& scene, Engine& engine, std::string& error) = 0;
};

// Scenes registered as C++ builders (feature sandboxes and tests).
class SceneLibrary : public SceneSource {
 public:
  using Builder = std::function<void(Scene&, Engine&)>;
  void Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
  bool HasScene(const std::string& name) const override { return builders_.count(name) != 0; }
  std::vector<std::string> SceneNames() const override;
  bool BuildScene(const std::string& name, Scene& scene, Engine& engine, std::string& error) override;

 private:
  std::map<std::string, Builder> builders_;
};

}  // namespace engine

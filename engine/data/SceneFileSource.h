#pragma once
// Scenes read from the scene files of a content folder.
#include <memory>

#include "engine/core/SceneSource.h"

namespace engine {

class Content;

class SceneFileSource final : public SceneSource {
 public:
  explicit SceneFileSource(std::shared_ptr<Content> content) : content_(std::move(content)) {}
  bool HasScene(const std::string& name) const override;
  std::vector<std::string> SceneNames() const override;
  bool BuildScene(const std::string& name, Scene& scene, Engine& engine, std::string& error) override;

 private:
  std::shared_ptr<Content> content_;
};

}  // namespace engine

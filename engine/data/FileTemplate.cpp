#include "engine/data/FileTemplate.h"

#include "engine/data/Content.h"
#include "engine/data/ObjectTreeBuilder.h"

namespace engine {

FileTemplate::FileTemplate(std::string name, std::string file, Json document, std::shared_ptr<Content> content)
    : file_(std::move(file)), document_(std::move(document)), content_(std::move(content)) {
  SetName(std::move(name));
}

bool FileTemplate::Populate(SceneObject& root, std::string& error) const {
  ObjectTreeBuilder builder(content_->engine(), *content_->registry(), *content_);
  if (builder.BuildTemplate(*this, root, error)) return true;
  error = file_ + ": " + error;
  return false;
}

}  // namespace engine

/*
 * Builds a template's objects from its parsed document with a new ObjectTreeBuilder for each call,
 * and puts the file name in front of any error.
 */
#include "engine/data/FileTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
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

bool FileTemplate::Check(std::string& error) const {
  Engine& engine = content_->engine();
  // The scratch object is both created and destroyed inside the hold, so it is gone before
  // construction resumes. A failed build takes the same path, because the result is returned only
  // after the release.
  engine.HoldConstruction();
  SceneObject& scratch = engine.CreateObject(GetName(), &engine.scenes().persistentScene());
  bool ok = Populate(scratch, error);
  engine.DestroyImmediate(&scratch);
  engine.ReleaseConstruction();
  return ok;
}

}  // namespace engine

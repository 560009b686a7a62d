#pragma once
// An object template read from a template file; each instantiation builds the objects
// anew from the file's entry, taking what the first build checked from entries().
#include <memory>

#include "engine/core/ObjectTemplate.h"
#include "engine/data/Json.h"
#include "engine/data/TemplateEntries.h"

namespace engine {

class Content;

class FileTemplate final : public ObjectTemplate {
 public:
  FileTemplate(std::string name, std::string file, Json document, std::shared_ptr<Content> content);
  bool Populate(SceneObject& root, std::string& error) const override;
  // Builds the template once onto a scratch object, without running any hook, and throws
  // it away: every key, field, reference and override is checked when the content loads,
  // not when the template is first instantiated.
  bool Check(std::string& error) const;
  const std::string& file() const { return file_; }
  const Json& document() const { return document_; }
  // What builds of this template learnt about its entries, for the builds after them.
  TemplateEntries& entries() const { return entries_; }

 private:
  std::string file_;
  Json document_;
  std::shared_ptr<Content> content_;
  mutable TemplateEntries entries_;
};

}  // namespace engine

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
  // Takes the entry of an edited template file in place of the old one, so that every
  // holder of this template builds the new entry from now on. `Check` the new entry on a
  // template of its own first.
  void ReplaceDocument(Json document) {
    document_ = std::move(document);
    entries_ = {};
  }
  // What builds of this template learnt about its entries, for the builds after them.
  TemplateEntries& entries() const { return entries_; }

 private:
  std::string file_;
  Json document_;
  std::shared_ptr<Content> content_;
  mutable TemplateEntries entries_;
};

}  // namespace engine

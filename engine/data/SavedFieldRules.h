#pragma once
// Field rules for an asset just read from a saved file: a value that breaks its rule gets
// one warning naming the file and the field, and a safe value — the authored one, from the
// snapshot taken before the file was read, or the repair the rule gives.
#include <string>

#include "engine/core/FieldRules.h"
#include "engine/data/Json.h"

namespace engine {

class Log;
class Object;
class ReferenceResolver;

class SavedFieldRules final : public FieldRules {
 public:
  // `authored` holds the object's fields as they were before the file was read.
  SavedFieldRules(Object& object, Json authored, ReferenceResolver* resolver, std::string file, Log& log)
      : object_(object), authored_(std::move(authored)), resolver_(resolver), file_(std::move(file)), log_(log) {}

  bool ReadAuthored(const char* field, const std::function<void(FieldVisitor&)>& read) override;
  int repairs() const { return repairs_; }

 protected:
  void Restore(const char* field, const std::string& why) override;
  void Repair(const char* field, const std::string& why, const std::function<void()>& repair,
              const std::string& repaired) override;

 private:
  void Warn(const std::string& why, const std::string& instead);

  Object& object_;
  Json authored_;
  ReferenceResolver* resolver_;
  std::string file_;
  Log& log_;
  int repairs_ = 0;
};

}  // namespace engine

#pragma once
// Field rules for authored content: the first value that breaks its rule fails the load,
// with a message naming the field. Content has no other authored value to fall back on.
#include <string>

#include "engine/core/FieldRules.h"

namespace engine {

class ContentFieldRules final : public FieldRules {
 public:
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  bool ReadAuthored(const char*, const std::function<void(FieldVisitor&)>&) override { return false; }

 protected:
  void Restore(const char* /*field*/, const std::string& why) override { Fail(why); }
  void Repair(const char* /*field*/, const std::string& why, const std::function<void()>& /*repair*/,
              const std::string& /*repaired*/) override {
    Fail(why);
  }

 private:
  void Fail(const std::string& why) {
    if (error_.empty()) error_ = why;
  }
  std::string error_;
};

}  // namespace engine

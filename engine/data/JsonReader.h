#pragma once
// Reads serialized fields from a JSON value into an existing object, in place: a present
// key sets its field, a missing key keeps the field's value. In strict mode (authored
// content) a key that matches no field is an error; otherwise (saved files) it is ignored.
// The first error stops the reading and is kept with the path of the field
// ("Currencies[2].count: expected an integer, found the string \"x\""); the fields read
// before it keep their new values, so callers discard or roll back the object.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/data/Json.h"

namespace engine {

class ReferenceResolver;

struct ReadOptions {
  bool strict = true;
  ReferenceResolver* resolver = nullptr;  // none: every reference is an error
};

class JsonReader final : public FieldVisitor {
 public:
  JsonReader(const Json& root, ReadOptions options) : root_(root), options_(options) {}

  // Reads the fields of an object or record from a JSON object.
  template <class T>
  bool ReadFields(T& value) {
    if (!root_.is_object()) return Fail(nullptr, "expected an object, found " + json::Describe(root_));
    Push(&root_, nullptr);
    value.VisitFields(*this);
    Pop();
    return !failed_;
  }
  // Reads any supported value (a number, a list, a record) from the whole JSON value.
  template <class T>
  bool ReadValue(T& value) {
    Frame top;
    top.node = &root_;
    top.single = true;
    frames_.push_back(std::move(top));
    Field(nullptr, value);
    frames_.clear();
    used_.clear();
    return !failed_;
  }
  bool ok() const { return !failed_; }
  const std::string& error() const { return error_; }

  bool IsReading() const override { return true; }
  void Value(const char* name, int32_t& v) override;
  void Value(const char* name, float& v) override;
  void Value(const char* name, bool& v) override;
  void Value(const char* name, std::string& v) override;
  void Value(const char* name, Vec2& v) override;
  void Value(const char* name, Vec2i& v) override;
  void Value(const char* name, Vec3& v) override;
  void Value(const char* name, Quat& v) override;
  void Value(const char* name, Rgba& v) override;
  // A name of `names`, or a number as for an int; a set of flags also as a list of names.
  void Enumeration(const char* name, int32_t& v, std::span<const EnumName> names, bool flags) override;
  bool BeginRecord(const char* name) override;
  void EndRecord() override { Pop(); }
  bool BeginArray(const char* name, size_t& count) override;
  void EndArray() override { Pop(); }
  void Reference(const char* name, Object*& target, std::string_view typeName) override {
    Reference(name, target, typeName, nullptr);
  }
  void Reference(const char* name, Object*& target, std::string_view typeName, TypeTest isA) override;
  void Event(const char* name, WiredEventSlot& slot) override;

 private:
  // An open record or array. Its path, for messages, is made only when a message needs it,
  // from the names and indices it was taken under.
  struct Frame {
    const Json* node = nullptr;
    const char* name = nullptr;  // the field it was taken as; none for an element or the top
    size_t takenAt = 0;          // the frame below's nextIndex when it was taken
    size_t nextIndex = 0;        // arrays: the next element to hand out
    size_t usedFrom = 0;         // records: where its keys that matched a field start in used_
    bool single = false;         // the whole document is one nameless value
  };
  // The JSON under `name` in the open record (or the next element of the open array);
  // none when absent or after an error.
  const Json* Take(const char* name);
  // Opens `node`, taken under `name` from the open frame (none: the top).
  void Push(const Json* node, const char* name);
  void Pop();
  std::string PathOf(const char* name) const;
  // The path of frames_[i]; and that of a value taken under `name` from frames_[i] while its
  // nextIndex was `nextIndex`.
  std::string PathAt(size_t i) const;
  std::string PathBelow(size_t i, const char* name, size_t nextIndex) const;
  bool Fail(const char* name, const std::string& message);
  bool ReadFloats(const char* name, float* out, size_t n);
  void ReadInt(const char* name, const Json& n, int32_t& v);

  const Json& root_;
  ReadOptions options_;
  std::vector<Frame> frames_;
  std::vector<std::string_view> used_;  // the open records' matched keys, innermost last
  bool failed_ = false;
  std::string error_;
};

}  // namespace engine

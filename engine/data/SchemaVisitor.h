#pragma once
// Describes serialized fields as JSON Schema by visiting them as the content reader does:
// every Field call of a VisitFields list becomes a property, with the kind the reader
// expects there. Arrays are described by their element (the visitor asks for one element,
// so an empty list still shows what it holds); records become objects of their own fields,
// closed to other keys as the strict reader is.
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/data/Json.h"

namespace engine {

class SchemaVisitor final : public FieldVisitor {
 public:
  // The definitions the produced schemas refer to ("#/definitions/<name>"): vectors,
  // references and wired listeners.
  static Json Definitions();

  // The schema of `value`'s fields: an object with a property per field. Its lists are left
  // with one element each, so describe an object made for it.
  template <class T>
  static Json FieldsOf(T& value) {
    SchemaVisitor v;
    v.BeginRecord(nullptr);
    value.VisitFields(v);
    v.EndRecord();
    return std::move(v.result_);
  }

  // Reading, so that a list is resized to one element and that element visited; no other
  // value is changed.
  bool IsReading() const override { return true; }
  void Value(const char* name, int32_t&) override;
  void Value(const char* name, float&) override;
  void Value(const char* name, bool&) override;
  void Value(const char* name, std::string&) override;
  void Value(const char* name, Vec2&) override;
  void Value(const char* name, Vec2i&) override;
  void Value(const char* name, Vec3&) override;
  void Value(const char* name, Quat&) override;
  void Value(const char* name, Rgba&) override;
  void Enumeration(const char* name, int32_t& v, std::span<const EnumName> names, bool flags) override;
  bool BeginRecord(const char* name) override;
  void EndRecord() override;
  bool BeginArray(const char* name, size_t& count) override;
  void EndArray() override;
  void Reference(const char* name, Object*& target, std::string_view typeName) override;
  void Event(const char* name, WiredEventSlot& slot) override;

  // Records and lists nest no deeper than this: a record type that holds a list of itself is
  // described that deep and accepts any object below.
  static constexpr size_t kMaxDepth = 12;

 private:
  struct Open {
    const char* name;
    Json schema;
    bool array;
  };
  void Put(const char* name, Json schema);

  std::vector<Open> open_;
  Json result_;
};

}  // namespace engine

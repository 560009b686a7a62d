#pragma once
// Writes serialized fields into a JSON value, keys in declaration order. References become
// their ReferenceForm. Wired events are content only (their constant arguments live in the
// bound calls), so they are not written.
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/data/Json.h"

namespace engine {

class JsonWriter final : public FieldVisitor {
 public:
  // The fields of an object or record, as one JSON object.
  template <class T>
  static Json Fields(T& value) {
    JsonWriter w;
    w.BeginRecord(nullptr);
    value.VisitFields(w);
    w.EndRecord();
    return std::move(w.root_);
  }
  // Any supported value (a number, a list, a record) as one JSON value.
  template <class T>
  static Json Value(T& value) {
    JsonWriter w;
    w.Field(nullptr, value);
    return std::move(w.root_);
  }

  bool IsReading() const override { return false; }
  void Value(const char* name, int32_t& v) override { Put(name, v); }
  void Value(const char* name, float& v) override { Put(name, Number(v)); }
  void Value(const char* name, bool& v) override { Put(name, v); }
  void Value(const char* name, std::string& v) override { Put(name, v); }
  void Value(const char* name, Vec2& v) override { Put(name, Json::array({Number(v.x), Number(v.y)})); }
  void Value(const char* name, Vec2i& v) override { Put(name, Json::array({v.x, v.y})); }
  void Value(const char* name, Vec3& v) override {
    Put(name, Json::array({Number(v.x), Number(v.y), Number(v.z)}));
  }
  void Value(const char* name, Quat& v) override {
    Put(name, Json::array({Number(v.x), Number(v.y), Number(v.z), Number(v.w)}));
  }
  // The shortest text that reads back to the same 32-bit value: whole numbers without a
  // fraction ("3", not "3.0"), everything else in the shortest round-trip form.
  static Json Number(float f);
  void Value(const char* name, Rgba& v) override;
  bool BeginRecord(const char* name) override;
  void EndRecord() override { stack_.pop_back(); }
  bool BeginArray(const char* name, size_t& count) override;
  void EndArray() override { stack_.pop_back(); }
  void Reference(const char* name, Object*& target, std::string_view typeName) override;
  void Event(const char* name, WiredEventSlot& slot) override;

 private:
  JsonWriter() = default;
  // Places `value` under `name` in the open record, or appends it to the open array.
  Json& Put(const char* name, Json value);

  Json root_;
  std::vector<Json*> stack_;
};

}  // namespace engine

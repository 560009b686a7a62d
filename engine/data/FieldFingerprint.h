#pragma once
// The serialized fields of an object as raw bytes, in visiting order: every value's own bits
// under its name, with the structure around them. JsonWriter's text is a function of exactly
// what this records (references enter as the form the writer gives them), so an object whose
// fingerprint has not changed would be written as the same text. The converse does not hold
// (-0 and 0, or two NaNs, differ here), so a changed fingerprint only means the text must be
// made again to know. Taking one allocates nothing once `out` has grown to its size.
#include <cstring>
#include <initializer_list>
#include <string>

#include "engine/core/FieldVisitor.h"

namespace engine {

class FieldFingerprint final : public FieldVisitor {
 public:
  template <class T>
  static void Take(T& value, std::string& out) {
    out.clear();
    FieldFingerprint f(out);
    f.BeginRecord(nullptr);
    value.VisitFields(f);
    f.EndRecord();
  }

  bool IsReading() const override { return false; }
  void Value(const char* name, int32_t& v) override { Put('i', name, &v, sizeof v); }
  void Value(const char* name, float& v) override { Put('f', name, &v, sizeof v); }
  void Value(const char* name, bool& v) override {
    const char b = v ? 1 : 0;
    Put('b', name, &b, 1);
  }
  void Value(const char* name, std::string& v) override;
  void Value(const char* name, Vec2& v) override { Floats('2', name, {v.x, v.y}); }
  void Value(const char* name, Vec2i& v) override;
  void Value(const char* name, Vec3& v) override { Floats('3', name, {v.x, v.y, v.z}); }
  void Value(const char* name, Quat& v) override { Floats('q', name, {v.x, v.y, v.z, v.w}); }
  void Value(const char* name, Rgba& v) override { Floats('c', name, {v.r, v.g, v.b, v.a}); }
  bool BeginRecord(const char* name) override {
    Put('{', name, nullptr, 0);
    return true;
  }
  void EndRecord() override { out_ += '}'; }
  bool BeginArray(const char* name, size_t& /*count: the elements follow*/) override {
    Put('[', name, nullptr, 0);
    return true;
  }
  void EndArray() override { out_ += ']'; }
  void Reference(const char* name, Object*& target, std::string_view typeName) override;
  void Event(const char* /*name*/, WiredEventSlot& /*slot*/) override {}  // not written either

 private:
  explicit FieldFingerprint(std::string& out) : out_(out) {}
  // A tag, the name (length first; none for array elements) and `size` bytes of payload.
  void Put(char tag, const char* name, const void* payload, size_t size);
  void Floats(char tag, const char* name, std::initializer_list<float> values);
  void Length(size_t n) { out_.append(reinterpret_cast<const char*>(&n), sizeof n); }

  std::string& out_;
};

}  // namespace engine

/*
 * Builds a JSON tree from the top down. Put stores a value in the container on top of stack_ and
 * returns where it landed, and the Begin methods push that place so later values go inside it.
 */
#include "engine/data/JsonWriter.h"

#include "engine/data/ReferenceForm.h"

#include <cmath>

namespace engine {

Json& JsonWriter::Put(const char* name, Json value) {
  if (stack_.empty()) {
    root_ = std::move(value);
    return root_;
  }
  // Growing a container can move its children in memory. The pointers in stack_ stay good because
  // only the top one grows, when no child of it is open.
  Json& top = *stack_.back();
  if (name) return top[name] = std::move(value);
  top.push_back(std::move(value));
  return top.back();
}

void JsonWriter::Value(const char* name, Rgba& v) {
  Put(name, Json::array({Number(v.r), Number(v.g), Number(v.b), Number(v.a)}));
}

Json JsonWriter::Number(float f) {
  // Whole values up to 2^24 are exact as integers; -0 keeps its sign as a float.
  const bool negativeZero = f == 0.0f && std::signbit(f);
  // 3.0f becomes 3, while 0.5f and 33554432.0f stay floats.
  if (std::isfinite(f) && std::trunc(f) == f && std::fabs(f) <= 16777216.0f && !negativeZero)
    return Json(static_cast<int64_t>(f));
  return Json(f);
}

bool JsonWriter::BeginRecord(const char* name) {
  stack_.push_back(&Put(name, Json::object()));
  return true;
}

bool JsonWriter::BeginArray(const char* name, size_t& /*count*/) {
  stack_.push_back(&Put(name, Json::array()));
  return true;
}

void JsonWriter::Reference(const char* name, Object*& target, std::string_view /*typeName*/) {
  Put(name, ReferenceForm::Describe(target));
}

void JsonWriter::Event(const char* /*name*/, WiredEventSlot& /*slot*/) {}

}  // namespace engine

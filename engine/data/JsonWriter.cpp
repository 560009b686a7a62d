#include "engine/data/JsonWriter.h"

#include "engine/data/ReferenceForm.h"

namespace engine {

Json& JsonWriter::Put(const char* name, Json value) {
  if (stack_.empty()) {
    root_ = std::move(value);
    return root_;
  }
  Json& top = *stack_.back();
  if (name) return top[name] = std::move(value);
  top.push_back(std::move(value));
  return top.back();
}

void JsonWriter::Value(const char* name, Rgba& v) { Put(name, Json::array({v.r, v.g, v.b, v.a})); }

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

/*
 * Appends each visited value to one string as a tag, its name and its raw bytes. Strings and names
 * carry their length first, so "ab" then "c" records differently from "a" then "bc". The caller
 * owns the string, which lets it be reused between runs.
 */
#include "engine/data/FieldFingerprint.h"

#include "engine/data/ReferenceForm.h"

namespace engine {

void FieldFingerprint::Put(char tag, const char* name, const void* payload, size_t size) {
  out_ += tag;
  if (name) {
    const size_t n = std::strlen(name);
    Length(n);
    out_.append(name, n);
  } else {
    out_ += '-';
  }
  if (size) out_.append(static_cast<const char*>(payload), size);
}

// No count is stored, because the tag fixes it: two floats for '2', three for '3', four for 'q'
// and 'c'.
void FieldFingerprint::Floats(char tag, const char* name, std::initializer_list<float> values) {
  Put(tag, name, nullptr, 0);
  for (float f : values) out_.append(reinterpret_cast<const char*>(&f), sizeof f);
}

void FieldFingerprint::Value(const char* name, std::string& v) {
  Put('s', name, nullptr, 0);
  Length(v.size());
  out_ += v;
}

void FieldFingerprint::Value(const char* name, Vec2i& v) {
  // Copied to a plain array so the bytes are x then y whatever the layout of Vec2i.
  const int32_t xy[2] = {v.x, v.y};
  Put('v', name, xy, sizeof xy);
}

void FieldFingerprint::Reference(const char* name, Object*& target, std::string_view /*typeName*/) {
  // The writer writes the target's form, which follows its name or path, not its address.
  ReferenceForm form;
  if (!ReferenceForm::Of(target, form)) {
    Put('n', name, nullptr, 0);
    return;
  }
  const char kind = static_cast<char>(form.kind);
  Put('r', name, &kind, 1);
  for (const std::string* part : {&form.key, &form.component, &form.scene}) {
    Length(part->size());
    out_ += *part;
  }
}

}  // namespace engine

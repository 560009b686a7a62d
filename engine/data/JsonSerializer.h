#pragma once
// The JSON serializer of saved files: an object's serialized fields (or any supported
// value) to compact text, and compact text back over an existing object in place. Reading
// keeps fields whose keys are missing, ignores keys that match no field and treats blank
// text as no change. It is all or nothing: when the text is malformed or a value has the
// wrong type, the object keeps every value it had and `error` says what and where.
#include <string>

#include "engine/data/JsonReader.h"
#include "engine/data/JsonWriter.h"

namespace engine {

class JsonSerializer {
 public:
  template <class T>
  static std::string ToJson(T& value) {
    if constexpr (HasVisitFields<T>)
      return json::Dump(JsonWriter::Fields(value));
    else
      return json::Dump(JsonWriter::Value(value));
  }

  // `resolver` turns references to data assets back into the assets (none: no references).
  template <class T>
  static bool Overwrite(const std::string& text, T& value, ReferenceResolver* resolver, std::string& error) {
    if (json::IsBlank(text)) return true;
    Json document;
    if (!json::Parse(text, document, error)) return false;
    Json before = Snapshot(value);
    if (Read(document, value, resolver, error)) return true;
    std::string ignored;
    Read(before, value, resolver, ignored);
    return false;
  }

 private:
  template <class T>
  static Json Snapshot(T& value) {
    if constexpr (HasVisitFields<T>)
      return JsonWriter::Fields(value);
    else
      return JsonWriter::Value(value);
  }
  template <class T>
  static bool Read(const Json& document, T& value, ReferenceResolver* resolver, std::string& error) {
    JsonReader reader(document, ReadOptions{false, resolver});
    bool ok;
    if constexpr (HasVisitFields<T>)
      ok = reader.ReadFields(value);
    else
      ok = reader.ReadValue(value);
    if (!ok) error = reader.error();
    return ok;
  }
};

}  // namespace engine

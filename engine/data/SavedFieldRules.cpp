/*
 * Replaces rule-breaking values in an object read from a saved file, using either the authored
 * snapshot or a repair callback. ReadAuthored feeds a snapshot value to a callback, while Restore
 * reads it back into the object itself. Restore and Repair both end in Warn, which logs the
 * outcome and counts it.
 */
#include "engine/data/SavedFieldRules.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/JsonReader.h"

namespace engine {
namespace {

// Lets a reader visit one field through a callback, as if it were a record's only field.
struct OneField {
  const std::function<void(FieldVisitor&)>& read;
  void VisitFields(FieldVisitor& v) { read(v); }
};

}  // namespace

bool SavedFieldRules::ReadAuthored(const char* field, const std::function<void(FieldVisitor&)>& read) {
  auto it = authored_.find(field);
  if (it == authored_.end()) return false;
  Json one = Json::object();
  // The value is wrapped under its own key because the reader works on a record, not a bare value.
  one[field] = *it;
  JsonReader reader(one, ReadOptions{false, resolver_});
  OneField wrapper{read};
  return reader.ReadFields(wrapper);
}

void SavedFieldRules::Restore(const char* field, const std::string& why) {
  auto it = authored_.find(field);
  if (it == authored_.end()) {
    Warn(why, "it is kept, as there is no authored value");
    return;
  }
  Json one = Json::object();
  one[field] = *it;
  JsonReader reader(one, ReadOptions{false, resolver_});
  if (reader.ReadFields(object_))
    Warn(why, "using the authored value " + json::Dump(*it));
  else
    Warn(why, "the authored value could not be restored: " + reader.error());
}

void SavedFieldRules::Repair(const char* /*field*/, const std::string& why, const std::function<void()>& repair,
                             const std::string& repaired) {
  repair();
  Warn(why, "using " + repaired);
}

void SavedFieldRules::Warn(const std::string& why, const std::string& instead) {
  // Counts every warning, including those where the value had to be kept.
  ++repairs_;
  log_.Warning("Saved file \"" + file_ + "\": " + why + "; " + instead + ".", &object_);
}

}  // namespace engine

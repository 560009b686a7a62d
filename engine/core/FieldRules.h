#pragma once
// The meaning of an object's fields, checked whenever it is loaded. Each type states its
// rules once, in CheckFields beside its field list:
//
//   void CheckFields(engine::FieldRules& r) override {
//     r.Range("forceOffset", forceOffset, -10, 10);
//     r.PositiveTable("forces", forces, 1e6f);
//     r.Index("level", level, forces.size());      // after the table it indexes
//   }
//
// What becomes of a value that breaks its rule is the loader's choice: authored content
// fails with an error naming the field; a saved file gets one warning naming the file and
// the field and a safe value — the authored one for a float or a table, the nearest valid
// one for an index — so nothing the player earned is lost.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class FieldVisitor;

class FieldRules {
 public:
  virtual ~FieldRules() = default;

  // A finite float within [min, max].
  void Range(const char* field, float value, float min, float max);
  // A table of at least one entry, each above 0 and at most `max` (and finite).
  template <class T>
  void PositiveTable(const char* field, const std::vector<T>& table, T max) {
    if (table.empty()) return Restore(field, std::string(field) + " is empty");
    for (size_t i = 0; i < table.size(); ++i) {
      const double v = static_cast<double>(table[i]);
      if (!std::isfinite(v) || v <= 0 || v > static_cast<double>(max))
        return Restore(field, std::string(field) + "[" + std::to_string(i) + "] is " + Number(v) + ", not above 0 and at most " +
                                  Number(static_cast<double>(max)));
    }
  }
  // An index into a table of `size` entries; clamped into it (0 for an empty table).
  void Index(const char* field, int32_t& index, size_t size);
  // Any other rule: when `ok` is false, `why` is reported and `repair` makes the value safe
  // in place; `repaired` says what it became.
  void Check(const char* field, bool ok, const std::string& why, const std::function<void()>& repair,
             const std::string& repaired);

  // Saved files: reads the authored value of `field` into `out` through `read`, which
  // visits it as `v.Field(field, out)`. False when there is no authored value apart from
  // the one being checked (authored content).
  virtual bool ReadAuthored(const char* field, const std::function<void(FieldVisitor&)>& read) = 0;

 protected:
  // The value of `field` breaks its rule: take back the authored value.
  virtual void Restore(const char* field, const std::string& why) = 0;
  // The value of `field` breaks its rule: `repair` makes it safe.
  virtual void Repair(const char* field, const std::string& why, const std::function<void()>& repair,
                      const std::string& repaired) = 0;
  static std::string Number(double v);
};

}  // namespace engine

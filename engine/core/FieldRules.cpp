/*
 * Tests values against their rules and passes a broken one to the subclass: Range asks for the
 * authored value, Index and Check offer a repair.
 */
#include "engine/core/FieldRules.h"

#include <fmt/format.h>

namespace engine {

std::string FieldRules::Number(double v) { return fmt::format("{:g}", v); }

void FieldRules::Range(const char* field, float value, float min, float max) {
  if (std::isfinite(value) && value >= min && value <= max) return;
  Restore(field, fmt::format("{} is {:g}, outside {:g} to {:g}", field, value, min, max));
}

void FieldRules::Index(const char* field, int32_t& index, size_t size) {
  if (index >= 0 && static_cast<size_t>(index) < size) return;
  // With 5 entries, -3 becomes 0 and 9 becomes 4; an empty table gives 0.
  const int32_t nearest = index < 0 || size == 0 ? 0 : static_cast<int32_t>(size - 1);
  Check(field, false, fmt::format("{} {} is outside its table of {} entries", field, index, size),
        [&index, nearest] { index = nearest; }, std::to_string(nearest));
}

void FieldRules::Check(const char* field, bool ok, const std::string& why, const std::function<void()>& repair,
                       const std::string& repaired) {
  // The repair is only handed over; the subclass decides whether to run it.
  if (!ok) Repair(field, why, repair, repaired);
}

}  // namespace engine

/*
 * Compares each reported count with the one stored before it and passes rises on to the wired
 * events.
 */
#include "game/frame/RisingCount.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/FieldVisitor.h"

namespace QuendoScripting {

void RisingCount::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("OnRise", OnRise);
  v.Field("OnGain", OnGain);
}

void RisingCount::Report(int32_t count) {
  const bool rose = hasBaseline_ && count > last_;
  // Widened because the difference can exceed 32 bits: from -2000000000 to 2000000000 the gain is
  // 4000000000, sent as INT32_MAX.
  const int64_t gain = static_cast<int64_t>(count) - last_;
  hasBaseline_ = true;
  // Stored before the events go out, so a handler that reports again is compared with this count.
  last_ = count;
  if (!rose) return;
  OnRise.Invoke(count);
  OnGain.Invoke(static_cast<int32_t>(std::min<int64_t>(gain, INT32_MAX)));
}

}  // namespace QuendoScripting

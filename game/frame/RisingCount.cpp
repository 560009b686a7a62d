#include "game/frame/RisingCount.h"

#include "engine/core/FieldVisitor.h"

namespace QuendoScripting {

void RisingCount::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("OnRise", OnRise);
}

void RisingCount::Report(int32_t count) {
  const bool rose = hasBaseline_ && count > last_;
  hasBaseline_ = true;
  last_ = count;
  if (rose) OnRise.Invoke(count);
}

}  // namespace QuendoScripting

#pragma once
// Raises OnRise with the count, and OnGain with how much it went up, when a reported count
// is above the one reported before; the first report only sets the baseline. Suits balance listeners, which publish the balance
// once when a level starts and again on every change: wired to OnRise, a sound or a pop
// follows only what was earned, not the level start or a spend.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/WiredEvent.h"

namespace QuendoScripting {

class RisingCount : public engine::Component {
  RR_TYPE(RisingCount, "QuendoScripting")

 public:
  engine::WiredEvent<int32_t> OnRise;
  engine::WiredEvent<int32_t> OnGain;

  void Report(int32_t count);

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  bool hasBaseline_ = false;
  int32_t last_ = 0;
};

}  // namespace QuendoScripting

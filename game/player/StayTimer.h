#pragma once
// The timer rule of the stay triggers: a matching stay callback reports once the
// accumulated time has reached `tickPerTime` (and the time restarts at 0); otherwise it adds
// one physics step. The timer belongs to the component, not to a collider: every matching
// callback advances it, and nothing resets it on enter or exit. The sums are
// single-precision, so five steps of 0.02 stay just below 0.1.
namespace QuendoLibrary {

// True when this callback is a stay tick.
inline bool StayTick(float& tickTime, float tickPerTime, float fixedStep) {
  if (tickTime >= tickPerTime) {
    tickTime = 0;
    return true;
  }
  tickTime += fixedStep;
  return false;
}

}  // namespace QuendoLibrary

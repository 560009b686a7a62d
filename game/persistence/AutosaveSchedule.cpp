/*
 * Decides when an autosave may run, from two clocks and an urgent flag that a reset clears.
 */
#include "game/persistence/AutosaveSchedule.h"

namespace QuendoLibrary {

void AutosaveSchedule::Reset(float gameTime, float realTime) {
  lastGame_ = gameTime;
  lastReal_ = realTime;
  urgent_ = false;
}

bool AutosaveSchedule::Due(float gameTime, float realTime) const {
  // Tested first, so it holds back urgent saves too.
  if (realTime - lastReal_ < kMinInterval) return false;
  return urgent_ || gameTime - lastGame_ >= kPeriod;
}

}  // namespace QuendoLibrary

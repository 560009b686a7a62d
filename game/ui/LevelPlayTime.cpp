/*
 * Adds the goal's clock for the current run to the seconds carried from earlier runs, and writes
 * the sum to the preferences in whole tenths. Begin reads the carried part once per run, at the
 * first total() while the goal is playing or complete; reading it again mid-run would count time
 * already stored twice. Store writes last_, so callers refresh it with total() while the goal
 * runs.
 */
#include "game/ui/LevelPlayTime.h"

#include <cmath>
#include <limits>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/io/Prefs.h"
#include "game/frame/LevelManager.h"

namespace QuendoGames::UITemplate {
namespace {
using QuendoLibrary::LevelManager;
constexpr float kMostTenths = static_cast<float>(std::numeric_limits<int>::max() - 1);
}  // namespace

bool LevelPlayTime::Running() const {
  const auto* g = goal.Get();
  return g && (g->playing() || g->complete());
}

void LevelPlayTime::Begin() {
  begun_ = true;
  wasComplete_ = false;
  engine::Prefs& prefs = engine::PrefsOf(engine());
  const int level = LevelManager::Level();
  const int tenths = prefs.GetInt(TENTHS_PREFS, 0);
  // A negative or foreign count is nothing earned at this level.
  if (prefs.HasKey(LEVEL_PREFS) && prefs.GetInt(LEVEL_PREFS, 0) == level && tenths > 0) {
    carried_ = static_cast<float>(tenths) / 10.0f;
  } else {
    carried_ = 0;
    prefs.SetInt(LEVEL_PREFS, level);
    prefs.SetInt(TENTHS_PREFS, 0);
  }
  last_ = storedAt_ = carried_;
}

float LevelPlayTime::total() {
  if (!Running()) return last_;
  if (!begun_) Begin();
  last_ = carried_ + goal->elapsed();
  return last_;
}

void LevelPlayTime::Store() {
  if (!begun_) return;
  const float tenths = std::fmin(std::floor(last_ * 10.0f), kMostTenths);
  engine::PrefsOf(engine()).SetInt(TENTHS_PREFS, tenths > 0 ? static_cast<int>(tenths) : 0);
  storedAt_ = last_;
}

void LevelPlayTime::OnLateFrame() {
  if (!Running()) {
    // The run ended without a win (a restart or another level loading): keep what it played.
    if (begun_) {
      // Must come before begun_ is cleared, because Store returns early without it; last_ still
      // holds the total from the last time the goal was running.
      Store();
      begun_ = false;
    }
    return;
  }
  total();
  const bool complete = goal->complete();
  // With saveEvery at 30 and 12.3 s carried, the first periodic store falls at about 42.3 s.
  // wasComplete_ lets the win itself trigger one store instead of one per frame.
  if ((complete && !wasComplete_) || last_ - storedAt_ >= saveEvery) Store();
  wasComplete_ = complete;
}

void LevelPlayTime::OnAppPaused(bool paused) {
  if (paused && Running()) {
    total();
    Store();
  }
}

void LevelPlayTime::OnAppQuitting() {
  if (Running()) total();
  Store();
}

}  // namespace QuendoGames::UITemplate
